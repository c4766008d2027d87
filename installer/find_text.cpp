#include "installer/find_text.h"

#include "platform/declared.h"

namespace installer {

std::int32_t find_text(const Text& text, const Text& pattern, std::optional<std::int32_t> start,
                       bool ignore_case) {
  std::int32_t from = start.value_or(0);
  if (from == 0) from = 1;
  if (text.empty() || pattern.empty()) return -1;
  if (!ignore_case) return find_text_from(text, pattern, from);

  // Lower-casing keeps every length, so a position in the copies holds for `text`.
  Text lower_text = text;
  Text lower_pattern = pattern;
  declared::_strlwr(lower_text.data());
  declared::_strlwr(lower_pattern.data());
  return find_text_from(lower_text, lower_pattern, from);
}

std::int32_t find_text_from(const Text& text, const Text& pattern, std::int32_t start) {
  if (text.empty()) return -1;
  // Stay inside the text: the terminating zero at size() is the last byte a search may
  // begin at.
  if (start < 1 || static_cast<std::size_t>(start) > text.size() + 1) return -1;
  const char* base = text_pointer(text);
  const char* found = declared::strstr(base + (start - 1), pattern.c_str());
  if (found == nullptr) return -1;
  return static_cast<std::int32_t>(found - base) + 1;
}

const char* text_pointer(const Text& text) { return text.c_str(); }

}  // namespace installer
