#include "platform/ui_thread.h"

#include <windows.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace platform {

namespace {

constexpr wchar_t kClassName[] = L"TarveloUiThreadWork";
constexpr UINT kMsgRunQueued = WM_APP + 1;

std::mutex g_lock;
std::vector<void (*)()> g_queued;  // under g_lock
std::atomic<HWND> g_window{nullptr};

// The message carries no routine: anybody can post to a window, and the message only
// says "run what this process has queued".
LRESULT CALLBACK work_window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != kMsgRunQueued) return DefWindowProcW(hwnd, msg, wp, lp);
  std::vector<void (*)()> due;
  {
    std::lock_guard lock(g_lock);
    due.swap(g_queued);
  }
  // Outside the lock: a routine may queue more, or never return (the end of the program).
  for (auto routine : due) routine();
  return 0;
}

}  // namespace

bool make_ui_thread_window() {
  static const bool made = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = work_window_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    HWND window = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    g_window.store(window, std::memory_order_release);
    return window != nullptr;
  }();
  return made;
}

bool run_on_ui_thread(void (*routine)()) {
  const HWND window = g_window.load(std::memory_order_acquire);
  if (window == nullptr) return false;
  std::lock_guard lock(g_lock);
  g_queued.push_back(routine);
  if (PostMessageW(window, kMsgRunQueued, 0, 0)) return true;
  // Not posted: the caller takes care of the work, so it must not run later as well. The
  // lock is held, so nothing was taken from the queue meanwhile.
  g_queued.pop_back();
  return false;
}

}  // namespace platform
