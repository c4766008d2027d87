// The finish: the hand-over INI for the shortcut program, the shortcut program and the
// product started, the temporary files removed, the end of the installer. Also the
// closing of InstallerWindow, which runs the finish only after a completed install.
#include "installer/finish.h"

#include <windows.h>

#include <atomic>

#include "installer/elevated_launch.h"
#include "installer/finish_handover.h"
#include "installer/globals.h"
#include "installer/install_failure.h"
#include "installer/install_worker.h"
#include "installer/layouts/ids.h"
#include "installer/wait_pumping.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/fresh_file.h"
#include "platform/handles.h"
#include "platform/shell.h"
#include "platform/ui/kit.h"

namespace installer {

namespace {

constexpr int kSettleBeforeStartMs = 20;
// The INI stays held until the shortcut program has ended; one that takes longer than
// this is left to itself, and finds the INI gone if it has not read it by then.
constexpr DWORD kShortcutProgramWaitMs = 15000;

// Set on entry: the waits below dispatch messages, and a click queued on the finish
// button before the window was hidden must not start a second finish inside the first.
std::atomic<bool> g_finish_started{false};

Text product_path() { return install_dir + "\\" + main_exe_name; }

}  // namespace

void finish_install() {
  if (g_finish_started.exchange(true)) return;

  if (!platform::file_exists(product_path())) {
    // The install failed: the message with the window held under it, then exit code 1,
    // so that whoever started us learns it too.
    show_install_failure_and_end();
  }

  // No hand-over unless both files are ours and held: the shortcut program would do
  // whatever another INI or another program of that name says.
  platform::unique_file ini = write_handover_ini();
  platform::unique_file shortcut_program;
  if (ini) shortcut_program = write_verified_shortcut_program();
  if (!shortcut_program) platform::remove_held_file(ini);

  ui::write_control_property(ids::kInstallerWindow, ui::kWindowItself, ui::kVisible, false);
  wait_pumping(kSettleBeforeStartMs);

  platform::unique_process shortcut_process;
  if (shortcut_program) {
    // Started by the path of the file we checked and hold, never by a name that a link
    // retargeted meanwhile could turn into another file.
    shortcut_process = start_program(held_program_start_path(shortcut_program.get()), true);
  }
  // The user gets the product without waiting for the links.
  start_program(product_path(), false);

  // Only now the wait for the shortcut program: until it has ended the INI stays held,
  // readable to it and changed by nobody. Started through the shell it gave no process
  // to wait for.
  if (shortcut_process) ::WaitForSingleObject(shortcut_process.get(), kShortcutProgramWaitMs);

  // Through the handles: whatever sits under those names now is left alone. Windows
  // refuses the program file while the shortcut program still runs: it stays.
  platform::remove_held_file(shortcut_program);
  platform::remove_held_file(ini);
  platform::exit_program(0);
}

void on_installer_window_closing() {
  // A failure pending (its message up, or on its way) is never reported as success.
  if (install_failed()) platform::exit_program(1);
  // The finish under way ends the process itself.
  if (g_finish_started) return;
  if (install_done() == platform::kTrueText) finish_install();
  platform::exit_program(0);
}

}  // namespace installer
