// The kit's texts as UTF-16, for the wide Windows functions and GDI+.
#pragma once

#include <string>

#include "platform/bytes.h"

namespace ui::detail {

// A GBK text as UTF-16; with UnicodeEX recognition on, a text that starts with
// "&#UnicodeEX;&#" is a list of code units in decimal ("&#UnicodeEX;&#20013;&#25991;").
std::wstring to_wide(const platform::Text& text);

}  // namespace ui::detail
