// The sandbox has exactly two drives, C: (the prefix's own) and D: (a folder of the
// build), both fixed; Wine's Scripting Runtime answers "scripting.FileSystemObject".
#include "installer/drives.h"

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <objbase.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/com.h"
#include "platform/declared.h"

namespace {

using installer::Text;
using Letters = std::vector<Text>;

TEST(ListDriveLetters, TheSandboxDrivesInOrderAndAgainWithoutDuplicates) {
  Letters letters;
  EXPECT_EQ(installer::list_drive_letters(letters), 2);
  EXPECT_EQ(letters, (Letters{"C", "D"}));
  EXPECT_EQ(installer::list_drive_letters(letters), 2);
  EXPECT_EQ(letters, (Letters{"C", "D"}));
}

DWORD WINAPI failing_drive_strings(DWORD, LPSTR) { return 0; }

TEST(ListDriveLetters, WhenWindowsFailsTheArrayIsLeftAsItWas) {
  declared::ScopedOverride drives(declared::GetLogicalDriveStringsA, failing_drive_strings);
  Letters letters = {"C", "D"};
  EXPECT_EQ(installer::list_drive_letters(letters), 0);
  EXPECT_EQ(letters, (Letters{"C", "D"}));
}

// What Windows writes for a machine with a floppy drive A: and a disk C:.
DWORD WINAPI floppy_and_c(DWORD size, LPSTR buffer) {
  static const char roots[] = "A:\\\0C:\\\0";  // plus the literal's own closing zero
  if (size < sizeof roots) return sizeof roots;
  std::memcpy(buffer, roots, sizeof roots);
  return sizeof roots - 1;  // the closing zero is not counted
}

// Every letter from A to Z, as large as the list can get.
DWORD WINAPI all_letters(DWORD size, LPSTR buffer) {
  std::string roots;
  for (char c = 'A'; c <= 'Z'; ++c) roots += std::string(1, c) + ":\\" + '\0';
  if (size <= roots.size()) return static_cast<DWORD>(roots.size() + 1);
  std::memcpy(buffer, roots.c_str(), roots.size() + 1);
  return static_cast<DWORD>(roots.size());
}

TEST(ListDriveLetters, TakesTheDrivesWindowsReportsAndReplacesTheOldOnes) {
  Letters letters = {"C", "D", "E"};
  {
    declared::ScopedOverride drives(declared::GetLogicalDriveStringsA, floppy_and_c);
    EXPECT_EQ(installer::list_drive_letters(letters), 2);
    EXPECT_EQ(letters, (Letters{"A", "C"}));
  }
  {
    declared::ScopedOverride drives(declared::GetLogicalDriveStringsA, all_letters);
    EXPECT_EQ(installer::list_drive_letters(letters), 26);
    ASSERT_EQ(letters.size(), 26u);
    EXPECT_EQ(letters.front(), "A");
    EXPECT_EQ(letters.back(), "Z");
  }
}

TEST(DriveType, FixedDisksAndMissingDrives) {
  const struct {
    const char* letter;
    int expected;
  } rows[] = {
      {"C", 2},  // the Scripting Runtime's number for a fixed disk
      {"D", 2},
      {"Q", 0},  // no such drive: GetDrive fails
  };
  for (const auto& row : rows)
    EXPECT_EQ(installer::drive_type(row.letter), row.expected) << row.letter;
}

int co_initialize_calls = 0;
int co_uninitialize_calls = 0;
HRESULT WINAPI counting_no_op_initialize(LPVOID) {
  ++co_initialize_calls;
  return S_OK;
}
void WINAPI counting_no_op_uninitialize() { ++co_uninitialize_calls; }

TEST(DriveType, WithoutCOMTheObjectCannotBeCreatedAndTheResultIsZero) {
  // CoInitialize does nothing here, so this thread has no COM and the object cannot be
  // created; CoUninitialize still ends the call.
  co_initialize_calls = co_uninitialize_calls = 0;
  declared::ScopedOverride init(declared::CoInitialize, counting_no_op_initialize);
  declared::ScopedOverride uninit(declared::CoUninitialize, counting_no_op_uninitialize);
  EXPECT_EQ(installer::drive_type("C"), 0);
  EXPECT_EQ(co_initialize_calls, 1);
  EXPECT_EQ(co_uninitialize_calls, 1);
}

TEST(DriveType, LeavesTheThreadsCOMCountAsItFoundIt) {
  // Initialised once by the caller (as the UI thread is), so the pair inside only raises and
  // lowers the count; afterwards one CoUninitialize ends COM on this thread.
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  EXPECT_EQ(installer::drive_type("C"), 2);
  EXPECT_EQ(installer::drive_type("Q"), 0);
  CoUninitialize();
  platform::ComObject object;
  EXPECT_FALSE(platform::com_create(object, "scripting.FileSystemObject"))
      << "COM is still initialised on this thread";
  EXPECT_FALSE(object);
}

TEST(Com, LateBoundCallsOnTheFileSystemObject) {
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  {
    platform::ComObject file_system;
    ASSERT_TRUE(platform::com_create(file_system, "scripting.FileSystemObject"));
    EXPECT_TRUE(file_system);

    platform::ComObject drive = platform::com_call_object(file_system, "GetDrive", "C:\\");
    ASSERT_TRUE(drive);
    EXPECT_EQ(platform::com_call_number(drive, "DriveType"), 2.0);
    EXPECT_EQ(platform::com_call_number(drive, "NoSuchProperty"), 0.0);

    EXPECT_FALSE(platform::com_call_object(file_system, "GetDrive", "Q:\\"));
    EXPECT_FALSE(platform::com_call_object(file_system, "NoSuchMethod", "C:\\"));
    const platform::ComObject nothing;
    EXPECT_FALSE(platform::com_call_object(nothing, "GetDrive", "C:\\"));
    EXPECT_EQ(platform::com_call_number(nothing, "DriveType"), 0.0);

    platform::com_release(drive);
    EXPECT_FALSE(drive);
    platform::ComObject unknown;
    EXPECT_FALSE(platform::com_create(unknown, "Ground.NoSuchClass"));
    EXPECT_FALSE(unknown);
  }
  CoUninitialize();
}

}  // namespace
