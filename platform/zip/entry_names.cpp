#include "platform/zip/entry_names.h"

#include "platform/gbk_path.h"

namespace platform::zip {

namespace {

bool only_dots_and_blanks(std::string_view segment) {
  return segment.find_first_not_of(". ") == std::string_view::npos;
}

// Windows takes these names for its devices in any folder and with any extension:
// "NUL.txt" or "nul .dat" below the target folder writes to the device, not to a file.
bool is_device_name(std::string_view segment) {
  std::string_view stem = segment.substr(0, segment.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  if (stem.size() != 3 && stem.size() != 4) return false;
  Text upper(stem);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (upper.size() == 3)
    return upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL";
  const std::string_view prefix = std::string_view(upper).substr(0, 3);
  return (prefix == "COM" || prefix == "LPT") && upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace

std::optional<EntryPlace> entry_place(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
  if (name.find(':') != std::string_view::npos) return std::nullopt;

  EntryPlace place{Text(), false};
  std::size_t start = 0;
  auto take = [&](std::size_t end) {
    const std::string_view segment = name.substr(start, end - start);
    start = end + 1;
    if (segment.empty()) return true;
    if (only_dots_and_blanks(segment) || is_device_name(segment)) return false;
    if (!place.relative_path.empty()) place.relative_path += '\\';
    place.relative_path += segment;
    return true;
  };
  for (const std::size_t separator : gbk::separator_positions(name, true)) {
    if (!take(separator)) return std::nullopt;
  }
  if (start < name.size()) {
    if (!take(name.size())) return std::nullopt;
  } else {
    place.is_folder = true;
  }
  if (place.relative_path.empty()) return std::nullopt;
  return place;
}

}  // namespace platform::zip
