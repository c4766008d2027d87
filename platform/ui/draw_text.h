// The kit's texts as the controls draw them.
#pragma once

#include <windows.h>

#include "platform/bytes.h"
#include "platform/ui/gdi_plus.h"
#include "platform/ui/layout.h"

namespace ui::detail {

// Draws `text` (GBK or UnicodeEX) in `font` and `color` into `box`: its lines ("\r\n"
// apart) one under the other, centred as a block from top to bottom, each aligned by
// `align`, unwrapped and unclipped; underlined when the font says so. Nothing for an empty
// text, or when the machine has no face at all.
void draw_text(Gdiplus::Graphics& g, const platform::Text& text, const Font& font, COLORREF color,
               Gdiplus::RectF box, Gdiplus::StringAlignment align);

}  // namespace ui::detail
