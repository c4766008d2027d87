// Painting with GDI+: the whole window goes into a back buffer and is copied in one go, so
// nothing flickers while the worker moves the bar.
#include <shlwapi.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/ui/font_face.h"
#include "platform/ui/image_cache.h"
#include "platform/ui/kit_state.h"
#include "platform/ui/made_once.h"

namespace ui::detail {

namespace G = Gdiplus;

namespace {

G::Bitmap* image(platform::ByteView bytes) { return decoded_image(bytes); }

G::Color color_of(COLORREF c, BYTE alpha = 255) {
  return G::Color(alpha, GetRValue(c), GetGValue(c), GetBValue(c));
}

// GDI+ under Wine ignores FontStyleUnderline when it draws, so the line under a link's
// text is drawn here: below the baseline, as wide as the text itself.
void underline(G::Graphics& g, const std::wstring& line, const G::Font& f, G::RectF slot,
               const G::StringFormat& format, COLORREF color) {
  G::RectF bounds;
  g.MeasureString(line.c_str(), static_cast<INT>(line.size()), &f, slot, &format, &bounds);
  G::FontFamily family;
  f.GetFamily(&family);
  const INT style = f.GetStyle();
  const G::REAL size = f.GetSize();
  const G::REAL ascent = size * static_cast<G::REAL>(family.GetCellAscent(style)) /
                         static_cast<G::REAL>(family.GetEmHeight(style));
  const G::REAL height = f.GetHeight(&g);
  // MeasureString pads the text by a sixth of the em on either side.
  const G::REAL pad = size / 6;
  const G::REAL y = bounds.Y + (bounds.Height - height) / 2 + ascent + std::max(1.0f, size / 12);
  G::Pen pen(color_of(color), 1);
  g.DrawLine(&pen, bounds.X + pad, y, bounds.X + bounds.Width - pad, y);
}

void draw_text(G::Graphics& g, const platform::Text& text, const Font& font, COLORREF color,
               G::RectF box, G::StringAlignment align) {
  const G::FontFamily* face = font_family(font.face);
  // No face at all on this machine: the texts are left out and the window works on.
  if (text.empty() || face == nullptr) return;
  // A line break is "\r\n" in the installer's texts. The lines are laid out here, one
  // under the other and centred as a block, so that an empty line keeps its height.
  std::vector<std::wstring> lines(1);
  for (wchar_t ch : to_wide(text)) {
    if (ch == L'\n')
      lines.emplace_back();
    else if (ch != L'\r')
      lines.back().push_back(ch);
  }
  G::Font f(face, static_cast<G::REAL>(font.size),
            font.underline ? G::FontStyleUnderline : G::FontStyleRegular, G::UnitPixel);
  G::REAL line_height = f.GetHeight(&g);
  G::REAL top = box.Y + (box.Height - line_height * static_cast<G::REAL>(lines.size())) / 2;
  G::StringFormat format;
  format.SetAlignment(align);
  format.SetLineAlignment(G::StringAlignmentCenter);
  format.SetFormatFlags(G::StringFormatFlagsNoClip | G::StringFormatFlagsNoWrap);
  G::SolidBrush brush(color_of(color));
  for (const std::wstring& line : lines) {
    if (!line.empty()) {
      const G::RectF slot(box.X, top, box.Width, line_height);
      g.DrawString(line.c_str(), static_cast<INT>(line.size()), &f, slot, &format, &brush);
      if (font.underline) underline(g, line, f, slot, format, color);
    }
    top += line_height;
  }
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
  if (G::Bitmap* b = image(bytes)) g.DrawImage(b, box);
}

// What a paint draws with: GDI+ on the back buffer, the back buffer's own pixels for the
// copies of prepared images, and the clip of the group boxes around the node being drawn.
struct Painter {
  G::Graphics& g;
  std::uint32_t* pixels;  // width x height, top row first, premultiplied
  int width, height;
  RECT clip;
};

// Lays a prepared image over the back buffer at (x, y), inside the clip: premultiplied
// "source over", done here because GDI+ under Wine resamples every pixel of a DrawImage
// even where nothing is scaled.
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

// An image drawn into a box of whole pixels that stays the same (a control's own box): the
// image scaled for that box once, then copied pixel for pixel on every paint.
void draw_fixed(Painter& p, platform::ByteView bytes, G::RectF box) {
  const int width = static_cast<int>(box.Width), height = static_cast<int>(box.Height);
  const bool whole = box.X == static_cast<int>(box.X) && box.Y == static_cast<int>(box.Y) &&
                     box.Width == width && box.Height == height;
  const PreparedImage* scaled = whole ? scaled_image(bytes, width, height) : nullptr;
  if (scaled == nullptr) return draw_image(p.g, bytes, box);
  draw_copy(p, *scaled, static_cast<int>(box.X), static_cast<int>(box.Y));
}

// Where the frame draws its icon: small beside the title, large where it has none (the
// notice, which shows its own heading).
G::RectF frame_icon_box(bool titled) {
  return titled ? G::RectF(10, 7, 20, 20) : G::RectF(14, 10, 40, 40);
}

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
    G::SolidBrush band(G::Color(90, 0x03, 0x0A, 0x1C));
    g.FillRectangle(&band, 0.0f, 0.0f, static_cast<G::REAL>(width), 34.0f);
    G::Pen line(G::Color(110, 0x35, 0xD6, 0xFF), 1);
    g.DrawLine(&line, 0.0f, 34.0f, static_cast<G::REAL>(width), 34.0f);
  }
  G::Pen border(G::Color(255, 0x24, 0x4E, 0x93), 1);
  g.DrawRectangle(&border, 0.0f, 0.0f, static_cast<G::REAL>(width - 1),
                  static_cast<G::REAL>(height - 1));
}

