// Texts (code page 936 bytes) to and from wide texts (UTF-16 code units, low byte first)
// at the edge of the wide Windows functions, and the data addresses through which a byte
// set is handed to Windows. No state: every routine returns a new value, reads its
// arguments only, never reads past them, and is safe to call from any thread.
//
// A wide text is "terminated" when its units are followed by one zero unit (so that its
// data address is a zero-terminated wide string) and "unterminated" when it holds the
// units alone. The wide text of "" is the empty byte set, which Windows receives as the
// null address.
#pragma once

#include "platform/bytes.h"

namespace installer {

using platform::ByteSet;
using platform::ByteView;
using platform::Text;

// The installer's own code page (GBK).
inline constexpr int kInstallerCodePage = 936;

// The wide text of `text` through code page 936: terminated, or unterminated when `cut`
// is true; conversion stops at a zero byte inside the text. The empty byte set for "" (or
// a text that begins with a zero byte), whatever `cut` says.
ByteSet to_utf16(const Text& text, bool cut = false);

// The terminated wide text of `bytes` up to their first zero byte (or their end) through
// `code_page`. The empty byte set when no byte comes before the first zero byte, and when
// Windows refuses the code page. Bytes that are no character of the code page become
// Windows' replacement characters.
ByteSet multibyte_to_utf16(ByteView bytes, int code_page);

// The bytes of the units in front of the first zero unit (all whole units when none is
// zero; a trailing odd byte is dropped), followed by one zero unit when `re_terminate` is
// true. The empty byte set when there are no such units (also with `re_terminate`).
ByteSet utf16_cut_at_nul(ByteView wide_text, bool re_terminate = false);

// utf16_to_text_cp(wide_text, 936).
Text utf16_to_text(ByteView wide_text);

// The units in front of the first zero unit (or the end) as a text of `code_page` (0 =
// the system's ANSI code page). A character the code page lacks becomes Windows' best-fit
// character or "?", silently. "" when there are no such units or Windows refuses the code
// page. A trailing odd byte is ignored.
Text utf16_to_text_cp(ByteView wide_text, int code_page = 0);

// The bytes of `code_page` for the units in front of the first zero unit (or the end),
// without a terminating zero byte; substitution as in utf16_to_text_cp. The empty byte set
// when there are no such units or Windows refuses the code page.
ByteSet utf16_to_multibyte(ByteView wide_text, int code_page);

// The address of the first data byte. Meant for byte sets that hold at least one byte; no
// check is made (an empty set may give the null address).
void* byteset_data_pointer(ByteSet& bytes);
const void* byteset_data_pointer(ByteView bytes);

// The null address for an empty byte set, else the address of its first data byte: the
// form in which a Windows function receives a string or buffer argument.
void* byteset_data_pointer_or_null(ByteSet& bytes);
const void* byteset_data_pointer_or_null(ByteView bytes);

}  // namespace installer
