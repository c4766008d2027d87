// Finding a face for a layout's font on the machine at hand. A face GDI+ does not know
// draws nothing at all, and many machines lack the layouts' faces (a Windows without the
// Chinese faces, Wine without font replacements), so each face goes through a fallback.
#pragma once

#include <string>

#include "platform/ui/gdi_plus.h"

namespace ui::detail {

// The GDI+ family to draw `face` (GBK; null or "" for the UI font) in, tried in this order:
// the face itself; the face GDI actually selects for it with the Chinese character set;
// the system's UI font (directly or as GDI resolves it); GDI+'s generic sans-serif; the
// first installed family. Null when GDI+ has no family at all: the caller then draws no
// text. Looked up once per face; the families live until the process ends. UI thread.
const Gdiplus::FontFamily* font_family(const char* face);

// The face name that GDI selects into a device context for a font of `face` with the
// GB2312 character set (GetTextFaceW); "" when GDI gives none.
std::wstring gdi_selected_face(const std::wstring& face);

}  // namespace ui::detail
