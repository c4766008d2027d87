// The mouse over a kit window: hover, press and click of its windowless controls and of
// the frame's title-bar buttons, raised as the layout's events. Each function answers one
// message; UI thread, kit lock not held (the handlers they raise run without it).
#pragma once

#include "platform/ui/window_message.h"

namespace ui::detail {

// WM_MOUSEMOVE: tracks the mouse's leaving, and moves the hover (leave, then enter).
LRESULT on_mouse_move(KitWindow& w, const WindowMessage& m);
// WM_MOUSELEAVE: nothing is under the mouse any more.
LRESULT on_mouse_leave(KitWindow& w, const WindowMessage& m);
// WM_LBUTTONDOWN: captures the mouse and presses what is under it. A title-bar button
// reports its press at once, before it acts.
LRESULT on_button_down(KitWindow& w, const WindowMessage& m);
// WM_LBUTTONUP: a click when released over what was pressed (a check box toggles before
// its event); a title-bar button then minimises or closes the window.
LRESULT on_button_up(KitWindow& w, const WindowMessage& m);
// WM_CAPTURECHANGED: the press is forgotten.
LRESULT on_capture_changed(KitWindow& w, const WindowMessage& m);

}  // namespace ui::detail
