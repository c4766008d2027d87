// Runs a failed install in a process of its own, since it ends the process. The test reads
// the exit code and the message boxes that the run showed.
//
//   failure_driver SCENARIO
//     worker     "快速安装" on a stand-in of InstallerWindow with no temporary folder to be
//                had: the worker's install fails while the UI thread runs its message loop
//     worker-alone  the same without the run time's start, so that the worker has no
//                window of the UI thread to hand its failure to
//     no-thread  "快速安装" with Windows refusing the worker's thread
//     close      the worker's failure reported (its message not up yet), then the window's
//                closing handler
//     frame      the same, then a press of the frame's title-bar button 2
//
// Recorded in C:\logic-failure\box.txt for every message box, one item a line: its text,
// style and title; "ui" when the program's first thread showed it, "other" when another
// thread did; and, for a box of the first thread, "WM_CLOSE:held SC_CLOSE:held" when the
// window stand-in was still there after each of the two requests to close it was sent
// while the box was up ("closed" in place of "held" when it was not), "-" for another's.
#include <windows.h>

#include <string>

#include "installer/completion.h"
#include "installer/finish.h"
#include "installer/globals.h"
#include "installer/install_failure.h"
#include "installer/installer_window.h"
#include "installer/layouts/ids.h"
#include "installer/quick_install.h"
#include "platform/app.h"
#include "platform/ui/kit.h"
#include "tests/support/files.h"
#include "test_window.h"
#include "tests/support/import_redirect.h"

namespace {

const char kBoxFile[] = "C:\\logic-failure\\box.txt";
DWORD g_ui_thread = 0;

HWND installer_window() {
  return reinterpret_cast<HWND>(ui::window_handle_of(ids::kInstallerWindow));
}

std::string held_after(UINT msg, WPARAM wp) {
  const HWND window = installer_window();
  if (window == nullptr) return "closed";
  SendMessageW(window, msg, wp, 0);
  return IsWindow(window) ? "held" : "closed";
}

int record_box(const platform::Text& text, UINT style, const platform::Text& title) {
  const bool ui = GetCurrentThreadId() == g_ui_thread;
  // Not from another thread: the window's destruction would end the first thread's loop,
  // and with it the process, under this box.
  const std::string closes = ui ? "WM_CLOSE:" + held_after(WM_CLOSE, 0) +
                                      " SC_CLOSE:" + held_after(WM_SYSCOMMAND, SC_CLOSE)
                                : "-";
  const std::string thread = ui ? "ui" : "other";
  const std::string before = test_support::read_file(kBoxFile).value_or("");
  test_support::write_file(kBoxFile, before + text + "\r\n" + std::to_string(style) + "\r\n" + title +
                                       "\r\n" + thread + "\r\n" + closes + "\r\n");
  return IDOK;
}

HANDLE WINAPI refused_thread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE, LPVOID, DWORD,
                             LPDWORD) {
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 90;
  const std::string scenario = argv[1];
  g_ui_thread = GetCurrentThreadId();
  if (scenario != "worker-alone") platform::runtime_initialise();
  // No temporary folder: the install fails right after the stops and the removals.
  const std::string too_long = "D:\\" + std::string(300, 't');
  SetEnvironmentVariableA("TMP", too_long.c_str());
  SetEnvironmentVariableA("TEMP", too_long.c_str());
  installer::install_dir = "D:\\logic-failure\\Tarvelo";
  installer::main_exe_name = "Tarvelo.exe";
  platform::ScopedMessageBoxHook box(&record_box);

  logic_test::WindowOptions options;
  options.agree_ticked = true;
  options.bindings = {{ids::kZip, 1, ui::Handler1(&installer::on_extract_progress)}};
  static ui::WindowLayout layout = logic_test::installer_window_stand_in(options);
  if (!ui::load_window(layout, false)) return 93;

  if (scenario == "worker" || scenario == "worker-alone") {
    installer::on_quick_install_click();
    ui::run_message_loop();
  }
  if (scenario == "no-thread") {
    if (test_support::redirect_import("kernel32.dll", "CreateThread",
                                      reinterpret_cast<void*>(&refused_thread)) == nullptr)
      return 92;
    installer::on_quick_install_click();
  }
  if (scenario == "close" || scenario == "frame") {
    installer::report_install_failure();
    if (scenario == "close") installer::on_installer_window_closing();
    if (scenario == "frame") installer::on_skin_frame_event(2);
  }
  return 91;  // never reached: each of them ends the process
}
