// The window procedure of the kit's windows.
#pragma once

#include <windows.h>

namespace ui::detail {

// Hands each message of a kit window to the function that answers it (mouse, cursor,
// paint, the kit's own messages, the hosted EDITs, closing); what the kit does not answer,
// and every message of a window the kit does not know (yet or any more), goes to
// DefWindowProcW.
LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace ui::detail
