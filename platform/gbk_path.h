// Paths and registry key paths read as GBK texts: a byte of 0x80 or above starts a
// double-byte character and takes the next byte with it, so a trail byte of 0x5C (as in
// "淺", 9C 5C) is never taken for "\".
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform::gbk {

// Positions of the separators that stand as characters of their own: every "\" and, with
// `slash_too`, every "/". A lone lead byte at the very end is passed over.
std::vector<std::size_t> separator_positions(std::string_view text, bool slash_too);

// Position of the last "\" that is a character of its own; npos when there is none.
std::size_t last_backslash(std::string_view text);

// True when the text's last character is "\" (and not the trail byte of a character).
bool ends_with_backslash(std::string_view text);

// True when the text's last character is "\" or "/" (and not the trail byte of a character).
bool ends_with_separator(std::string_view text);

// The text without the "\" and "/" at its end, but never shorter than `keep` bytes, so that
// a root ("X:\", a lone "\") keeps the separator that makes it one.
std::string_view without_trailing_separators(std::string_view text, std::size_t keep);

}  // namespace platform::gbk
