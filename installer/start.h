// The program's start, and InstallerWindow's "created" event, which presets the window.
#pragma once

namespace installer {

// The whole program: sets up the run time and the globals, opens InstallerWindow and runs
// the message loop until no window is left. When the window cannot be loaded, shows
// "载入启动窗口失败" and ends the program with exit code -1.
int program_entry();

// Runs the start-up hook (which does nothing) before the window is loaded; returns 0.
int startup_subroutine();
void empty_startup_hook();

// InstallerWindow's "created" event: gives the debug privilege to the first process listed
// under the program's own file name, applies the kit's three commands, lets the mouse pass
// through the edit box and both pages, sets main_exe_name, lists the drives and presets
// the install folder ("D:\Tarvelo" on a fixed D:, otherwise the first drive's
// "\Program Files (x86)\Tarvelo") in install_dir and the edit box.
void on_installer_window_created();

}  // namespace installer
