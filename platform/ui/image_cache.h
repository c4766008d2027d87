// The layouts' images, decoded once per process and, for the boxes they are drawn into,
// scaled once. That work can be done ahead, on a thread of its own, while the window's
// thread creates the window and runs its "created" handler; whoever needs an image first
// waits only for that one.
#pragma once

#include <windows.h>
// objidl.h before gdiplus.h, which needs IStream.
#include <objidl.h>
// clang-format off
#include <gdiplus.h>
// clang-format on

#include <functional>
#include <vector>

#include "platform/bytes.h"

namespace ui::detail {

// The image decoded from the PNG or JPEG `bytes` (constant data that lives as long as the
// program). Null for empty or undecodable bytes. The bitmap lives until the program ends.
// Any thread; GDI+ must have been started.
Gdiplus::Bitmap* decoded_image(platform::ByteView bytes);

// The same image scaled to width x height as the kit draws images (high-quality bicubic,
// pixel centres at half offsets), in premultiplied 32-bit pixels, so that drawing it
// into a box of that size is a plain copy. Null as decoded_image, or for an empty size.
Gdiplus::Bitmap* scaled_image(platform::ByteView bytes, int width, int height);

// Runs `jobs` in order on a thread of its own and returns at once; without a thread they
// are left undone, to be done where their results are first needed.
void work_ahead(std::vector<std::function<void()>> jobs);

}  // namespace ui::detail
