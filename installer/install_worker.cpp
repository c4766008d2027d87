#include "installer/install_worker.h"

#include <windows.h>

#include <atomic>
#include <vector>

#include "installer/drives.h"
#include "installer/folders.h"
#include "installer/globals.h"
#include "installer/install_failure.h"
#include "installer/layouts/ids.h"
#include "installer/payload/payload.h"
#include "installer/picked_folder.h"
#include "installer/processes.h"
#include "installer/wait_pumping.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/fresh_file.h"
#include "platform/gbk_path.h"
#include "platform/shell.h"
#include "platform/ui/kit.h"
#include "platform/zip/zip_extract.h"

namespace installer {

namespace {

std::atomic<bool> g_install_started{false};

constexpr int kZipProgressEvent = 1;
constexpr int kSettleAfterUnpackMs = 500;

void stop_product_processes() {
  for (const ProcessStop& stop : kProcessStops) {
    kill_process_by_name(Text(stop.name));
    if (stop.pause_ms > 0) wait_pumping(stop.pause_ms);
  }
}

void remove_if_folder(const Text& path) {
  if (directory_exists(path)) platform::remove_directory_tree(path);
}

void remove_earlier_installs() {
  for (std::string_view folder : kEarlierInstallFolders) remove_if_folder(Text(folder));

  list_drive_letters(drive_letters);
  const std::size_t count = drive_letters.size();
  for (std::size_t i = 0; i < count; ++i) {
    for (std::string_view suffix : kEarlierInstallSuffixes) {
      remove_if_folder(drive_letters[i] + Text(suffix));
    }
  }
}

// The ZIP unit of InstallerWindow: its progress goes out as the unit's event 1, which the
// window binds to on_extract_progress.
platform::ZipUnit window_zip_unit() {
  platform::ZipUnit unit;
  unit.on_progress = [](int percent) {
    ui::raise_event(ids::kInstallerWindow, ids::kZip, kZipProgressEvent, percent);
  };
  return unit;
}

// True when `dir` is one of the installer's own fixed places (the preset folders among
// them), not a folder below the user's own pick.
bool is_fixed_place(const Text& dir) {
  for (std::string_view folder : kEarlierInstallFolders) {
    if (platform::compare_texts(dir, Text(folder), false) == 0) return true;
  }
  for (const Text& letter : drive_letters) {
    for (std::string_view suffix : kEarlierInstallSuffixes) {
      if (platform::compare_texts(dir, letter + Text(suffix), false) == 0) return true;
    }
  }
  return false;
}

// The folders above a fixed place ("X:\Program Files (x86)") are nobody's pick: each must
// be a plain folder, made where missing and held until the unpack has ended, so that none
// of them is, or becomes, a link that would carry the install somewhere else. The folders
// above a picked folder are the user's own choice, links included.
bool hold_folders_above(const Text& dir, std::vector<platform::unique_file>& held) {
  if (!is_fixed_place(dir)) return true;
  for (const std::size_t separator : platform::gbk::separator_positions(dir, false)) {
    if (separator <= 2) continue;  // the drive's root
    const Text above = dir.substr(0, separator);
    platform::unique_file folder = platform::make_and_hold_plain_folder(above);
    if (!folder) return false;
    held.push_back(std::move(folder));
  }
  return true;
}

// Writes and unpacks the archive; true when the unpack completed the install. The archive
// is removed through its own handle either way.
bool unpack_payload() {
  const Text archive_path = temporary_archive_path();
  // No temporary folder: the archive would otherwise land in the current folder.
  if (archive_path.empty()) return false;
  platform::unique_file archive = platform::write_fresh_file(archive_path, payload_zip());
  if (!archive) return false;

  std::vector<platform::unique_file> held_above;
  const Text dir = install_dir;
  // The picked folder once more: a swap that its hold cannot stop may have come meanwhile.
  const bool unpacked = hold_folders_above(dir, held_above) && picked_folder_unchanged() &&
                        platform::zip_extract(window_zip_unit(), archive.get(), dir) == 1;
  held_above.clear();
  release_picked_folder();
  if (unpacked) {
    wait_pumping(kSettleAfterUnpackMs);
  }
  platform::remove_held_file(archive);
  // The progress handler completes the install only when all it writes was written.
  return unpacked && install_done() == platform::kTrueText;
}

}  // namespace

Text temporary_archive_path() {
  const Text folder = platform::special_folder(platform::kFolderTemporary);
  if (folder.empty()) return {};
  return folder + "Tarvelo_setup.zip";
}

bool install_started() { return g_install_started.load(std::memory_order_acquire); }
void mark_install_started() { g_install_started.store(true, std::memory_order_release); }
void reset_install_started_for_testing() {
  g_install_started.store(false, std::memory_order_release);
}

bool install_steps() {
  stop_product_processes();
  remove_earlier_installs();
  return unpack_payload();
}

void install_worker() {
  // Without the message the window would stay on "正在安装" with nothing to tell the user,
  // and a failure must not end as success. Reported while worker_running is still set, so
  // that the exit routine leaves the globals alone should the report end the program here.
  if (!install_steps()) report_install_failure();
  worker_running.store(false, std::memory_order_release);
}

}  // namespace installer
