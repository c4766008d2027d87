// The install itself: the worker thread's steps, and the flag that marks the install as
// begun for the handlers that could still change what the worker reads.
#pragma once

#include <array>
#include <string_view>

#include "platform/bytes.h"

namespace installer {

// The install's steps, in order: ends the product's running processes (nine stops with
// their pauses, 520 ms in all), deletes earlier installs at the fixed folders and at every
// drive letter + each suffix, writes payload_zip() fresh to the temporary folder as
// "Tarvelo_setup.zip" and holds it (nobody else can write, replace or delete it), unpacks
// those very bytes into install_dir through the ZIP unit of InstallerWindow (whose progress
// event runs on_extract_progress on this thread) and, after a complete unpack, waits 500 ms
// and deletes the archive through its handle. True when the install completed. False, with
// the archive deleted and no message shown, when one step did not: no temporary folder, an
// archive that cannot be written whole (an old one that cannot be replaced), an install
// folder that is a link (or, at one of the fixed places, lies below one), a picked folder
// whose name no longer leads to the folder picked, an unpack that stops, a completion that
// did not happen. The picked folder's hold ends with the unpack.
bool install_steps();

// The body of the worker thread, started by on_quick_install_click with worker_running
// already set: install_steps(); after a failure, report_install_failure()
// (installer/install_failure.h): the UI thread shows the failure message and then ends the
// program with exit code 1. Clears worker_running when it returns.
void install_worker();

// The path of the temporary archive, built anew from the temporary folder; "" when there
// is no temporary folder (never a path relative to the current folder).
platform::Text temporary_archive_path();

// True once "快速安装" has started the install (set on the UI thread before the worker
// starts, never cleared): from then on install_dir must not change.
bool install_started();
void mark_install_started();
// For tests that run several installs in one process, between cases: install_started()
// is false again. The program itself never calls it.
void reset_install_started_for_testing();

// One row of the process-stop table: a name and the pause in milliseconds after it (0 =
// none).
struct ProcessStop {
  std::string_view name;
  int pause_ms;
};

inline constexpr std::array<ProcessStop, 9> kProcessStops{{
    {"Tarvelo加速器.exe", 0},
    {"Tarvelo.exe", 0},
    {"Tarvelo.exe", 0},
    {"Pendrik.exe", 50},
    {"Pendrik.exe", 50},
    {"Pendrik.exe", 0},
    {"Sorvik.exe", 10},
    {"Quentar.exe", 10},
    {"Lumbra.exe", 400},
}};

// Earlier installs at fixed places, deleted in this order.
inline constexpr std::array<std::string_view, 8> kEarlierInstallFolders{{
    "C:\\Program Files (x86)\\Tarvelo",
    "C:\\Program Files (x86)\\Tarvelo加速器",
    "C:\\Tarvelo",
    "C:\\Tarvelo加速器",
    "D:\\Program Files (x86)\\Tarvelo",
    "D:\\Program Files (x86)\\Tarvelo加速器",
    "D:\\Tarvelo",
    "D:\\Tarvelo加速器",
}};

// Earlier installs on every drive: drive letter + suffix.
inline constexpr std::array<std::string_view, 4> kEarlierInstallSuffixes{{
    ":\\Program Files (x86)\\Tarvelo",
    ":\\Program Files (x86)\\Tarvelo加速器",
    ":\\Tarvelo",
    ":\\Tarvelo加速器",
}};

// The message shown when the install fails (title empty).
inline constexpr std::string_view kInstallFailedText = "安装失败，请在官网询问客服具体原因";
inline constexpr unsigned kInstallFailedStyle = 0x40;  // MB_ICONINFORMATION

}  // namespace installer
