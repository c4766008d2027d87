#include "platform/ui/surface.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

#include "platform/ui/drawing.h"
#include "platform/ui/frame.h"
#include "platform/ui/made_once.h"

namespace ui::detail {

namespace G = Gdiplus;

namespace {

// The surface's body: a vertical gradient written straight into the back buffer's pixels
// (32 bits, top row first). A GDI+ gradient brush over the whole window costs more than
// all the rest of a first paint together.
void fill_body(std::uint32_t* pixels, int width, int height) {
  constexpr int top[3] = {0x13, 0x2E, 0x63}, bottom[3] = {0x07, 0x12, 0x2B};
  for (int y = 0; y < height; ++y) {
    // The colour at the row's middle, as a brush from the top edge to the bottom one.
    const double t = (y + 0.5) / height;
    std::uint32_t c = 0xFF000000u;
    for (int i = 0; i < 3; ++i) {
      const int v = static_cast<int>(top[i] + (bottom[i] - top[i]) * t + 0.5);
      c |= static_cast<std::uint32_t>(v) << (16 - 8 * i);
    }
    std::fill(pixels + static_cast<std::ptrdiff_t>(y) * width,
              pixels + static_cast<std::ptrdiff_t>(y + 1) * width, c);
  }
}

void draw_surface(G::Graphics& g, int width, int height, bool title_band) {
  // The body's gradient is already in the pixels (fill_body).
  // A soft glow behind the logo and a darker title band.
  G::GraphicsPath glow;
  glow.AddEllipse(static_cast<G::REAL>(width) * 0.15f, -static_cast<G::REAL>(height) * 0.25f,
                  static_cast<G::REAL>(width) * 0.7f, static_cast<G::REAL>(height) * 0.75f);
  G::PathGradientBrush halo(&glow);
  halo.SetCenterColor(G::Color(70, 0x3C, 0xB8, 0xFF));
  G::Color edge(0, 0x3C, 0xB8, 0xFF);
  INT count = 1;
  halo.SetSurroundColors(&edge, &count);
  g.FillPath(&halo, &glow);
  if (title_band) {
    constexpr G::REAL bottom = kTitleBandHeight;
    G::SolidBrush band(G::Color(90, 0x03, 0x0A, 0x1C));
    g.FillRectangle(&band, 0.0f, 0.0f, static_cast<G::REAL>(width), bottom);
    G::Pen line(G::Color(110, 0x35, 0xD6, 0xFF), 1);
    g.DrawLine(&line, 0.0f, bottom, static_cast<G::REAL>(width), bottom);
  }
  G::Pen border(G::Color(255, 0x24, 0x4E, 0x93), 1);
  g.DrawRectangle(&border, 0.0f, 0.0f, static_cast<G::REAL>(width - 1),
                  static_cast<G::REAL>(height - 1));
}

using SurfaceKey = std::tuple<int, int, bool>;

}  // namespace

const Surface* surface(int width, int height, bool titled) {
  static MadeOnce<SurfaceKey, Surface> made;
  return made.get(SurfaceKey{width, height, titled}, [&] {
    auto s = std::make_unique<Surface>();
    s->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    fill_body(s->pixels.data(), width, height);
    G::Bitmap bitmap(width, height, width * 4, PixelFormat32bppPARGB,
                     reinterpret_cast<BYTE*>(s->pixels.data()));
    G::Graphics g(&bitmap);
    set_quality(g);
    draw_surface(g, width, height, titled);
    return s;
  });
}

// Drawn once per size: an antialiased translucent fill costs.
const PreparedImage* panel(int width, int height) {
  static MadeOnce<std::pair<int, int>, PreparedImage> made;
  if (width <= 1 || height <= 1) return nullptr;
  return made.get({width, height}, [&]() -> std::unique_ptr<PreparedImage> {
    auto image = blank_image(width, height);
    if (!image) return nullptr;
    G::Graphics g(image->bitmap.get());
    set_quality(g);
    g.Clear(G::Color(0, 0, 0, 0));
    G::GraphicsPath path;
    rounded(path, G::RectF(0, 0, static_cast<G::REAL>(width - 1), static_cast<G::REAL>(height - 1)),
            8);
    G::SolidBrush fill(G::Color(26, 0x7F, 0xC8, 0xFF));
    g.FillPath(&fill, &path);
    G::Pen edge(G::Color(60, 0x7F, 0xC8, 0xFF), 1);
    g.DrawPath(&edge, &path);
    return image;
  });
}

}  // namespace ui::detail
