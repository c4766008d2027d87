// Code-page bytes to and from UTF-16, the one place where either program converts. Every
// conversion counts its input (a zero byte or unit inside is converted like any other) and
// returns a new string; none keeps state, and all are safe on any thread.
//
// `widen` and `narrow` size their result by Windows' first answer and take the second call
// as it comes: should it fail, what it did not write stays zero.
//
// Two ways back from UTF-16: `narrow` is the lenient one that the system's texts take (a
// character the code page lacks becomes Windows' best-fit character or "?", silently);
// `narrow_exactly` is for a path that will name a file, where a replaced character could
// name somebody else's file instead, so any replacement refuses the whole result.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Code page 936 (GBK): the installer's texts and the hand-over file are in it, whatever
// the machine's own ANSI code page.
inline constexpr unsigned kGbkCodePage = 936;

// The two Windows functions a conversion calls. The installer's own routines hand in the
// ones of their declared table, so that a test can put its own in their place; every other
// caller takes Windows' own.
struct CodePageCalls {
  decltype(&::MultiByteToWideChar) to_wide = &::MultiByteToWideChar;
  decltype(&::WideCharToMultiByte) to_bytes = &::WideCharToMultiByte;
};

// `bytes` read in `code_page` (MultiByteToWideChar, flags 0): bytes that are no character
// of the code page become Windows' replacement characters. "" for "" and when Windows
// refuses the code page.
std::wstring widen(std::string_view bytes, unsigned code_page, const CodePageCalls& calls = {});

// `wide` in `code_page` (WideCharToMultiByte, flags 0, no default character given): a
// character the code page cannot hold becomes Windows' best-fit character for it or the
// code page's default character ("?" for 936), and nothing tells the caller. "" for "" and
// when Windows refuses the code page.
std::string narrow(std::wstring_view wide, unsigned code_page, const CodePageCalls& calls = {});

// `wide` in `code_page` only when every character has a form of its own there: no result
// when Windows has to put its default character in, best fit turned off
// (WC_NO_BEST_FIT_CHARS), so that a look-alike ("É" read back as "é", "²" as "2") counts
// as lost too. Also no result when Windows refuses the code page. "" for "". Not for
// CP_UTF7 and CP_UTF8, which have no default character to report.
std::optional<std::string> narrow_exactly(std::wstring_view wide, unsigned code_page,
                                          const CodePageCalls& calls = {});

}  // namespace platform
