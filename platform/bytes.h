// Texts and byte sets as the installer keeps them. A Text holds code page 936 (GBK) bytes;
// lengths and positions count bytes. A ByteSet is a counted byte array; ByteView is a
// read-only view, used for the program's constant data, which is never copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Text = std::string;
using ByteSet = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// The logical value true, as the installer holds it in a text.
inline constexpr std::string_view kTrueText = "真";

// The text's bytes, without a terminating zero; "" gives the empty byte set.
ByteSet to_byteset(std::string_view text);

// n zero bytes; n of 0 or less gives the empty byte set.
ByteSet blank_byteset(std::int64_t n);

// A copy of the n bytes at `address`; n of 0 (or a null address) gives the empty set.
ByteSet byteset_from_memory(const void* address, std::size_t n);

// The byte count; 0 for the empty byte set.
std::size_t byteset_length(ByteView bytes);

// The bytes up to the first zero byte, or all of them when there is none, as a text.
Text byteset_read_value(ByteView bytes);

// The same rule as byteset_read_value, for a byte array such as a record's name field.
Text to_text(ByteView bytes);

// The first `count` bytes (all of them when there are fewer).
ByteSet byteset_left(ByteView bytes, std::size_t count);

// The pieces between separators, in order. A separator at the very end yields no empty
// last piece; two adjacent separators yield an empty piece. An empty separator gives the
// whole set as one piece.
std::vector<ByteSet> split_byteset(ByteView bytes, ByteView separator);

// The first `count` bytes of a text (all of it when shorter).
Text text_left(std::string_view text, std::size_t count);

// 0 when the texts are equal. With `case_sensitive` false letters of either case compare
// equal, in the ANSI code page, taking a double-byte character as one unit (lstrcmpiA);
// with true the texts must be equal byte for byte. Only equality is meaningful.
int compare_texts(const Text& a, const Text& b, bool case_sensitive);

// Joins byte sets end to end.
ByteSet join(ByteView a, ByteView b);

inline ByteView view(const Text& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace platform
