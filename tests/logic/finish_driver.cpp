// Runs the installer's finish or its window-closing handler in a process of its own, since
// both end the process. The test reads the exit code and what the run left behind.
//
//   finish_driver SCENARIO INSTALL_DIR [TEMPORARY_FOLDER]
//     finish         finish_install()
//     finish-shell   finish_install() with the shell's start recorded, not carried out
//     finish-nested  finish_install(), which on its way meets a second click of the finish
//                    button and the window's destruction (as its own wait dispatches them)
//     close-done     on_installer_window_closing() after the install completed
//     close-early    on_installer_window_closing() before that
// TEMPORARY_FOLDER, when given, becomes TMP and TEMP of the driver before anything runs.
// Message boxes are answered at once and recorded in C:\logic-finish\box.txt (text, style
// and title, one per line); shell requests in C:\logic-finish\shell.txt (verb and file).
#include <windows.h>

#include <string>
#include <utility>

#include "installer/globals.h"
#include "installer/handlers.h"
#include "platform/app.h"
#include "platform/declared.h"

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
  const std::string scenario = argv[1];
  installer::install_dir = argv[2];
  installer::main_exe_name = "Tarvelo.exe";
  if (argc >= 4) {
    SetEnvironmentVariableA("TMP", argv[3]);
    SetEnvironmentVariableA("TEMP", argv[3]);
  }
  platform::ScopedMessageBoxHook box(&record_box);

  if (scenario == "finish") installer::finish_install();
  if (scenario == "finish-shell") {
    declared::ScopedOverride shell(declared::ShellExecuteExW, &record_shell);
    installer::finish_install();
  }
  if (scenario == "finish-nested") {
    declared::ScopedOverride timer(declared::CreateWaitableTimerA, &nested_events);
    installer::finish_install();
  }
  if (scenario == "close-done") {
    installer::set_install_done();
    installer::on_installer_window_closing();
  }
  if (scenario == "close-early") installer::on_installer_window_closing();
  return 91;  // never reached: each of them ends the process
}
