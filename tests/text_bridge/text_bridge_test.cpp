// The conversions run against Windows' real code-page tables (Wine's, in the sandbox,
// whose ANSI code page is 936).
#include "installer/text_bridge.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/declared.h"
#include "tests/support/test_bytes.h"

namespace {

using installer::ByteSet;
using installer::Text;
using test_support::hex;

ByteSet bytes_of(const Text& text) { return ByteSet(text.begin(), text.end()); }

// The byte-level behaviour of every routine, one row per case. A text result is compared
// as its bytes.
struct Case {
  const char* name;
  std::function<ByteSet()> run;
  ByteSet expected;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"to_utf16 of the empty text is the empty set", [] { return installer::to_utf16(""); }, {}},
      {"to_utf16 cut of the empty text is the empty set",
       [] { return installer::to_utf16("", true); },
       {}},
      {"to_utf16 of C:\\A is terminated",
       [] { return installer::to_utf16("C:\\A"); },
       {0x43, 0, 0x3A, 0, 0x5C, 0, 0x41, 0, 0, 0}},
      {"to_utf16 cut of C:\\A has no zero unit",
       [] { return installer::to_utf16("C:\\A", true); },
       {0x43, 0, 0x3A, 0, 0x5C, 0, 0x41, 0}},
      {"to_utf16 of two GBK characters",
       [] { return installer::to_utf16("\xE4\xAF\xC0\xC0"); },
       {0x4F, 0x6D, 0xC8, 0x89, 0, 0}},
      {"to_utf16 of a text that ends in a lone lead byte",
       [] { return installer::to_utf16("A\x81"); },
       {0x41, 0, 0x3F, 0, 0, 0}},
      {"to_utf16 stops at a zero byte inside the text",
       [] { return installer::to_utf16(Text("A\0B", 3)); },
       {0x41, 0, 0, 0}},
      {"multibyte_to_utf16 ignores the bytes behind a zero byte",
       [] {
         return installer::multibyte_to_utf16(ByteSet{0x41, 0, 0x42}, 936);
       },
       {0x41, 0, 0, 0}},
      {"multibyte_to_utf16 of bytes that begin with a zero byte",
       [] {
         return installer::multibyte_to_utf16(ByteSet{0, 0x41}, 936);
       },
       {}},
      {"multibyte_to_utf16 of the empty set",
       [] { return installer::multibyte_to_utf16(ByteSet{}, 936); },
       {}},
      {"multibyte_to_utf16 with a code page Windows refuses",
       [] { return installer::multibyte_to_utf16(ByteSet{0x41}, 12345); },
       {}},
      {"utf16_cut_at_nul of one byte",
       [] { return installer::utf16_cut_at_nul(ByteSet{0x41}); },
       {}},
      {"utf16_cut_at_nul drops the zero unit",
       [] {
         return installer::utf16_cut_at_nul(ByteSet{0x41, 0, 0, 0});
       },
       {0x41, 0}},
      {"utf16_cut_at_nul re-terminates",
       [] {
         return installer::utf16_cut_at_nul(ByteSet{0x41, 0, 0, 0}, true);
       },
       {0x41, 0, 0, 0}},
      {"utf16_cut_at_nul of a leading zero unit",
       [] {
         return installer::utf16_cut_at_nul(ByteSet{0, 0, 0x41, 0});
       },
       {}},
      {"utf16_cut_at_nul of a leading zero unit, re-terminated",
       [] {
         return installer::utf16_cut_at_nul(ByteSet{0, 0, 0x41, 0}, true);
       },
       {}},
      {"utf16_cut_at_nul with no zero unit keeps all units",
       [] {
         return installer::utf16_cut_at_nul(ByteSet{0x41, 0, 0x42, 0});
       },
       {0x41, 0, 0x42, 0}},
      {"utf16_cut_at_nul drops a trailing odd byte",
       [] {
         return installer::utf16_cut_at_nul(ByteSet{0x41, 0, 0x42, 0, 0x43});
       },
       {0x41, 0, 0x42, 0}},
      {"utf16_cut_at_nul finds a zero unit only on a unit boundary",
       [] {
         return installer::utf16_cut_at_nul(ByteSet{0x41, 0, 0, 0x42, 0, 0});
       },
       {0x41, 0, 0, 0x42}},
      {"utf16_to_text of the empty set",
       [] { return bytes_of(installer::utf16_to_text(ByteSet{})); },
       {}},
      {"utf16_to_text of a leading zero unit",
       [] {
         return bytes_of(installer::utf16_to_text(ByteSet{0, 0, 0x41, 0}));
       },
       {}},
      {"utf16_to_text stops at the first zero unit",
       [] {
         return bytes_of(installer::utf16_to_text(ByteSet{0x41, 0, 0, 0, 0x42, 0}));
       },
       {0x41}},
      {"utf16_to_text of D:\\游戏 gives GBK",
       [] {
         return bytes_of(installer::utf16_to_text(
             ByteSet{0x44, 0, 0x3A, 0, 0x5C, 0, 0x38, 0x6E, 0x0F, 0x62, 0, 0}));
       },
       {0x44, 0x3A, 0x5C, 0xD3, 0xCE, 0xCF, 0xB7}},
      {"utf16_to_text puts ? for a Hangul syllable",
       [] {
         return bytes_of(
             installer::utf16_to_text(ByteSet{0x44, 0, 0x3A, 0, 0x5C, 0, 0x5C, 0xD5, 0, 0}));
       },
       {0x44, 0x3A, 0x5C, 0x3F}},
      {"utf16_to_text ignores a trailing odd byte",
       [] {
         return bytes_of(installer::utf16_to_text(ByteSet{0x41, 0, 0x42}));
       },
       {0x41}},
      {"utf16_to_multibyte has no terminating zero byte",
       [] {
         return installer::utf16_to_multibyte(ByteSet{0x38, 0x6E, 0, 0}, 936);
       },
       {0xD3, 0xCE}},
      {"utf16_to_multibyte of an unterminated wide text",
       [] {
         return installer::utf16_to_multibyte(ByteSet{0x41, 0, 0x42, 0}, 936);
       },
       {0x41, 0x42}},
      {"utf16_to_multibyte with a code page Windows refuses",
       [] {
         return installer::utf16_to_multibyte(ByteSet{0x41, 0}, 12345);
       },
       {}},
  };
  return table;
}

