#include "platform/ui/edit_font.h"

#include "platform/ui/font_face.h"
#include "platform/ui/wide_text.h"

namespace ui::detail {

unique_hfont create_edit_font(const Font& font) {
  // The family the window draws in, so that the edit box matches the other texts; without
  // one, GDI picks a face for the name itself.
  WCHAR name[LF_FACESIZE] = {};
  if (const Gdiplus::FontFamily* f = font_family(font.face))
    f->GetFamilyName(name);
  else if (font.face)
    to_wide(font.face).copy(name, LF_FACESIZE - 1);
  return unique_hfont(CreateFontW(-font.size, 0, 0, 0, FW_NORMAL, FALSE, font.underline, FALSE,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  CLEARTYPE_QUALITY, DEFAULT_PITCH, name));
}

}  // namespace ui::detail