// A page's faint glass panel, which sets its controls off the surface: the same for every
// page of a size, so drawn once (an antialiased translucent fill costs) and copied in.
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

void draw_frame(Painter& p, const KitWindow& w, const Node& n) {
  G::Graphics& g = p.g;
  // A frame without a title (the notice) shows its icon large, beside its own heading.
  // The surface under it is in the back buffer already (paint_window).
  const bool titled = !n.text.empty();
  int text_left = 12;
  if (!n.spec->icon.empty()) {
    draw_fixed(p, n.spec->icon, frame_icon_box(titled));
    text_left = 36;
  }
  draw_text(g, n.text, n.spec->font, n.spec->color,
            G::RectF(static_cast<G::REAL>(text_left), 0, static_cast<G::REAL>(n.width - 140), 34),
            G::StringAlignmentNear);
  for (const auto& b : frame_buttons(w)) {
    G::RectF box = rect_f(b.rect);
    bool hover = w.frame_hover == b.number, pressed = w.frame_pressed == b.number;
    if (b.number == kFrameClose && n.spec->images.size() >= 3) {
      draw_fixed(p, n.spec->images[pressed ? 2 : hover ? 1 : 0], box);
      continue;
    }
    if (hover || pressed) {
      G::SolidBrush back(G::Color(pressed ? 110 : 60, 255, 255, 255));
      g.FillRectangle(&back, box);
    }
    G::Pen pen(G::Color(230, 255, 255, 255), 1.6f);
    G::REAL cx = box.X + box.Width / 2, cy = box.Y + box.Height / 2 + 4;
    g.DrawLine(&pen, cx - 5, cy, cx + 5, cy);
  }
}

