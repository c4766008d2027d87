// Byte strings for the tests: how a failing comparison shows its bytes, and contents that
// no short pattern repeats.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace test_support {

// "41 00 3A " for the bytes 41 00 3A: a difference shows byte by byte.
inline std::string hex(std::span<const std::uint8_t> bytes) {
  std::string out;
  char cell[4];
  for (std::uint8_t b : bytes) {
    std::snprintf(cell, sizeof cell, "%02X ", b);
    out += cell;
  }
  return out;
}

inline std::string hex(std::string_view bytes) {
  return hex({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// "0041 6E38 " for the UTF-16 units 0041 6E38.
inline std::string hex(std::wstring_view units) {
  std::string out;
  char cell[6];
  for (wchar_t unit : units) {
    std::snprintf(cell, sizeof cell, "%04X ", static_cast<unsigned>(unit));
    out += cell;
  }
  return out;
}

// `size` bytes whose pattern does not repeat every few bytes, so that a piece written
// twice, left out or put in the wrong place shows.
inline std::string patterned(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 31 + 7);
  return bytes;
}

}  // namespace test_support
