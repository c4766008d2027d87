// The window's own icons (taskbar, Alt+Tab, the system menu), made from the frame's icon.
#pragma once

#include "platform/ui/kit_state.h"

namespace ui::detail {

// The sizes of the window's big and small icons, in pixels.
inline constexpr int kBigIconSize = 32;
inline constexpr int kSmallIconSize = 16;

// Hands the window its big and small icons, drawn from the frame's icon; the window keeps
// them and they are destroyed with it. Nothing when the frame has no icon or the window
// has its icons already. UI thread, kit lock not held.
void set_window_icons(KitWindow& w);

}  // namespace ui::detail
