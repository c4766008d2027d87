#include "platform/app.h"

#include <objbase.h>
#include <ole2.h>

#include <atomic>

#include "platform/ui_thread.h"

namespace platform {

namespace {

Text g_exe_name;
std::atomic<void (*)()> g_exit_routine{nullptr};
std::atomic<bool> g_exit_routine_ran{false};
std::atomic<bool> g_ending{false};
std::atomic<MessageBoxHook> g_box_hook{nullptr};

}  // namespace

void runtime_initialise() {
  OleInitialize(nullptr);
  make_ui_thread_window();
  char path[MAX_PATH + 1] = {};
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  Text full(path, n);
  std::size_t cut = full.rfind('\\');
  Text folder;
  if (cut == Text::npos) {
    g_exe_name = full;
  } else {
    folder = full.substr(0, cut);
    g_exe_name = full.substr(cut + 1);
  }
  // A program started from the root of a drive has "C:" as its folder; the directory to
  // change to is then the root itself.
  Text dir = folder.size() == 2 ? folder + "\\" : folder;
  if (!dir.empty()) SetCurrentDirectoryA(dir.c_str());
}

Text own_exe_name() { return g_exe_name; }

void register_exit_routine(void (*routine)()) { g_exit_routine.store(routine); }

void run_exit_routine_once() {
  if (g_exit_routine_ran.exchange(true)) return;
  if (auto routine = g_exit_routine.load()) routine();
}

bool is_ending() { return g_ending.load(std::memory_order_acquire); }

void exit_program(int code) {
  g_ending.store(true, std::memory_order_release);
  run_exit_routine_once();
  ExitProcess(static_cast<UINT>(code));
}

int message_box(const Text& text, UINT style, const Text& title) {
  if ((style & MB_SYSTEMMODAL) == 0) style |= MB_TASKMODAL;
  if (auto hook = g_box_hook.load()) return hook(text, style, title);
  return MessageBoxA(nullptr, text.c_str(), title.c_str(), style);
}

ScopedMessageBoxHook::ScopedMessageBoxHook(MessageBoxHook hook)
    : previous_(g_box_hook.exchange(hook)) {}
ScopedMessageBoxHook::~ScopedMessageBoxHook() { g_box_hook.store(previous_); }

void process_events() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT) {
    if (!GetMessageA(&msg, nullptr, 0, 0)) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

namespace {
DWORD WINAPI thread_start(LPVOID routine) {
  reinterpret_cast<void (*)()>(routine)();
  return 0;
}
}  // namespace

bool spawn_thread(void (*routine)()) {
  HANDLE thread =
      CreateThread(nullptr, 0, thread_start, reinterpret_cast<LPVOID>(routine), 0, nullptr);
  if (thread == nullptr) return false;
  CloseHandle(thread);
  return true;
}

}  // namespace platform
