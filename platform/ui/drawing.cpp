#include "platform/ui/drawing.h"

#include <algorithm>

namespace ui::detail {

namespace G = Gdiplus;

G::Color color_of(COLORREF c, BYTE alpha) {
  return G::Color(alpha, GetRValue(c), GetGValue(c), GetBValue(c));
}

G::RectF rect_f(const RECT& r) {
  return G::RectF(static_cast<G::REAL>(r.left), static_cast<G::REAL>(r.top),
                  static_cast<G::REAL>(r.right - r.left), static_cast<G::REAL>(r.bottom - r.top));
}

void rounded(G::GraphicsPath& path, G::RectF r, G::REAL radius) {
  G::REAL d = radius * 2;
  path.AddArc(r.X, r.Y, d, d, 180, 90);
  path.AddArc(r.X + r.Width - d, r.Y, d, d, 270, 90);
  path.AddArc(r.X + r.Width - d, r.Y + r.Height - d, d, d, 0, 90);
  path.AddArc(r.X, r.Y + r.Height - d, d, d, 90, 90);
  path.CloseFigure();
}

void set_quality(G::Graphics& g) {
  g.SetSmoothingMode(G::SmoothingModeAntiAlias);
  g.SetInterpolationMode(G::InterpolationModeHighQualityBicubic);
  g.SetPixelOffsetMode(G::PixelOffsetModeHalf);
  g.SetTextRenderingHint(G::TextRenderingHintAntiAliasGridFit);
}

void draw_image(G::Graphics& g, platform::ByteView bytes, G::RectF box) {
  if (G::Bitmap* b = decoded_image(bytes)) g.DrawImage(b, box);
}

// Done here rather than by GDI+, because GDI+ under Wine resamples every pixel of a
// DrawImage even where nothing is scaled.
void draw_copy(Painter& p, const PreparedImage& image, int x, int y) {
  RECT place{x, y, x + image.width, y + image.height}, area;
  if (!IntersectRect(&area, &place, &p.clip)) return;
  for (int row = area.top; row < area.bottom; ++row) {
    const std::uint32_t* from =
        image.pixels.data() + static_cast<std::ptrdiff_t>(row - y) * image.width + (area.left - x);
    std::uint32_t* to = p.pixels + static_cast<std::ptrdiff_t>(row) * p.width + area.left;
    for (int col = area.left; col < area.right; ++col, ++from, ++to) {
      const std::uint32_t a = *from >> 24;
      if (a == 255) {
        *to = *from;
      } else if (a != 0) {
        // d * (255 - a) / 255 per channel, rounded, in integers.
        const std::uint32_t keep = 255 - a;
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
          const std::uint32_t s = (*from >> shift) & 0xFF, d = (*to >> shift) & 0xFF;
          std::uint32_t t = d * keep + 128;
          t = (t + (t >> 8)) >> 8;
          out |= std::min<std::uint32_t>(255, s + t) << shift;
        }
        *to = out;
      }
    }
  }
}

void draw_fixed(Painter& p, platform::ByteView bytes, G::RectF box) {
  const int width = static_cast<int>(box.Width), height = static_cast<int>(box.Height);
  const bool whole = box.X == static_cast<int>(box.X) && box.Y == static_cast<int>(box.Y) &&
                     box.Width == width && box.Height == height;
  const PreparedImage* scaled = whole ? scaled_image(bytes, width, height) : nullptr;
  if (scaled == nullptr) return draw_image(p.g, bytes, box);
  draw_copy(p, *scaled, static_cast<int>(box.X), static_cast<int>(box.Y));
}

}  // namespace ui::detail
