#include "platform/code_page.h"

namespace platform {

std::wstring widen(std::string_view bytes, unsigned code_page, const CodePageCalls& calls) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int units = calls.to_wide(code_page, 0, bytes.data(), size, nullptr, 0);
  if (units <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  calls.to_wide(code_page, 0, bytes.data(), size, wide.data(), units);
  return wide;
}

std::string narrow(std::wstring_view wide, unsigned code_page, const CodePageCalls& calls) {
  if (wide.empty()) return {};
  const int units = static_cast<int>(wide.size());
  const int size = calls.to_bytes(code_page, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  calls.to_bytes(code_page, 0, wide.data(), units, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

std::optional<std::string> narrow_exactly(std::wstring_view wide, unsigned code_page,
                                          const CodePageCalls& calls) {
  if (wide.empty()) return std::string();
  const int units = static_cast<int>(wide.size());
  // Asked on both passes: the size query alone would do, but the second is the one whose
  // bytes are kept.
  BOOL lost = FALSE;
  const int size = calls.to_bytes(code_page, WC_NO_BEST_FIT_CHARS, wide.data(), units, nullptr, 0,
                                  nullptr, &lost);
  if (size <= 0 || lost) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  const int got = calls.to_bytes(code_page, WC_NO_BEST_FIT_CHARS, wide.data(), units, bytes.data(),
                                 size, nullptr, &lost);
  if (got <= 0 || lost) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(got));
  return bytes;
}

}  // namespace platform
