// Checking a held file against the bytes meant to be there, on real files in the
// temporary folder.
#include "platform/same_bytes.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/handles.h"
#include "tests/support/test_bytes.h"

namespace {

platform::ByteView view_of(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// A file in the temporary folder holding `bytes`, opened for reading (as the program's
// own check opens it) and deleted when the handle closes.
platform::unique_file file_holding(const std::string& bytes) {
  wchar_t folder[MAX_PATH + 1] = {};
  wchar_t name[MAX_PATH + 1] = {};
  if (::GetTempPathW(MAX_PATH + 1, folder) == 0 ||
      ::GetTempFileNameW(folder, L"sb", 0, name) == 0) {
    return {};
  }
  platform::unique_file file(::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                           CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  DWORD written = 0;
  if (!file ||
      (!bytes.empty() && (!::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()),
                                       &written, nullptr) ||
                          written != bytes.size()))) {
    return {};
  }
  LARGE_INTEGER start{};
  if (!::SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN)) return {};
  return file;
}

struct Case {
  const char* name;
  std::string on_disk;
  std::string expected;
  bool same;
};

TEST(SameBytes, TrueOnlyForTheSameBytesAndTheSameSize) {
  // More than one read of same_bytes' buffer, so that a fault in a later read shows.
  const std::string big = test_support::patterned(200 * 1024 + 3);
  std::string big_last_differs = big;
  big_last_differs.back() ^= 0x01;
  std::string big_middle_differs = big;
  big_middle_differs[100 * 1024] ^= 0x40;
  const Case cases[] = {
      {"both empty", "", "", true},
      {"the same few bytes, a zero byte too", std::string("MZ\x90\0", 4),
       std::string("MZ\x90\0", 4), true},
      {"the same, over several reads", big, big, true},
      {"one byte differs", "MZ\x91", "MZ\x90", false},
      {"the last byte of a large file differs", big_last_differs, big, false},
      {"a byte in a later read differs", big_middle_differs, big, false},
      {"the file is longer", "MZ\x90 and more", "MZ\x90", false},
      {"the file is shorter", "MZ", "MZ\x90", false},
      {"an empty file for some bytes", "", "MZ", false},
  };
  for (const Case& c : cases) {
    platform::unique_file file = file_holding(c.on_disk);
    ASSERT_TRUE(file) << c.name;
    EXPECT_EQ(platform::same_bytes(file.get(), view_of(c.expected)), c.same) << c.name;
  }
}

TEST(SameBytes, FalseWhenTheHandleCannotRead) {
  platform::unique_file file = file_holding("MZ");
  ASSERT_TRUE(file);
  HANDLE write_only = nullptr;
  ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), file.get(), ::GetCurrentProcess(),
                                &write_only, GENERIC_WRITE, FALSE, 0));
  platform::unique_handle owned(write_only);
  EXPECT_FALSE(platform::same_bytes(write_only, view_of("MZ")));
}

}  // namespace
