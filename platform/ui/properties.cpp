// Numbered properties. Values are stored under the kit's lock at once, whatever the calling
// thread; what Windows must see (the window's place, the hosted EDITs, the cursor) is done
// after the lock is released, on the window's own thread.
#include <algorithm>

#include "platform/ui/edit_host.h"
#include "platform/ui/kit.h"
#include "platform/ui/kit_state.h"

namespace ui {

using detail::KitWindow;
using detail::Node;

namespace {

// The kind's own visible number; 5 (common) works for every kind as well.
int own_visible_number(Kind kind) {
  switch (kind) {
    case Kind::kProgressbarEx:
      return kBarVisible;
    case Kind::kLabelEx:
      return kLabelVisible;
    case Kind::kMinutesboxEx:
      return kGroupVisible;
    case Kind::kSuperbuttonEx:
      return kSuperVisible;
    default:
      return kVisible;
  }
}

Value read_window(KitWindow& w, int number) {
  RECT r{};
  switch (number) {
    case kLeft:
    case kTop:
    case kWidth:
    case kHeight:
      GetWindowRect(w.hwnd, &r);
      if (number == kLeft) return static_cast<std::int32_t>(r.left);
      if (number == kTop) return static_cast<std::int32_t>(r.top);
      if (number == kWidth) return static_cast<std::int32_t>(r.right - r.left);
      return static_cast<std::int32_t>(r.bottom - r.top);
    case kVisible:
      return IsWindowVisible(w.hwnd) != FALSE;
    case kCursor:
      return cursor_value(w.cursor);
    case kText:
      return platform::Text(w.layout->title);
    default:
      return {};
  }
}

Value read_node(const Node& n, int number) {
  switch (number) {
    case kLeft:
      return n.left;
    case kTop:
      return n.top;
    case kWidth:
      return n.width;
    case kHeight:
      return n.height;
    case kTag:
      return n.tag;
    case kVisible:
      return n.visible;
    case kDisabled:
      return n.disabled;
    case kCursor:
      return cursor_value(n.cursor);
    default:
      break;
  }
  Kind kind = n.spec->kind;
  if (number == kText) {
    if (kind == Kind::kProgressbarEx) return n.position;
    return n.text;
  }
  if (number == kTicked && kind == Kind::kChoiceboxEx) return n.ticked;
  if (number != kVisible && number == own_visible_number(kind)) return n.visible;
  return {};
}

// Stores the value; true when something changed that the screen shows.
bool write_node(Node& n, int number, const Value& value) {
  Kind kind = n.spec->kind;
  switch (number) {
    case kLeft:
      n.left = value.as_int();
      return true;
    case kTop:
      n.top = value.as_int();
      return true;
    case kWidth:
      n.width = value.as_int();
      return true;
    case kHeight:
      n.height = value.as_int();
      return true;
    case kTag:
      n.tag = value.as_text();
      return false;
    case kVisible:
      n.visible = value.as_int() != 0;
      return true;
    case kDisabled:
      n.disabled = value.as_int() != 0;
      return true;
    case kCursor:
      n.cursor = value.as_int();
      return false;
    default:
      break;
  }
  if (number == kText) {
    if (kind == Kind::kProgressbarEx) {
      n.position = std::clamp(value.as_int(), 0, n.spec->maximum);
    } else {
      n.text = value.as_text();
      n.edit_dirty = n.edit != nullptr;
    }
    return true;
  }
  if (number == kTicked && kind == Kind::kChoiceboxEx) {
    n.ticked = value.as_int() != 0;
    return true;
  }
  if (number == own_visible_number(kind)) {
    n.visible = value.as_int() != 0;
    return true;
  }
  return false;
}

void refresh_cursor(HWND hwnd) {
  POINT p;
  if (!GetCursorPos(&p)) return;
  RECT r;
  GetWindowRect(hwnd, &r);
  if (!PtInRect(&r, p)) return;
  // Ask the window for its cursor as a mouse move would.
  SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

}  // namespace

Value read_control_property(WindowId window, ControlId control, int number) {
  std::lock_guard lock(detail::kit_lock());
  KitWindow* w = detail::find_window(window);
  if (w == nullptr) return {};
  if (control == kWindowItself) return read_window(*w, number);
  Node* n = detail::find_node(*w, control);
  return n == nullptr ? Value() : read_node(*n, number);
}

void write_control_property(WindowId window, ControlId control, int number, const Value& value) {
  HWND hwnd = nullptr;
  bool own_thread = false;
  {
    std::lock_guard lock(detail::kit_lock());
    KitWindow* w = detail::find_window(window);
    if (w == nullptr) return;
    hwnd = w->hwnd;
    own_thread = GetCurrentThreadId() == w->thread;
    if (control != kWindowItself) {
      Node* n = detail::find_node(*w, control);
      if (n == nullptr || !write_node(*n, number, value)) return;
      detail::request_redraw(*w);
      if (own_thread) {
        // fall through to the EDIT update below, outside the lock
      } else {
        PostMessageW(hwnd, detail::kMsgSyncEdit, 0, 0);
        return;
      }
    } else if (number == kCursor) {
      w->cursor = value.as_int();
    }
  }
  if (control != kWindowItself) {
    detail::sync_edits(hwnd);
    return;
  }
  RECT r{};
  GetWindowRect(hwnd, &r);
  int x = r.left, y = r.top, cx = r.right - r.left, cy = r.bottom - r.top;
  switch (number) {
    case kLeft:
      x = value.as_int();
      break;
    case kTop:
      y = value.as_int();
      break;
    case kWidth:
      cx = value.as_int();
      break;
    case kHeight:
      cy = value.as_int();
      break;
    case kVisible:
      ShowWindow(hwnd, value.as_int() != 0 ? SW_SHOW : SW_HIDE);
      return;
    case kCursor:
      if (own_thread) refresh_cursor(hwnd);
      return;
    default:
      return;
  }
  SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace ui
