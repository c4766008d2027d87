// The font of the edit boxes' hosted EDIT controls, which GDI draws rather than GDI+.
#pragma once

#include "platform/ui/layout.h"
#include "platform/ui/ui_handles.h"

namespace ui::detail {

// A GDI font for a hosted EDIT: the family the window's own texts are drawn in for
// `font.face` (the face fallback applied), else the face name as it stands; the size in
// pixels. Owned by the caller; empty when GDI cannot make it. GDI+ must have been started.
unique_hfont create_edit_font(const Font& font);

}  // namespace ui::detail
