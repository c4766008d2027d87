#include "platform/shell.h"

#include <windows.h>
// After windows.h, which it needs.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <optional>
#include <string>
#include <vector>

#include "ops_paths.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/system_folders.h"

namespace {

TEST(SpecialFolder, EachCodeGivesWinesFolderWithOneTrailingBackslash) {
  const struct {
    int code;
    std::string folder;  // with its one trailing separator, as Wine gives it
  } rows[] = {
      {3, test_support::shell_folder(CSIDL_DESKTOPDIRECTORY)},
      {6, test_support::shell_folder(CSIDL_PROGRAMS)},
      {11, test_support::registry_temp_folder()},
  };
  for (const auto& row : rows) {
    ASSERT_FALSE(row.folder.empty()) << row.code << ": Wine reports no such folder";
    EXPECT_EQ(platform::special_folder(row.code), row.folder) << row.code;
    const DWORD attributes = ::GetFileAttributesA(row.folder.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        << row.code << ": " << row.folder;
  }
  EXPECT_EQ(platform::special_folder(4), "");
}

TEST(SpecialFolder, ATemporaryFolderThatCannotBeGivenWholeIsEmpty) {
  const std::string own = ops_test::fresh_test_folder();
  {
    // Longer than MAX_PATH: Windows would give a cut or no path at all.
    test_support::ScopedEnvironment temp;
    ASSERT_TRUE(temp.set_temp(L"D:\\" + std::wstring(300, L'x')));
    EXPECT_EQ(platform::special_folder(platform::kFolderTemporary), "");
  }
  {
    // A name code page 936 cannot hold (Hebrew alef): "?" or a look-alike would name
    // another folder.
    test_support::ScopedEnvironment temp;
    ASSERT_TRUE(temp.set_temp(L"D:\\ops-tests\\temp-\u05d0"));
    EXPECT_EQ(platform::special_folder(platform::kFolderTemporary), "");
  }
  {
    // "淺" (9C 5C) is held by the code page; the folder comes back as it is.
    test_support::ScopedEnvironment temp;
    ASSERT_TRUE(temp.set_temp(L"D:\\ops-tests\\temp-\u6dfa"));
    EXPECT_EQ(platform::special_folder(platform::kFolderTemporary), "D:\\ops-tests\\temp-淺\\");
  }
}

class LaunchProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = ops_test::fresh_test_folder() + "\\Program Files (x86)\\Tarvelo 加速器";
    ::CreateDirectoryA(folder_.substr(0, folder_.rfind('\\')).c_str(), nullptr);
    ::CreateDirectoryA(folder_.c_str(), nullptr);
    program_ = folder_ + "\\Tarvelo Shortcut.exe";
    ASSERT_TRUE(::CopyFileA("C:\\test-programs\\platform_ops_marker.exe", program_.c_str(), FALSE));
    marker_ = folder_ + "\\ran.txt";
  }
  std::string folder_, program_, marker_;
};

// Without an image, Windows takes the program from the command line's quoted first word.
TEST_F(LaunchProcess, AQuotedPathWithBlanksRuns) {
  const std::string line = "\"" + program_ + "\" \"" + marker_ + "\"";
  const platform::unique_process process = platform::launch_program("", line);
  ASSERT_TRUE(process);
  EXPECT_EQ(::WaitForSingleObject(process.get(), 30000), WAIT_OBJECT_0);
  EXPECT_EQ(test_support::read_file(marker_), line);
}

// With the image named, that file is started whatever the command line's first word says:
// nothing is looked for under that word. The process comes back still to be waited for.
TEST_F(LaunchProcess, TheNamedImageStartsWhateverTheCommandLineNames) {
  const std::string line = "\"" + folder_ + "\\Nallex.exe\" \"" + marker_ + "\"";
  const platform::unique_process process = platform::launch_program(program_, line);
  ASSERT_TRUE(process);
  EXPECT_EQ(::WaitForSingleObject(process.get(), 30000), WAIT_OBJECT_0);
  EXPECT_EQ(test_support::read_file(marker_), line);
}

TEST_F(LaunchProcess, AMissingProgramGivesNoProcess) {
  EXPECT_FALSE(platform::launch_program("", "\"" + folder_ + "\\Nallex.exe\""));
  EXPECT_FALSE(platform::launch_program("", ""));
}

}  // namespace
