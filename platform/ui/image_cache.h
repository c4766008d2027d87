// The layouts' images, decoded once per process and, for the boxes they are drawn into,
// scaled once. That work can be done ahead (work_ahead.h) while the window's thread creates
// the window and runs its "created" handler; whoever needs an image first waits only for
// that one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/bytes.h"
#include "platform/ui/gdi_plus.h"

namespace ui::detail {

// The image decoded from the PNG or JPEG `bytes` (constant data that lives as long as the
// program). Null for empty or undecodable bytes. The bitmap lives until the program ends.
// Any thread; GDI+ must have been started.
Gdiplus::Bitmap* decoded_image(platform::ByteView bytes);

// An image made ahead of the paint that draws it: premultiplied 32-bit pixels, top row
// first, and a GDI+ bitmap over those same pixels.
struct PreparedImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::unique_ptr<Gdiplus::Bitmap> bitmap;
};

// A transparent PreparedImage of width x height; null when GDI+ cannot make one.
std::unique_ptr<PreparedImage> blank_image(int width, int height);

// The image scaled to width x height as the kit draws images (high-quality bicubic, pixel
// centres at half offsets), so that drawing it into a box of that size is a plain copy.
// Null as decoded_image, or for an empty size. Lives until the program ends. Any thread.
const PreparedImage* scaled_image(platform::ByteView bytes, int width, int height);

}  // namespace ui::detail
