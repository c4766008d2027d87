#include "platform/ui/mouse.h"

#include <utility>

#include "platform/ui/events.h"
#include "platform/ui/frame.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/kit.h"

namespace ui::detail {

namespace {

void set_hover(KitWindow& w, Node* now) {
  if (w.hover == now) return;
  Node* before = w.hover;
  w.hover = now;
  WindowId id = w.layout->id;
  InvalidateRect(w.hwnd, nullptr, FALSE);
  // Handlers run without the lock; the nodes live as long as the window.
  if (before) raise_event(id, before->spec->id, leave_event(before->spec->kind));
  if (now) raise_event(id, now->spec->id, enter_event(now->spec->kind));
}

}  // namespace

LRESULT on_mouse_move(KitWindow& w, const WindowMessage& m) {
  const POINT p = m.point();
  if (!w.tracking) {
    TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, w.hwnd, 0};
    w.tracking = TrackMouseEvent(&t) != FALSE;
  }
  int frame = frame_button_at(w, p);
  if (frame != w.frame_hover) {
    w.frame_hover = frame;
    InvalidateRect(w.hwnd, nullptr, FALSE);
  }
  Node* hit;
  {
    std::lock_guard lock(kit_lock());
    hit = frame ? nullptr : control_at(w, p);
  }
  set_hover(w, hit);
  return 0;
}

LRESULT on_mouse_leave(KitWindow& w, const WindowMessage& m) {
  w.tracking = false;
  w.frame_hover = 0;
  set_hover(w, nullptr);
  InvalidateRect(m.hwnd, nullptr, FALSE);
  return 0;
}

LRESULT on_button_down(KitWindow& w, const WindowMessage& m) {
  const POINT p = m.point();
  SetCapture(w.hwnd);
  if (int button = frame_button_at(w, p)) {
    w.frame_pressed = button;
    InvalidateRect(w.hwnd, nullptr, FALSE);
    UpdateWindow(w.hwnd);
    // The press is reported before the button acts; the handler may end the program. A
    // title-bar button belongs to a frame, so there is one.
    raise_event(w.layout->id, frame_of(w)->spec->id, kEventFrameButton, button);
    return 0;
  }
  std::lock_guard lock(kit_lock());
  w.pressed = control_at(w, p);
  InvalidateRect(w.hwnd, nullptr, FALSE);
  return 0;
}

LRESULT on_button_up(KitWindow& w, const WindowMessage& m) {
  const POINT p = m.point();
  // Taken before ReleaseCapture, whose WM_CAPTURECHANGED forgets the press.
  const int frame = std::exchange(w.frame_pressed, 0);
  Node* pressed = std::exchange(w.pressed, nullptr);
  ReleaseCapture();
  HWND hwnd = w.hwnd;
  if (frame != 0) {
    InvalidateRect(hwnd, nullptr, FALSE);
    if (frame_button_at(w, p) != frame) return 0;
    if (frame == kFrameMinimise) ShowWindow(hwnd, SW_MINIMIZE);
    if (frame == kFrameClose) PostMessageW(hwnd, WM_CLOSE, 0, 0);
    return 0;
  }
  InvalidateRect(hwnd, nullptr, FALSE);
  {
    std::lock_guard lock(kit_lock());
    if (pressed == nullptr || control_at(w, p) != pressed) return 0;
    if (pressed->spec->kind == Kind::kChoiceboxEx) pressed->ticked = !pressed->ticked;
  }
  raise_event(w.layout->id, pressed->spec->id, click_event(pressed->spec->kind));
  return 0;
}

LRESULT on_capture_changed(KitWindow& w, const WindowMessage& m) {
  w.frame_pressed = 0;
  w.pressed = nullptr;
  InvalidateRect(m.hwnd, nullptr, FALSE);
  return 0;
}

}  // namespace ui::detail
