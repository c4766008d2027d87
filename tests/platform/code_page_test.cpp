// The conversions against Windows' real code-page tables (Wine's, in the sandbox, whose
// ANSI code page is 936). Wine's tables have best-fit entries as Windows' have: "É", which
// code page 936 lacks, comes back as "é" there.
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/test_bytes.h"

namespace {

using platform::kGbkCodePage;
using test_support::hex;

struct WidenCase {
  const char* name;
  // A std::string built with an explicit length, because a zero byte inside would end a plain
  // literal early.
  std::string bytes;
  unsigned code_page;
  // Empty for a refused code page as well as for empty input, so the result alone does not tell
  // the two apart.
  std::wstring expected;
};

TEST(Widen, ReadsTheBytesInTheCodePage) {
  const WidenCase cases[] = {
      {"nothing", "", kGbkCodePage, L""},
      {"a GBK path", "D:\\\xD3\xCE\xCF\xB7", kGbkCodePage, L"D:\\\x6E38\x620F"},
      {"a zero byte inside is converted too", std::string("A\0B", 3), kGbkCodePage,
       std::wstring(L"A\0B", 3)},
      {"a lone lead byte at the end becomes ?", "A\x81", kGbkCodePage, L"A?"},
      {"the ANSI code page is 936 here", "\xD3\xCE", CP_ACP, L"\x6E38"},
      {"another code page", "\xE9", 1252, L"\xE9"},
      {"a code page Windows refuses", "A", 12345, L""},
  };
  for (const WidenCase& c : cases) {
    EXPECT_EQ(hex(platform::widen(c.bytes, c.code_page)), hex(c.expected)) << c.name;
  }
}

struct NarrowCase {
  const char* name;
  std::wstring wide;
  unsigned code_page;
  std::string lenient;               // narrow
  // nullopt means that the text has no exact form; empty input does have one, so its case expects
  // an empty string and not nullopt.
  std::optional<std::string> exact;  // narrow_exactly
};

// Each wide text goes through both functions, which part ways where the code page lacks a
// character: "a" with U+00B2 comes out of narrow as "a2", while narrow_exactly gives nullopt.
TEST(Narrow, LenientTakesBestFitAndQuestionMarkExactRefusesEither) {
  const NarrowCase cases[] = {
      {"nothing", L"", kGbkCodePage, "", ""},
      {"a GBK path", L"D:\\\x6E38\x620F", kGbkCodePage, "D:\\\xD3\xCE\xCF\xB7",
       "D:\\\xD3\xCE\xCF\xB7"},
      {"a zero unit inside is converted too", std::wstring(L"A\0B", 3), kGbkCodePage,
       std::string("A\0B", 3), std::string("A\0B", 3)},
      {"a trail byte of 0x5C", L"\x6DFA", kGbkCodePage, "\x9C\x5C", "\x9C\x5C"},
      // Best fit: a look-alike that names another file.
      {"capital E acute", L"D:\\\xC9", kGbkCodePage, "D:\\\xA8\xA6", std::nullopt},
      {"superscript two", L"a\xB2", kGbkCodePage, "a2", std::nullopt},
      // No best fit: the code page's default character.
      {"a Hangul syllable", L"D:\\\xD55C", kGbkCodePage, "D:\\?", std::nullopt},
      {"a Hebrew letter", L"\x05D0", CP_ACP, "?", std::nullopt},
      {"an unpaired surrogate", L"A\xD800", kGbkCodePage, "A?", std::nullopt},
      {"a code page Windows refuses", L"A", 12345, "", std::nullopt},
  };
  for (const NarrowCase& c : cases) {
    EXPECT_EQ(hex(platform::narrow(c.wide, c.code_page)), hex(c.lenient)) << c.name;
    const std::optional<std::string> exact = platform::narrow_exactly(c.wide, c.code_page);
    // Compared before the bytes, so that a refusal where a text was due, or the reverse, fails
    // here; the dereference below runs only when both hold a value.
    EXPECT_EQ(exact.has_value(), c.exact.has_value()) << c.name;
    if (exact && c.exact) {
      EXPECT_EQ(hex(*exact), hex(*c.exact)) << c.name;
    }
  }
}

// The functions handed in are the ones called, on both passes.
int WINAPI refusing_to_bytes(UINT, DWORD, LPCWCH, int, LPSTR, int, LPCCH, LPBOOL) { return 0; }
// Global because the Windows signature has no parameter through which a test could pass its own
// counter.
int g_to_wide_calls = 0;
// Forwards its arguments unchanged to the real function, so the conversion still gives a true
// result while its calls are counted.
int WINAPI counting_to_wide(UINT page, DWORD flags, LPCCH bytes, int size, LPWSTR wide, int units) {
  ++g_to_wide_calls;
  return ::MultiByteToWideChar(page, flags, bytes, size, wide, units);
}

TEST(CodePageCalls, TheConversionsCallTheFunctionsHandedIn) {
  platform::CodePageCalls calls;
  calls.to_wide = &counting_to_wide;
  calls.to_bytes = &refusing_to_bytes;
  g_to_wide_calls = 0;
  EXPECT_EQ(platform::widen("AB", kGbkCodePage, calls), L"AB");
  // Two calls for one text: the first learns the length, the second fills the buffer.
  EXPECT_EQ(g_to_wide_calls, 2);
  // A return of 0 is how WideCharToMultiByte reports failure. The real function would turn this
  // text into "AB", so the empty result and the nullopt below show that the replacement was asked.
  EXPECT_EQ(platform::narrow(L"AB", kGbkCodePage, calls), "");
  EXPECT_EQ(platform::narrow_exactly(L"AB", kGbkCodePage, calls), std::nullopt);
}

}  // namespace
