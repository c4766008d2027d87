#include "installer/text_bridge.h"

#include <windows.h>

#include "platform/declared.h"

namespace installer {

namespace {

constexpr std::uint8_t kZeroUnit[2] = {0, 0};
constexpr std::uint8_t kZeroByte[1] = {0};

}  // namespace

ByteSet to_utf16(const Text& text, bool cut) {
  ByteSet wide = multibyte_to_utf16(platform::to_byteset(text), kInstallerCodePage);
  if (cut) wide = utf16_cut_at_nul(wide);
  return wide;
}

ByteSet multibyte_to_utf16(ByteView bytes, int code_page) {
  // The copy ends in a zero byte, so Windows stops at the first zero of the input or at its
  // end and never reads past the copy.
  ByteSet copy = platform::join(bytes, kZeroByte);
  const auto* source = static_cast<const char*>(byteset_data_pointer(copy));
  if (declared::strlen(source) == 0) return {};

  const UINT page = static_cast<UINT>(code_page);
  const int units = declared::MultiByteToWideChar(page, 0, source, -1, nullptr, 0);
  ByteSet result = platform::blank_byteset(2 * static_cast<std::int64_t>(units));
  // A refused code page gives 0 units: the empty result, and this call writes nothing.
  declared::MultiByteToWideChar(page, 0, source, -1,
                                static_cast<LPWSTR>(byteset_data_pointer_or_null(result)), units);
  return result;
}

ByteSet utf16_cut_at_nul(ByteView wide_text, bool re_terminate) {
  const std::size_t length = platform::byteset_length(wide_text);
  if (length < 2) return {};

  // Only whole units are looked at; a trailing odd byte belongs to none.
  std::size_t cut = length - length % 2;
  for (std::size_t i = 0; i + 2 <= length; i += 2) {
    if (wide_text[i] == 0 && wide_text[i + 1] == 0) {
      cut = i;
      break;
    }
  }
  if (cut == 0) return {};

  ByteSet result = platform::byteset_from_memory(byteset_data_pointer_or_null(wide_text), cut);
  if (re_terminate) result = platform::join(result, kZeroUnit);
  return result;
}

Text utf16_to_text(ByteView wide_text) { return utf16_to_text_cp(wide_text, kInstallerCodePage); }

Text utf16_to_text_cp(ByteView wide_text, int code_page) {
  return platform::byteset_read_value(utf16_to_multibyte(wide_text, code_page));
}

ByteSet utf16_to_multibyte(ByteView wide_text, int code_page) {
  // The copy holds whole units only and ends in a zero unit: a trailing odd byte is
  // dropped, so that no unit straddles the end of the copy.
  const std::size_t whole = wide_text.size() - wide_text.size() % 2;
  ByteSet copy = platform::join(wide_text.first(whole), kZeroUnit);
  const auto* source = static_cast<LPCWSTR>(byteset_data_pointer(copy));
  if (declared::lstrlenW(source) == 0) return {};

  const UINT page = static_cast<UINT>(code_page);
  // Flags 0 and no default character: Windows' best fit, else the code page's own "?".
  const int size = declared::WideCharToMultiByte(page, 0, source, -1, nullptr, 0, nullptr, nullptr);
  ByteSet buffer = platform::blank_byteset(size);
  // A refused code page gives no buffer at all, and so no text.
  if (buffer.empty()) return {};
  declared::WideCharToMultiByte(page, 0, source, -1,
                                static_cast<LPSTR>(byteset_data_pointer_or_null(buffer)), size,
                                nullptr, nullptr);
  const auto* converted = static_cast<const char*>(byteset_data_pointer(buffer));
  return platform::byteset_from_memory(converted, declared::strlen(converted));
}

void* byteset_data_pointer(ByteSet& bytes) { return bytes.data(); }

const void* byteset_data_pointer(ByteView bytes) { return bytes.data(); }

void* byteset_data_pointer_or_null(ByteSet& bytes) {
  return bytes.empty() ? nullptr : bytes.data();
}

const void* byteset_data_pointer_or_null(ByteView bytes) {
  return bytes.empty() ? nullptr : bytes.data();
}

}  // namespace installer
