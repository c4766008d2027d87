#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/code_page.h"
#include "platform/ui/kit.h"
#include "platform/ui/kit_state.h"

namespace ui {

std::int32_t Value::as_int() const {
  if (auto n = std::get_if<std::int32_t>(&v_)) return *n;
  if (auto t = std::get_if<platform::Text>(&v_)) return std::atoi(t->c_str());
  if (auto b = std::get_if<platform::ByteSet>(&v_)) {
    std::uint8_t bytes[4] = {};
    std::memcpy(bytes, b->data(), b->size() < 4 ? b->size() : 4);
    return static_cast<std::int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                     static_cast<std::uint32_t>(bytes[3]) << 24);
  }
  return 0;
}

platform::Text Value::as_text() const {
  if (auto n = std::get_if<std::int32_t>(&v_)) return std::to_string(*n);
  if (auto t = std::get_if<platform::Text>(&v_)) return *t;
  if (auto b = std::get_if<platform::ByteSet>(&v_)) return platform::byteset_read_value(*b);
  return {};
}

platform::ByteSet Value::as_bytes() const {
  if (auto n = std::get_if<std::int32_t>(&v_)) return cursor_value(*n);
  if (auto t = std::get_if<platform::Text>(&v_)) return platform::to_byteset(*t);
  if (auto b = std::get_if<platform::ByteSet>(&v_)) return *b;
  return {};
}

platform::ByteSet cursor_value(std::int32_t code) {
  auto u = static_cast<std::uint32_t>(code);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
          static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
}

namespace detail {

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

platform::Text from_wide(const std::wstring& text) {
  return platform::narrow(text, platform::kGbkCodePage);
}

}  // namespace detail
}  // namespace ui
