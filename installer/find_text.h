// Byte-wise search in a text (code page 936 bytes; positions count bytes from 1).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/bytes.h"

namespace installer {

using platform::Text;

// The 1-based byte position of the first occurrence of `pattern` in `text` that begins at
// or after byte `start` (omitted or 0: 1); -1 when there is none, when either text is
// empty, and for a start below 0 or beyond the end of `text`. With `ignore_case` the
// letters A-Z match a-z (ntdll's _strlwr on copies; other bytes as they are). The search
// stops at the first zero byte of `text`.
std::int32_t find_text(const Text& text, const Text& pattern,
                       std::optional<std::int32_t> start = std::nullopt, bool ignore_case = false);

// find_text without its defaults: `pattern` not empty, `start` 1 or more. strstr (ntdll)
// from byte `start` on; -1 when `text` is empty, nothing is found or `start` lies beyond
// the text's end + 1.
std::int32_t find_text_from(const Text& text, const Text& pattern, std::int32_t start);

// The address of the text's first byte.
const char* text_pointer(const Text& text);

}  // namespace installer