void draw_node(Painter& p, const KitWindow& w, const Node& n) {
  if (!n.visible) return;
  G::Graphics& g = p.g;
  RECT r = client_rect_of(n);
  G::RectF box = rect_f(r);
  const ControlSpec& s = *n.spec;
  bool hover = w.hover == &n, pressed = w.pressed == &n;
  switch (s.kind) {
    case Kind::kWindowEx:
      draw_frame(p, w, n);
      break;
    case Kind::kPictureEx:
      if (!s.images.empty()) draw_fixed(p, s.images[0], box);
      break;
    case Kind::kMinutesboxEx:
      if (!s.images.empty()) {
        draw_fixed(p, s.images[0], box);
      } else if (n.parent == nullptr) {
        // A page.
        if (const PreparedImage* glass = panel(n.width, n.height))
          draw_copy(p, *glass, r.left, r.top);
      }
      break;
    case Kind::kSuperbuttonEx: {
      if (s.images.size() >= 2)
        draw_fixed(p, s.images[hover || pressed ? 1 : 0], box);
      else if (!s.images.empty())
        draw_fixed(p, s.images[0], box);
      G::RectF text = box;
      if (pressed) text.Offset(0, 1);
      draw_text(g, n.text, s.font, s.color, text, G::StringAlignmentCenter);
      break;
    }
    case Kind::kButtonEx: {
      G::GraphicsPath path;
      rounded(path, G::RectF(box.X + 0.5f, box.Y + 0.5f, box.Width - 2, box.Height - 2), 5);
      G::SolidBrush fill(pressed ? G::Color(255, 0x1A, 0x5C, 0xB8)
                         : hover ? G::Color(255, 0x2A, 0x74, 0xD8)
                                 : G::Color(255, 0x1C, 0x3F, 0x7A));
      g.FillPath(&fill, &path);
      G::Pen edge(G::Color(200, 0x4F, 0xC3, 0xFF), 1);
      g.DrawPath(&edge, &path);
      draw_text(g, n.text, s.font, s.color, box, G::StringAlignmentCenter);
      break;
    }
    case Kind::kChoiceboxEx: {
      const int check = 16;
      G::RectF mark(box.X, box.Y + (box.Height - check) / 2, check, check);
      if (s.images.size() >= 2) draw_fixed(p, s.images[n.ticked ? 1 : 0], mark);
      G::RectF text(box.X + check, box.Y, box.Width - check, box.Height);
      draw_text(g, n.text, s.font, s.color, text, G::StringAlignmentNear);
      break;
    }
    case Kind::kLabelEx: {
      COLORREF c = s.link && pressed ? s.pressed_color : s.link && hover ? s.hover_color : s.color;
      draw_text(g, n.text, s.font, c, box,
                s.centered ? G::StringAlignmentCenter : G::StringAlignmentNear);
      break;
    }
    case Kind::kProgressbarEx: {
      int maximum = s.maximum > 0 ? s.maximum : 100;
      G::REAL filled = box.Width * static_cast<G::REAL>(n.position) / static_cast<G::REAL>(maximum);
      if (filled > 0 && !s.images.empty())
        draw_image(g, s.images[0], G::RectF(box.X, box.Y, filled, box.Height));
      break;
    }
    case Kind::kEditboxEx:
      if (!s.images.empty()) draw_fixed(p, s.images[0], box);
      break;
    case Kind::kUnit:
      break;
  }
  if (n.children.empty()) return;
  // A group box clips what it holds.
  G::Region saved;
  g.GetClip(&saved);
  g.IntersectClip(box);
  const RECT outer = p.clip;
  IntersectRect(&p.clip, &outer, &r);
  for (const Node* child : n.children) draw_node(p, w, *child);
  p.clip = outer;
  g.SetClip(&saved);
}

// A window's surface (body, glow, title band, border): the same on every paint of a window
// of that size, so it is drawn once and copied in.
struct Surface {
  std::vector<std::uint32_t> pixels;  // width x height, top row first
};
using SurfaceKey = std::tuple<int, int, bool>;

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

const Node* frame_of(const KitWindow& w) {
  for (const Node* root : w.roots)
    if (root->spec->kind == Kind::kWindowEx) return root;
  return nullptr;
}

}  // namespace

