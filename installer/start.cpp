// The program's start and the handler of InstallerWindow's "created" event: the run time
// and the globals first, then the start window and its message loop.
#include "installer/start.h"

#include "installer/drives.h"
#include "installer/globals.h"
#include "installer/layouts/ids.h"
#include "installer/layouts/installer_window_layout.h"
#include "installer/processes.h"
#include "platform/app.h"

namespace installer {

int program_entry() {
  platform::runtime_initialise();
  init_globals();
  platform::register_exit_routine(free_globals);
  startup_subroutine();
  if (!ui::load_start_window(layouts::installer_window())) {
    platform::message_box("载入启动窗口失败", MB_ICONERROR, "运行时出错!");
    platform::exit_program(-1);
  }
  ui::run_message_loop();
  return 0;
}

int startup_subroutine() {
  empty_startup_hook();
  return 0;
}

void empty_startup_hook() {}

void on_installer_window_created() {
  {
    Text name = platform::own_exe_name();
    ProcessId id = find_process(name);
    enable_debug_privilege(id);
  }
  ui::kit_set_unicodeex_text_recognition(true);
  ui::kit_set_multithread_compat_level(1);
  for (ui::ControlId control : {ids::kPathEdit, ids::kOptionsPage, ids::kProgressPage})
    ui::kit_set_mouse_passthrough(ui::window_handle_of(ids::kInstallerWindow, control), 1);
  main_exe_name = "Tarvelo.exe";
  list_drive_letters(drive_letters);
  const std::size_t count = drive_letters.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (drive_letters[i] == "D" && drive_type(drive_letters[i]) == kFixedDrive) {
      install_dir = "D:\\Tarvelo";
      break;
    }
  }
  if (install_dir.empty()) {
    // With no drive listed at all, the usual system drive stands in for the first one.
    Text first = drive_letters.empty() ? Text("C") : drive_letters.front();
    install_dir = first + ":\\Program Files (x86)\\Tarvelo";
  }
  ui::write_control_property(ids::kInstallerWindow, ids::kPathEdit, ui::kText, install_dir);
}

}  // namespace installer
