// Picks a folder with "浏览" and starts the install with "快速安装", in a process of its own,
// since a failed install ends the process; a script swaps the picked folder from the Linux
// side meanwhile (Linux-side renames ignore Windows share modes) and reads the exit code.
//
//   pick_install_driver SCENARIO FOLDER WORK_FOLDER
//     swap-at-start   after the pick, WORK_FOLDER\picked.txt is written and the driver waits
//                     for WORK_FOLDER\swapped.txt before it clicks "快速安装"
//     swap-in-worker  the same wait, from inside the install worker's first step (once the
//                     click has started it)
// WORK_FOLDER\temp becomes the driver's temporary folder (TMP, TEMP). Recorded there:
// message boxes (box.txt: text, style and title, one per line) and the worker's first step
// (worker.txt). Exit codes: 1 from a failed install; 0 when the install ended without
// failing; 9x when the driver itself could not run.
#include <windows.h>

#include <string>

#include "installer/completion.h"
#include "installer/globals.h"
#include "installer/layouts/ids.h"
#include "installer/quick_install.h"
#include "pick_folder.h"
#include "platform/app.h"
#include "platform/declared.h"
#include "platform/ui/kit.h"
#include "test_window.h"
#include "tests/support/pump.h"

namespace {

std::string g_work;
std::string g_scenario;

void append(const std::string& file, const std::string& text) {
  HANDLE f = CreateFileA((g_work + "\\" + file).c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS,
                         0, nullptr);
  DWORD written = 0;
  WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(f);
}

int record_box(const platform::Text& text, UINT style, const platform::Text& title) {
  append("box.txt", text + "\r\n" + std::to_string(style) + "\r\n" + title + "\r\n");
  return IDOK;
}

// Tells the script that the swap may come now and waits until it has.
void let_the_swap_happen() {
  append("picked.txt", "picked\r\n");
  const std::string swapped = g_work + "\\swapped.txt";
  for (int i = 0; i < 2400; ++i) {
    if (GetFileAttributesA(swapped.c_str()) != INVALID_FILE_ATTRIBUTES) return;
    Sleep(50);
  }
  ExitProcess(95);
}

// The worker's first step lists the running processes: recorded, and in swap-in-worker the
// point where the swap comes.
HANDLE WINAPI first_step(DWORD flags, DWORD process) {
  static bool seen = false;
  if (!seen) {
    seen = true;
    append("worker.txt", "started\r\n");
    if (g_scenario == "swap-in-worker") let_the_swap_happen();
  }
  static const auto real =
      reinterpret_cast<decltype(&::CreateToolhelp32Snapshot)>(reinterpret_cast<void*>(
          GetProcAddress(GetModuleHandleA("kernel32.dll"), "CreateToolhelp32Snapshot")));
  return real(flags, process);
}

std::wstring wide(const std::string& text) {
  wchar_t buffer[MAX_PATH] = {};
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, buffer, MAX_PATH);
  return buffer;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 90;
  g_scenario = argv[1];
  if (g_scenario != "swap-at-start" && g_scenario != "swap-in-worker") return 90;
  const std::string folder = argv[2];
  g_work = argv[3];
  const std::string temp = g_work + "\\temp";
  SetEnvironmentVariableA("TMP", temp.c_str());
  SetEnvironmentVariableA("TEMP", temp.c_str());
  installer::main_exe_name = "Tarvelo.exe";
  platform::ScopedMessageBoxHook box(&record_box);
  declared::ScopedOverride snapshot(declared::CreateToolhelp32Snapshot, &first_step);

  logic_test::WindowOptions options;
  options.agree_ticked = true;
  options.desktop_ticked = false;
  options.bindings = {{ids::kZip, 1, ui::Handler1(&installer::on_extract_progress)}};
  static ui::WindowLayout layout = logic_test::installer_window_stand_in(options);
  if (!ui::load_window(layout, false)) return 93;

  logic_test::pick_folder(wide(folder));
  if (installer::install_dir != folder + "\\Tarvelo") return 94;
  if (g_scenario == "swap-at-start") let_the_swap_happen();
  installer::on_quick_install_click();
  while (installer::worker_running.load()) test_support::pump_for(100);
  return 0;
}
