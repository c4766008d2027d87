#include "platform/ui/draw_text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/drawing.h"
#include "platform/ui/font_face.h"
#include "platform/ui/wide_text.h"

namespace ui::detail {

namespace G = Gdiplus;

namespace {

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
}  // namespace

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

}  // namespace ui::detail
