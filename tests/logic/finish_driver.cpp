// Runs the installer's finish or its window-closing handler in a process of its own, since
// both end the process. The test reads the exit code and what the run left behind.
//
//   finish_driver SCENARIO INSTALL_DIR [TEMPORARY_FOLDER]
//     finish          finish_install()
//     finish-shell    finish_install() with the shell's start recorded, not carried out
//     finish-slow     finish_install(), the shortcut program's start starting instead the
//                     stand-in slow_shortcut.exe, which stays ten seconds and reports what
//                     it could do to the hand-over's files meanwhile (slow.txt)
//     finish-refused  finish_install(), Windows refusing the shortcut program's plain
//                     start; the shell's start recorded, not carried out
//     finish-nested   finish_install(), which on its way meets a second click of the finish
//                     button and the window's destruction (as its own wait dispatches them)
//     close-done      on_installer_window_closing() after the install completed
//     close-early     on_installer_window_closing() before that
//     frame-close-done  the frame's title-bar button 2 (on_skin_frame_event) after the
//                     install completed
// TEMPORARY_FOLDER, when given, becomes TMP and TEMP of the driver before anything runs.
// The finish scenarios open a stand-in of InstallerWindow first, shown, so that the hiding
// of the window can be watched.
//
// Recorded in C:\logic-finish: message boxes (box.txt: text, style and title, one per
// line), shell requests (shell.txt: verb and file), and every plain start of a program
// (starts.txt: "shown" or "hidden" for the window at that moment, then the command line).
#include <windows.h>

#include <string>
#include <utility>

#include "installer/finish.h"
#include "installer/finish_handover.h"
#include "installer/globals.h"
#include "installer/installer_window.h"
#include "installer/layouts/ids.h"
#include "platform/app.h"
#include "platform/declared.h"
#include "platform/ui/kit.h"
#include "test_window.h"
#include "tests/support/import_redirect.h"

namespace {

void append(const char* file, const std::string& text) {
  HANDLE f = CreateFileA(file, FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(f);
}

int record_box(const platform::Text& text, UINT style, const platform::Text& title) {
  append("C:\\logic-finish\\box.txt",
         text + "\r\n" + std::to_string(style) + "\r\n" + title + "\r\n");
  return IDOK;
}

std::string narrow(LPCWSTR s) {
  if (s == nullptr) return "(null)";
  char buffer[1024] = {};
  WideCharToMultiByte(936, 0, s, -1, buffer, sizeof buffer, nullptr, nullptr);
  return buffer;
}

BOOL WINAPI record_shell(SHELLEXECUTEINFOW* request) {
  append("C:\\logic-finish\\shell.txt",
         narrow(request->lpVerb) + "\r\n" + narrow(request->lpFile) + "\r\n");
  return TRUE;
}

// Plain starts go through kernel32's CreateProcessA, imported by this program; the import
// is redirected here so that each start can be watched, and refused or replaced on demand.
using CreateProcessAFn = decltype(&::CreateProcessA);
CreateProcessAFn g_real_create_process = nullptr;
std::string g_scenario;

bool is_shortcut_program(LPSTR command_line) {
  return command_line &&
         std::string(command_line).find("Tarvelo_Shortcut.exe") != std::string::npos;
}

BOOL WINAPI watched_create_process(LPCSTR application, LPSTR command_line,
                                   LPSECURITY_ATTRIBUTES process_attributes,
                                   LPSECURITY_ATTRIBUTES thread_attributes, BOOL inherit,
                                   DWORD flags, LPVOID environment, LPCSTR directory,
                                   LPSTARTUPINFOA startup, LPPROCESS_INFORMATION info) {
  const HWND window = reinterpret_cast<HWND>(ui::window_handle_of(ids::kInstallerWindow));
  append("C:\\logic-finish\\starts.txt",
         std::string(window && IsWindowVisible(window) ? "shown" : "hidden") + "\r\n" +
             (command_line ? command_line : "(null)") + "\r\n");
  if (g_scenario == "finish-refused" && is_shortcut_program(command_line)) {
    SetLastError(740);  // ERROR_ELEVATION_REQUIRED, as a refused elevated program gives
    return FALSE;
  }
  if (g_scenario == "finish-slow" && is_shortcut_program(command_line)) {
    const std::string stand_in = "C:\\test-programs\\slow_shortcut.exe";
    std::string line = "\"" + stand_in + "\" 10000 \"" + installer::handover_ini_path() +
                       "\" \"" + (application ? application : "") + "\" \"" +
                       installer::install_dir + "\\started.txt\" \"C:\\logic-finish\\slow.txt\"";
    return g_real_create_process(stand_in.c_str(), line.data(), process_attributes,
                                 thread_attributes, inherit, flags, environment, directory,
                                 startup, info);
  }
  return g_real_create_process(application, command_line, process_attributes, thread_attributes,
                               inherit, flags, environment, directory, startup, info);
}

// The timer of the finish's short wait: the queued events it would dispatch arrive here.
HANDLE WINAPI nested_events(LPSECURITY_ATTRIBUTES attributes, BOOL manual, LPCSTR name) {
  static bool dispatched = false;
  if (!std::exchange(dispatched, true)) {
    installer::finish_install();
    installer::on_installer_window_closing();
  }
  static const auto real =
      reinterpret_cast<decltype(&::CreateWaitableTimerA)>(reinterpret_cast<void*>(
          GetProcAddress(GetModuleHandleA("kernel32.dll"), "CreateWaitableTimerA")));
  return real(attributes, manual, name);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 90;
  g_scenario = argv[1];
  installer::install_dir = argv[2];
  installer::main_exe_name = "Tarvelo.exe";
  if (argc >= 4) {
    SetEnvironmentVariableA("TMP", argv[3]);
    SetEnvironmentVariableA("TEMP", argv[3]);
  }
  platform::ScopedMessageBoxHook box(&record_box);
  g_real_create_process = reinterpret_cast<CreateProcessAFn>(test_support::redirect_import(
      "kernel32.dll", "CreateProcessA", reinterpret_cast<void*>(&watched_create_process)));
  if (g_real_create_process == nullptr) return 92;

  if (g_scenario.rfind("finish", 0) == 0) {
    logic_test::WindowOptions options;
    options.desktop_ticked = false;  // no desktop link left behind by these runs
    static ui::WindowLayout layout = logic_test::installer_window_stand_in(options);
    if (!ui::load_window(layout, false)) return 93;
    const HWND window = reinterpret_cast<HWND>(ui::window_handle_of(ids::kInstallerWindow));
    append("C:\\logic-finish\\starts.txt",
           std::string(IsWindowVisible(window) ? "shown" : "hidden") + "\r\n(opened)\r\n");
  }
  if (g_scenario == "finish" || g_scenario == "finish-slow") installer::finish_install();
  if (g_scenario == "finish-shell" || g_scenario == "finish-refused") {
    declared::ScopedOverride shell(declared::ShellExecuteExW, &record_shell);
    installer::finish_install();
  }
  if (g_scenario == "finish-nested") {
    declared::ScopedOverride timer(declared::CreateWaitableTimerA, &nested_events);
    installer::finish_install();
  }
  if (g_scenario == "close-done") {
    installer::set_install_done();
    installer::on_installer_window_closing();
  }
  if (g_scenario == "close-early") installer::on_installer_window_closing();
  if (g_scenario == "frame-close-done") {
    installer::set_install_done();
    installer::on_skin_frame_event(2);
  }
  return 91;  // never reached: each of them ends the process
}
