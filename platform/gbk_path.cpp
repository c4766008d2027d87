#include "platform/gbk_path.h"

namespace platform::gbk {

std::vector<std::size_t> separator_positions(std::string_view text, bool slash_too) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      ++i;  // the trail byte belongs to this character
    } else if (byte == '\\' || (slash_too && byte == '/')) {
      found.push_back(i);
    }
  }
  return found;
}

std::size_t last_backslash(std::string_view text) {
  const auto found = separator_positions(text, false);
  return found.empty() ? std::string_view::npos : found.back();
}

bool ends_with_backslash(std::string_view text) {
  return !text.empty() && last_backslash(text) == text.size() - 1;
}

bool ends_with_separator(std::string_view text) {
  const auto found = separator_positions(text, true);
  return !found.empty() && found.back() == text.size() - 1;
}

std::string_view without_trailing_separators(std::string_view text, std::size_t keep) {
  while (text.size() > keep && ends_with_separator(text)) text.remove_suffix(1);
  return text;
}

}  // namespace platform::gbk