TEST(TextBridge, ByteLevelCases) {
  for (const Case& c : cases()) {
    EXPECT_EQ(hex(c.run()), hex(c.expected)) << c.name;
  }
}

TEST(TextBridge, RoundTripGivesTheTextBackByteForByte) {
  const Text path = "D:\\游戏";  // GBK in the program
  ASSERT_EQ(hex(bytes_of(path)), "44 3A 5C D3 CE CF B7 ");
  EXPECT_EQ(installer::utf16_to_text(installer::to_utf16(path)), path);
  EXPECT_EQ(installer::utf16_to_text(installer::to_utf16(path, true)), path);
}

TEST(TextBridge, UnterminatedFormsJoinIntoOneWideString) {
  // How the elevated start builds "<current directory>\<own name>".
  ByteSet joined = installer::utf16_cut_at_nul(installer::to_utf16("C:\\游戏"));
  ByteSet tail = installer::to_utf16("\\setup.exe");
  joined.insert(joined.end(), tail.begin(), tail.end());
  EXPECT_EQ(installer::utf16_to_text(joined), "C:\\游戏\\setup.exe");
  EXPECT_EQ(lstrlenW(static_cast<LPCWSTR>(installer::byteset_data_pointer_or_null(joined))), 15);
}

TEST(TextBridge, TextCodePageDefaultsToTheSystemAnsiCodePage) {
  const ByteSet e_acute = {0xE9, 0x00, 0, 0};  // U+00E9
  char expected[8] = {};
  WideCharToMultiByte(GetACP(), 0, reinterpret_cast<LPCWSTR>(e_acute.data()), -1, expected,
                      sizeof expected, nullptr, nullptr);
  EXPECT_EQ(installer::utf16_to_text_cp(e_acute), Text(expected));
  EXPECT_EQ(installer::utf16_to_text_cp(e_acute, 0), Text(expected));
  EXPECT_EQ(installer::utf16_to_text_cp(e_acute, 1252), "\xE9");
  // The sandbox runs with code page 936, where the letter takes two bytes.
  EXPECT_EQ(GetACP(), 936u);
  EXPECT_EQ(installer::utf16_to_text_cp(e_acute), "\xA8\xA6");
}

