#include "installer/text_bridge.h"

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/code_page.h"
#include "platform/declared.h"

namespace installer {

namespace {

constexpr std::uint8_t kZeroUnit[2] = {0, 0};
constexpr std::uint8_t kZeroByte[1] = {0};

// The conversions go through the declared table like every other Windows call of ours.
platform::CodePageCalls declared_calls() {
  return {declared::MultiByteToWideChar.get(), declared::WideCharToMultiByte.get()};
}

}  // namespace

ByteSet to_utf16(const Text& text, bool cut) {
  ByteSet wide = multibyte_to_utf16(platform::to_byteset(text), kInstallerCodePage);
  if (cut) wide = utf16_cut_at_nul(wide);
  return wide;
}

ByteSet multibyte_to_utf16(ByteView bytes, int code_page) {
  // The copy ends in a zero byte, so the conversion ends at the first zero of the input or
  // at its end and never reads past the copy.
  ByteSet copy = platform::join(bytes, kZeroByte);
  const auto* source = static_cast<const char*>(byteset_data_pointer(copy));
  const std::size_t length = declared::strlen(source);
  if (length == 0) return {};

  // A refused code page gives no units: the empty result.
  const std::wstring wide = platform::widen(std::string_view(source, length),
                                            static_cast<unsigned>(code_page), declared_calls());
  if (wide.empty()) return {};
  return platform::join(platform::byteset_from_memory(wide.data(), 2 * wide.size()), kZeroUnit);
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
  const int units = declared::lstrlenW(source);
  if (units == 0) return {};

  // Windows' best fit, else the code page's own "?"; a refused code page gives no text.
  const std::string converted =
      platform::narrow(std::wstring_view(source, static_cast<std::size_t>(units)),
                       static_cast<unsigned>(code_page), declared_calls());
  // The bytes before the first zero byte: none, should Windows not have filled its buffer.
  return platform::byteset_from_memory(converted.data(), declared::strlen(converted.c_str()));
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
