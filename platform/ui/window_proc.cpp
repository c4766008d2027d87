#include "platform/ui/window_proc.h"

#include "platform/ui/edit_host.h"
#include "platform/ui/frame.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/kit.h"
#include "platform/ui/message_loops.h"
#include "platform/ui/mouse.h"
#include "platform/ui/paint.h"
#include "platform/ui/window_icons.h"
#include "platform/ui/window_message.h"

namespace ui::detail {

namespace {

// The whole window is painted into a back buffer and copied over everything.
LRESULT on_erase_background(KitWindow&, const WindowMessage&) { return 1; }

LRESULT on_paint(KitWindow& w, const WindowMessage& m) {
  const unique_hdc_paint dc(m.hwnd);
  std::lock_guard lock(kit_lock());
  paint_window(w, dc.get());
  return 0;
}

LRESULT on_redraw(KitWindow&, const WindowMessage& m) {
  InvalidateRect(m.hwnd, nullptr, FALSE);
  return 0;
}

LRESULT on_sync_edit(KitWindow&, const WindowMessage& m) {
  sync_edits(m.hwnd);
  InvalidateRect(m.hwnd, nullptr, FALSE);
  return 0;
}

LRESULT on_set_icons(KitWindow& w, const WindowMessage&) {
  set_window_icons(w);
  return 0;
}

LRESULT on_close_request(KitWindow&, const WindowMessage& m) {
  DestroyWindow(m.hwnd);
  return 0;
}

// A press in the frame's title area, on no title-bar button and no control, drags the
// window: Windows is told that the caption is there.
LRESULT on_hit_test(KitWindow& w, const WindowMessage& m) {
  const LRESULT hit = m.pass_on();
  if (hit != HTCLIENT || frame_of(w) == nullptr) return hit;
  POINT c = m.point();
  ScreenToClient(m.hwnd, &c);
  if (c.y >= kDragBandHeight || frame_button_at(w, c)) return hit;
  std::lock_guard lock(kit_lock());
  return control_at(w, c) ? hit : HTCAPTION;
}

// The window's own cursor, else that of the control under the mouse.
LRESULT on_set_cursor(KitWindow& w, const WindowMessage& m) {
  std::int32_t code;
  {
    std::lock_guard lock(kit_lock());
    code = w.cursor;
    if (code == kCursorDefault && w.hover) code = w.hover->cursor;
  }
  if (code == kCursorHand) {
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    return TRUE;
  }
  return m.pass_on();
}

LRESULT on_color_edit(KitWindow& w, const WindowMessage& m) {
  return reinterpret_cast<LRESULT>(edit_colors(w, reinterpret_cast<HDC>(m.wp)));
}

// A hosted EDIT's text changed: its edit box's "changed" event.
LRESULT on_command(KitWindow& w, const WindowMessage& m) {
  if (HIWORD(m.wp) == EN_CHANGE)
    raise_event(w.layout->id, static_cast<ControlId>(LOWORD(m.wp)), kEventClick);
  return 0;
}

LRESULT on_destroy(KitWindow& w, const WindowMessage& m) {
  // A modal window gives the others back before it goes, so that activation returns.
  if (!w.layout->in_taskbar) enable_others(m.hwnd, true);
  raise_event(w.layout->id, kWindowItself, kEventDestroying);
  return 0;
}

// The window's state goes with its last message; the last window ends the message loop.
LRESULT on_final_destroy(KitWindow& w, const WindowMessage& m) {
  bool last = true;
  {
    std::lock_guard lock(kit_lock());
    w.destroyed = true;
    WindowId id = w.layout->id;
    windows().erase(id);  // `w` is gone from here on
    last = windows().empty();
  }
  if (last) PostQuitMessage(0);
  return m.pass_on();
}

struct Route {
  UINT message;
  MessageHandler handler;
};

constexpr Route kRoutes[] = {
    {WM_ERASEBKGND, on_erase_background},
    {WM_PAINT, on_paint},
    {kMsgRedraw, on_redraw},
    {kMsgSyncEdit, on_sync_edit},
    {kMsgSetIcons, on_set_icons},
    {kMsgClose, on_close_request},
    {WM_NCHITTEST, on_hit_test},
    {WM_SETCURSOR, on_set_cursor},
    {WM_MOUSEMOVE, on_mouse_move},
    {WM_MOUSELEAVE, on_mouse_leave},
    {WM_LBUTTONDOWN, on_button_down},
    {WM_LBUTTONUP, on_button_up},
    {WM_CAPTURECHANGED, on_capture_changed},
    {WM_CTLCOLOREDIT, on_color_edit},
    {WM_COMMAND, on_command},
    {WM_DESTROY, on_destroy},
    {WM_NCDESTROY, on_final_destroy},
};

}  // namespace

LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  const WindowMessage m{hwnd, msg, wp, lp};
  KitWindow* w;
  {
    std::lock_guard lock(kit_lock());
    w = find_window(hwnd);
  }
  if (w == nullptr) return m.pass_on();
  for (const Route& route : kRoutes)
    if (route.message == msg) return route.handler(*w, m);
  return m.pass_on();
}

}  // namespace ui::detail
