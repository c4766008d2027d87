#include "installer/install_worker.h"

#include <atomic>

#include "installer/drives.h"
#include "installer/folders.h"
#include "installer/globals.h"
#include "installer/layouts/ids.h"
#include "installer/payload/payload.h"
#include "installer/processes.h"
#include "installer/wait_pumping.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/ui/kit.h"
#include "platform/zip/zip_unit.h"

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

}  // namespace

Text temporary_archive_path() {
  return platform::special_folder(platform::kFolderTemporary) + "Tarvelo_setup.zip";
}

bool install_started() { return g_install_started.load(std::memory_order_acquire); }
void mark_install_started() { g_install_started.store(true, std::memory_order_release); }
void reset_install_started_for_testing() {
  g_install_started.store(false, std::memory_order_release);
}

void install_worker() {
  worker_running.store(true, std::memory_order_release);

  stop_product_processes();
  remove_earlier_installs();

  platform::write_bytes_to_file(temporary_archive_path(), payload_zip());

  const int result =
      platform::zip_extract(window_zip_unit(), temporary_archive_path(), install_dir);
  if (result == 1) {
    wait_pumping(kSettleAfterUnpackMs);
    // The progress handler's own attempt came while the unpacker still held the archive.
    platform::remove_file(temporary_archive_path());
    platform::remove_file(temporary_archive_path());
    delete_file_api(temporary_archive_path());
  } else {
    // Without this the window would stay on "正在安装" with nothing to tell the user.
    platform::message_box(Text(kInstallFailedText), kInstallFailedStyle, Text());
  }

  worker_running.store(false, std::memory_order_release);
}

}  // namespace installer
