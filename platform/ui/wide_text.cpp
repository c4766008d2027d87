// The kit's texts as Windows and GDI+ take them. A text is GBK, or (while the kit's
// UnicodeEX recognition is on) a marked list of UTF-16 code units in decimal.
#include "platform/ui/wide_text.h"

#include <cstdlib>
#include <string_view>

#include "platform/code_page.h"
#include "platform/ui/kit_state.h"

namespace ui::detail {

namespace {
constexpr std::string_view kUnicodeExMarker = "&#UnicodeEX;&#";
constexpr std::string_view kUnicodeExSeparator = ";&#";
}  // namespace

std::wstring to_wide(const platform::Text& text) {
  std::string_view view(text);
  if (unicodeex_on() && view.substr(0, kUnicodeExMarker.size()) == kUnicodeExMarker) {
    // A list of UTF-16 code units in decimal: "&#UnicodeEX;&#20013;&#25991;".
    std::wstring out;
    view.remove_prefix(kUnicodeExMarker.size());
    while (!view.empty()) {
      std::size_t end = view.find(kUnicodeExSeparator);
      std::string piece(view.substr(0, end));
      if (!piece.empty()) out.push_back(static_cast<wchar_t>(std::atoi(piece.c_str())));
      if (end == std::string_view::npos) break;
      view.remove_prefix(end + kUnicodeExSeparator.size());
    }
    return out;
  }
  return platform::widen(text, platform::kGbkCodePage);
}

}  // namespace ui::detail
