// What painting a window will need that can be made before the window is painted.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/layout.h"

namespace ui::detail {

// The preparations a window of `layout` will want for its first paint and its icons (image
// decoding and scaling for each box an image is drawn into, the surface, the page panels):
// lists of jobs, each list to be run in order on a thread of its own (work_ahead). Each
// job only fills a cache that the paint reads, so one left undone costs nothing but time.
std::vector<std::vector<std::function<void()>>> paint_ahead_jobs(const WindowLayout& layout);

}  // namespace ui::detail
