#include "platform/ui/message_loops.h"

#include <vector>

#include "platform/app.h"
#include "platform/ui/kit.h"
#include "platform/ui/kit_state.h"
#include "platform/ui/window_create.h"
#include "platform/ui/work_ahead.h"

namespace ui {

using detail::KitWindow;

namespace detail {

void enable_others(HWND except, bool enable) {
  std::vector<HWND> list;
  {
    std::lock_guard lock(kit_lock());
    for (auto& [id, w] : windows())
      if (w->hwnd != except && !w->destroyed) list.push_back(w->hwnd);
  }
  for (HWND h : list) EnableWindow(h, enable);
}

}  // namespace detail

bool load_start_window(const WindowLayout& layout) {
  return detail::open_window(layout, nullptr) != nullptr;
}

void run_message_loop() {
  {
    std::lock_guard lock(detail::kit_lock());
    if (detail::windows().empty()) {
      platform::run_exit_routine_once();
      return;
    }
  }
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  detail::wait_for_work_ahead();
  platform::run_exit_routine_once();
}

bool load_window(const WindowLayout& layout, bool modal) {
  HWND owner = nullptr;
  if (modal) {
    std::lock_guard lock(detail::kit_lock());
    for (auto& [id, w] : detail::windows())
      if (!w->destroyed && IsWindowVisible(w->hwnd)) owner = w->hwnd;
  }
  // The window's "created" handler runs before it is shown, with the others still enabled.
  HWND hwnd = detail::open_window(layout, modal ? owner : nullptr);
  if (hwnd == nullptr) return false;
  if (!modal) return true;
  detail::enable_others(hwnd, false);
  MSG msg;
  while (IsWindow(hwnd)) {
    int r = GetMessageW(&msg, nullptr, 0, 0);
    if (r <= 0) {
      if (r == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // for the outer loop
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  detail::enable_others(hwnd, true);
  if (owner && IsWindow(owner)) SetForegroundWindow(owner);
  return true;
}

void destroy_window(WindowId window) {
  std::lock_guard lock(detail::kit_lock());
  if (KitWindow* w = detail::find_window(window)) PostMessageW(w->hwnd, detail::kMsgClose, 0, 0);
}

}  // namespace ui
