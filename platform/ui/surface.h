// What lies under a window's controls: the window's surface and the pages' glass panels.
// Each is the same on every paint of a window (or page) of its size, so it is drawn once
// and copied in.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/image_cache.h"

namespace ui::detail {

// A window's surface: the body's gradient, a glow behind the logo, the darker title band
// (when `titled`) and the border.
struct Surface {
  std::vector<std::uint32_t> pixels;  // width x height, top row first
};

// The surface of a window of width x height; made on the first call for that size and kept
// until the program ends. Any thread; GDI+ must have been started.
const Surface* surface(int width, int height, bool titled);

// A page's faint glass panel, which sets its controls off the surface: a rounded,
// translucent fill with a faint edge. Null for a size of 1 pixel or less, or when GDI+
// cannot make it. Kept as surface() keeps its surfaces.
const PreparedImage* panel(int width, int height);

}  // namespace ui::detail
