// Painting a whole window: into a back buffer first, then onto the screen in one copy, so
// that nothing flickers while the worker moves the bar.
#pragma once

#include <windows.h>

#include "platform/ui/kit_state.h"

namespace ui::detail {

// Paints the window's surface and its control tree into `dc`, the window's client area.
// UI thread, kit lock held; nothing for an empty client area.
void paint_window(KitWindow& w, HDC dc);

}  // namespace ui::detail
