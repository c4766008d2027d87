// One message to a kit window as its handlers take it: the window procedure finds the
// window's state and hands each message to the one function that answers it.
#pragma once

#include <windows.h>
#include <windowsx.h>

#include "platform/ui/kit_state.h"

namespace ui::detail {

struct WindowMessage {
  HWND hwnd;
  UINT message;
  WPARAM wp;
  LPARAM lp;

  // The point a mouse message carries (client coordinates; screen ones for WM_NCHITTEST).
  POINT point() const { return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }
  // What Windows itself does with the message.
  LRESULT pass_on() const { return DefWindowProcW(hwnd, message, wp, lp); }
};

// Answers one kind of message for window `w`.
using MessageHandler = LRESULT (*)(KitWindow& w, const WindowMessage& m);

}  // namespace ui::detail