// What the declared conversion functions were asked, forwarded to Windows' own.
struct Asked {
  int calls = 0;
  UINT code_page = 0;
  DWORD flags = 0xFFFFFFFF;
};
Asked g_to_wide;
Asked g_to_bytes;

int WINAPI recording_to_wide(UINT page, DWORD flags, LPCCH bytes, int size, LPWSTR wide,
                             int units) {
  g_to_wide = {g_to_wide.calls + 1, page, flags};
  return ::MultiByteToWideChar(page, flags, bytes, size, wide, units);
}

int WINAPI recording_to_bytes(UINT page, DWORD flags, LPCWCH wide, int units, LPSTR bytes, int size,
                              LPCCH default_char, LPBOOL used_default) {
  g_to_bytes = {g_to_bytes.calls + 1, page, flags};
  return ::WideCharToMultiByte(page, flags, wide, units, bytes, size, default_char, used_default);
}

TEST(TextBridge, ConvertsThroughTheDeclaredFunctionsWithBestFitOn) {
  const declared::ScopedOverride to_wide(declared::MultiByteToWideChar, &recording_to_wide);
  const declared::ScopedOverride to_bytes(declared::WideCharToMultiByte, &recording_to_bytes);
  g_to_wide = {};
  g_to_bytes = {};
  const Text path = "D:\\游戏";
  EXPECT_EQ(installer::utf16_to_text(installer::to_utf16(path)), path);
  // A size query and the conversion each way, in code page 936 with flags 0.
  EXPECT_EQ(g_to_wide.calls, 2);
  EXPECT_EQ(g_to_wide.code_page, 936u);
  EXPECT_EQ(g_to_wide.flags, 0u);
  EXPECT_EQ(g_to_bytes.calls, 2);
  EXPECT_EQ(g_to_bytes.code_page, 936u);
  EXPECT_EQ(g_to_bytes.flags, 0u);
}

TEST(TextBridge, EmptyByteSetReachesWindowsAsTheNullAddress) {
  ByteSet empty = installer::to_utf16("");
  EXPECT_EQ(installer::byteset_data_pointer_or_null(empty), nullptr);
  const ByteSet& read_only = empty;
  EXPECT_EQ(installer::byteset_data_pointer_or_null(read_only), nullptr);

  ByteSet wide = installer::to_utf16("A");
  EXPECT_EQ(installer::byteset_data_pointer_or_null(wide), wide.data());
  EXPECT_EQ(installer::byteset_data_pointer(wide), wide.data());
}

// Bytes that end exactly at the end of a readable page, with an inaccessible page behind
// them: a routine that reads one byte too far faults.
class GuardedBytes {
 public:
  explicit GuardedBytes(const ByteSet& bytes) {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    page_ = info.dwPageSize;
    base_ = static_cast<std::uint8_t*>(
        VirtualAlloc(nullptr, 2 * page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old;
    VirtualProtect(base_ + page_, page_, PAGE_NOACCESS, &old);
    data_ = base_ + page_ - bytes.size();
    std::memcpy(data_, bytes.data(), bytes.size());
    size_ = bytes.size();
  }
  ~GuardedBytes() { VirtualFree(base_, 0, MEM_RELEASE); }
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;

  installer::ByteView view() const { return {data_, size_}; }

 private:
  std::size_t page_ = 0;
  std::uint8_t* base_ = nullptr;
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

TEST(TextBridge, NoRoutineReadsPastItsInput) {
  const GuardedBytes narrow(ByteSet{'C', ':', '\\', 'A'});  // no zero byte
  EXPECT_EQ(installer::multibyte_to_utf16(narrow.view(), 936).size(), 10u);

  const GuardedBytes whole(ByteSet{0x41, 0, 0x42, 0});  // no zero unit
  EXPECT_EQ(installer::utf16_cut_at_nul(whole.view()).size(), 4u);
  EXPECT_EQ(installer::utf16_to_multibyte(whole.view(), 936), (ByteSet{0x41, 0x42}));

  const GuardedBytes odd(ByteSet{0x41, 0, 0x42, 0, 0x43});  // no zero unit, odd length
  EXPECT_EQ(installer::utf16_cut_at_nul(odd.view(), true), (ByteSet{0x41, 0, 0x42, 0, 0, 0}));
  EXPECT_EQ(installer::utf16_to_text(odd.view()), "AB");
}

}  // namespace
