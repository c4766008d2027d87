#include "platform/bytes.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace platform {

ByteSet to_byteset(std::string_view text) { return ByteSet(text.begin(), text.end()); }

ByteSet blank_byteset(std::int64_t n) {
  return n > 0 ? ByteSet(static_cast<std::size_t>(n), 0) : ByteSet{};
}

ByteSet byteset_from_memory(const void* address, std::size_t n) {
  if (address == nullptr || n == 0) return {};
  const auto* p = static_cast<const std::uint8_t*>(address);
  return ByteSet(p, p + n);
}

std::size_t byteset_length(ByteView bytes) { return bytes.size(); }

Text byteset_read_value(ByteView bytes) {
  auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  return Text(bytes.begin(), end);
}

Text to_text(ByteView bytes) { return byteset_read_value(bytes); }

ByteSet byteset_left(ByteView bytes, std::size_t count) {
  return ByteSet(bytes.begin(), bytes.begin() + std::min(count, bytes.size()));
}

std::vector<ByteSet> split_byteset(ByteView bytes, ByteView separator) {
  std::vector<ByteSet> pieces;
  if (separator.empty()) {
    if (!bytes.empty()) pieces.emplace_back(bytes.begin(), bytes.end());
    return pieces;
  }
  auto start = bytes.begin();
  while (start != bytes.end()) {
    auto hit = std::search(start, bytes.end(), separator.begin(), separator.end());
    pieces.emplace_back(start, hit);
    if (hit == bytes.end()) break;
    start = hit + static_cast<std::ptrdiff_t>(separator.size());
  }
  return pieces;
}

Text text_left(std::string_view text, std::size_t count) {
  return Text(text.substr(0, std::min(count, text.size())));
}

int compare_texts(const Text& a, const Text& b, bool case_sensitive) {
  if (case_sensitive) return a == b ? 0 : (a < b ? -1 : 1);
  return lstrcmpiA(a.c_str(), b.c_str());
}

ByteSet join(ByteView a, ByteView b) {
  ByteSet out;
  out.reserve(a.size() + b.size());
  out.insert(out.end(), a.begin(), a.end());
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

}  // namespace platform
