// Making a kit window from its layout.
#pragma once

#include <windows.h>

#include "platform/ui/layout.h"

namespace ui::detail {

// Creates the window of `layout` (centred on the screen, owned by `owner`) with its control
// tree and hosted EDITs, raises its "created" event and runs that handler to its end, then
// shows the window. Its handle; null when a window of that id is open already, when it
// cannot be created, or when the handler destroyed it. UI thread, kit lock not held.
HWND open_window(const WindowLayout& layout, HWND owner);

}  // namespace ui::detail
