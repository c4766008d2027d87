// The finish: the hand-over INI for the shortcut program, the shortcut program and the
// product started, the temporary files removed, the end of the installer. Also the
// closing of InstallerWindow, which runs the finish only after a completed install.
#include "installer/finish.h"

#include <windows.h>

#include <algorithm>

#include "installer/elevated_launch.h"
#include "installer/globals.h"
#include "installer/handlers.h"
#include "installer/install_worker.h"
#include "installer/layouts/ids.h"
#include "installer/payload/payload.h"
#include "installer/wait_pumping.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/handles.h"
#include "platform/ini.h"
#include "platform/shell.h"
#include "platform/ui/kit.h"

namespace installer {

namespace {

using platform::special_folder;

constexpr char kSection[] = "info";
constexpr int kSettleBeforeStartMs = 20;

// Every path is built anew, the temporary folder asked again, just before its use.
Text product_path() { return install_dir + "\\" + main_exe_name; }

Text quoted(const Text& path) { return "\"" + path + "\""; }

}  // namespace

Text handover_ini_path() {
  return special_folder(platform::kFolderTemporary) + "MorvaniZandor.ini";
}
Text shortcut_program_file_path() {
  return special_folder(platform::kFolderTemporary) + "Tarvelo_Shortcut.exe";
}
Text shortcut_program_start_path() {
  return special_folder(platform::kFolderTemporary) + "\\Tarvelo_Shortcut.exe";
}

void write_handover_ini() {
  using platform::write_ini_value;
  write_ini_value(handover_ini_path(), kSection, "mainname", "Tarvelo加速器");
  write_ini_value(handover_ini_path(), kSection, "azmulu", product_path());
  write_ini_value(handover_ini_path(), kSection, "xzmulu", install_dir + "\\Nallex.exe");
  if (ui::read_control_property(ids::kInstallerWindow, ids::kDesktopBox, ui::kTicked).as_int() ==
      1) {
    write_ini_value(handover_ini_path(), kSection, "zmmulu",
                    special_folder(platform::kFolderDesktop));
  } else {
    // A key left from an earlier run would make a desktop link against the user's choice.
    platform::remove_ini_value(handover_ini_path(), kSection, "zmmulu");
  }
  write_ini_value(handover_ini_path(), kSection, "cdmulu",
                  special_folder(platform::kFolderPrograms));
  write_ini_value(handover_ini_path(), kSection, "azdmulu", install_dir + "\\");
}

// The temporary folder is writable by the user's other programs, and the installer runs
// elevated: only a file that this run has just written, and that still holds exactly the
// carried bytes, is started. The handle denies writing and deletion to everyone else
// until the program has been started from it, so the file cannot be swapped in between.
platform::unique_file write_verified_shortcut_program() {
  const platform::ByteView image = shortcut_tool_image();
  if (!platform::write_bytes_to_file(shortcut_program_file_path(), image)) return {};

  platform::unique_file file(CreateFileA(shortcut_program_file_path().c_str(), GENERIC_READ,
                                         FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return {};
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) ||
      static_cast<ULONGLONG>(size.QuadPart) != static_cast<ULONGLONG>(image.size())) {
    return {};
  }
  platform::ByteSet buffer(64 * 1024);
  std::size_t offset = 0;
  while (offset < image.size()) {
    const DWORD want = static_cast<DWORD>(std::min(buffer.size(), image.size() - offset));
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer.data(), want, &got, nullptr) || got != want) return {};
    if (!std::equal(buffer.begin(), buffer.begin() + got, image.begin() + offset)) return {};
    offset += got;
  }
  return file;
}

namespace {

// A plain start first; the shell's "runas" when Windows refuses it.
void start_program(const Text& path) {
  if (!platform::launch_program(quoted(path), false)) run_elevated(path);
}

}  // namespace

void finish_install() {
  if (!platform::file_exists(product_path())) {
    platform::message_box(Text(kInstallFailedText), kInstallFailedStyle, Text());
    platform::exit_program(0);
  }

  write_handover_ini();
  platform::unique_file shortcut_program = write_verified_shortcut_program();

  ui::write_control_property(ids::kInstallerWindow, ui::kWindowItself, ui::kVisible, false);
  wait_pumping(kSettleBeforeStartMs);

  if (shortcut_program) start_program(shortcut_program_start_path());
  // The started program holds its image now; our handle would only block the removal.
  shortcut_program.reset();
  start_program(product_path());

  // Windows refuses the program file while the shortcut program still runs: it stays.
  platform::remove_file(shortcut_program_file_path());
  platform::remove_file(handover_ini_path());
  platform::exit_program(0);
}

void on_installer_window_closing() {
  if (install_done() == platform::kTrueText) finish_install();
  platform::exit_program(0);
}

}  // namespace installer
