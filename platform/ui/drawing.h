// What the kit's paint draws with: GDI+ on the back buffer, the back buffer's own pixels for
// copies of images prepared ahead, and the shapes and colours the controls share.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/bytes.h"
#include "platform/ui/gdi_plus.h"
#include "platform/ui/image_cache.h"

namespace ui::detail {

// One paint in progress: GDI+ on the back buffer, the back buffer's pixels, and the clip of
// the group boxes around the node being drawn (client coordinates).
struct Painter {
  Gdiplus::Graphics& g;
  std::uint32_t* pixels;  // width x height, top row first, premultiplied
  int width, height;
  RECT clip;
};

// An opaque (or `alpha`) GDI+ colour for a COLORREF.
Gdiplus::Color color_of(COLORREF c, BYTE alpha = 255);
// A RECT as a GDI+ rectangle of the same place and size.
Gdiplus::RectF rect_f(const RECT& r);
// Adds `r` with corners of `radius` to `path`, as one closed figure.
void rounded(Gdiplus::GraphicsPath& path, Gdiplus::RectF r, Gdiplus::REAL radius);
// The quality every drawing of the kit uses: antialiased shapes and text, high-quality
// bicubic scaling, pixel centres at half offsets.
void set_quality(Gdiplus::Graphics& g);

// The image decoded from `bytes`, scaled into `box` by GDI+; nothing when it cannot be
// decoded.
void draw_image(Gdiplus::Graphics& g, platform::ByteView bytes, Gdiplus::RectF box);
// Lays `image` over the back buffer at (x, y), inside the painter's clip ("source over"
// on premultiplied pixels).
void draw_copy(Painter& p, const PreparedImage& image, int x, int y);
// An image drawn into a box that stays the same (a control's own box): scaled for a box of
// whole pixels once and copied on every paint; any other box goes through draw_image.
void draw_fixed(Painter& p, platform::ByteView bytes, Gdiplus::RectF box);

}  // namespace ui::detail