std::vector<std::vector<std::function<void()>>> paint_ahead_jobs(const WindowLayout& layout) {
  // The frame's icon is a large image, dearer to decode than all the others together: it
  // goes on a thread of its own, the rest in the order the paint wants them.
  std::vector<std::function<void()>> icon, rest;
  const auto fixed = [](std::vector<std::function<void()>>& jobs, platform::ByteView bytes,
                        int width, int height) {
    if (!bytes.empty()) jobs.push_back([=] { scaled_image(bytes, width, height); });
  };
  bool framed = false;
  for (const ControlSpec& spec : layout.controls) {
    if (spec.kind != Kind::kWindowEx) continue;
    framed = true;
    const bool titled = spec.text != nullptr && spec.text[0] != '\0';
    const G::RectF box = frame_icon_box(titled);
    fixed(icon, spec.icon, static_cast<int>(box.Width), static_cast<int>(box.Height));
    for (int size : {32, 16}) fixed(icon, spec.icon, size, size);
    rest.push_back([=] { surface(spec.width, spec.height, titled); });
  }
  if (!framed) rest.push_back([w = layout.width, h = layout.height] { surface(w, h, false); });
  for (const ControlSpec& spec : layout.controls) {
    switch (spec.kind) {
      case Kind::kWindowEx:
        // The close glyph's states, in the title-bar button's box.
        for (platform::ByteView image : spec.images) fixed(rest, image, 27, 22);
        break;
      case Kind::kChoiceboxEx:
        for (platform::ByteView image : spec.images) fixed(rest, image, 16, 16);
        break;
      case Kind::kProgressbarEx:
        // Drawn as wide as the position, which changes: decoded only.
        for (platform::ByteView image : spec.images) rest.push_back([=] { decoded_image(image); });
        break;
      case Kind::kMinutesboxEx:
        if (spec.images.empty() && spec.parent == kWindowItself)
          rest.push_back([w = spec.width, h = spec.height] { panel(w, h); });
        for (platform::ByteView image : spec.images) fixed(rest, image, spec.width, spec.height);
        break;
      default:
        for (platform::ByteView image : spec.images) fixed(rest, image, spec.width, spec.height);
        break;
    }
  }
  return {std::move(icon), std::move(rest)};
}

void ensure_gdiplus() {
  static ULONG_PTR token = 0;
  if (token != 0) return;
  G::GdiplusStartupInput input;
  G::GdiplusStartup(&token, &input, nullptr);
}

void paint_window(KitWindow& w, HDC dc) {
  RECT client;
  GetClientRect(w.hwnd, &client);
  int width = client.right, height = client.bottom;
  if (width <= 0 || height <= 0) return;
  // The back buffer is a DIB section: GDI+ draws into its pixels, and one BitBlt puts them
  // on the screen, which under Wine costs a fraction of a GDI+ DrawImage onto the window.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  unique_hbitmap dib(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!dib || bits == nullptr) return;
  const Node* frame = frame_of(w);
  const Surface* ground = surface(width, height, frame != nullptr && !frame->text.empty());
  std::copy(ground->pixels.begin(), ground->pixels.end(), static_cast<std::uint32_t*>(bits));
  {
    G::Bitmap back(width, height, width * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(bits));
    G::Graphics g(&back);
    set_quality(g);
    Painter painter{g, static_cast<std::uint32_t*>(bits), width, height, RECT{0, 0, width, height}};
    for (const Node* root : w.roots) draw_node(painter, w, *root);
  }
  if (HDC memory = CreateCompatibleDC(dc)) {
    HGDIOBJ old = SelectObject(memory, dib.get());
    BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
}

unique_hfont create_edit_font(const Font& font) {
  // The family the window draws in, so that the edit box matches the other texts; without
  // one, GDI picks a face for the name itself.
  WCHAR name[LF_FACESIZE] = {};
  if (const G::FontFamily* f = font_family(font.face))
    f->GetFamilyName(name);
  else if (font.face)
    to_wide(font.face).copy(name, LF_FACESIZE - 1);
  return unique_hfont(CreateFontW(-font.size, 0, 0, 0, FW_NORMAL, FALSE, font.underline, FALSE,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  CLEARTYPE_QUALITY, DEFAULT_PITCH, name));
}

unique_hicon icon_from(platform::ByteView png, int size) {
  unique_hicon icon;
  if (const PreparedImage* scaled = scaled_image(png, size, size))
    scaled->bitmap->GetHICON(icon.put());
  return icon;
}

}  // namespace ui::detail
