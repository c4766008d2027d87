#include "platform/shell.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ops_paths.h"

namespace {

TEST(SpecialFolder, EachKnownCodeGivesAnExistingFolderEndingInABackslash) {
  for (int code :
       {platform::kFolderDesktop, platform::kFolderPrograms, platform::kFolderTemporary}) {
    const std::string folder = platform::special_folder(code);
    ASSERT_FALSE(folder.empty()) << code;
    EXPECT_EQ(folder.back(), '\\') << code << ": " << folder;
    EXPECT_NE(folder.substr(0, folder.size() - 1).back(), '\\') << code << ": " << folder;
    const DWORD attributes = ::GetFileAttributesA(folder.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        << code << ": " << folder;
  }
  EXPECT_EQ(platform::special_folder(4), "");
}

class LaunchProgram : public ::testing::Test {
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

TEST_F(LaunchProgram, AQuotedPathWithBlanksRuns) {
  const std::string line = "\"" + program_ + "\" \"" + marker_ + "\"";
  EXPECT_TRUE(platform::launch_program(line, true));
  EXPECT_EQ(ops_test::read_file(marker_), line);
}

TEST_F(LaunchProgram, WithoutWaitingItReturnsAndTheProgramStillRuns) {
  EXPECT_TRUE(platform::launch_program("\"" + program_ + "\" \"" + marker_ + "\"", false));
  for (int i = 0; i < 100 && !ops_test::exists(marker_); ++i) ::Sleep(50);
  EXPECT_TRUE(ops_test::exists(marker_));
}

TEST_F(LaunchProgram, AMissingProgramGivesFalse) {
  EXPECT_FALSE(platform::launch_program("\"" + folder_ + "\\Nallex.exe\"", false));
  EXPECT_FALSE(platform::launch_program("", false));
}

}  // namespace
