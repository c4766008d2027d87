/*
 * Checks platform::file_exists on entries made in a fresh folder: a file and a folder both count
 * as existing, a missing name and an empty path do not.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "ops_paths.h"

namespace {

using test_support::write_file;

TEST(FileExists, FindsFilesAndFoldersButNotMissingNames) {
  const std::string folder = ops_test::fresh_test_folder();
  write_file(folder + "\\Tarvelo.exe", "MZ");
  ::CreateDirectoryA((folder + "\\淺说明").c_str(), nullptr);
  EXPECT_TRUE(platform::file_exists(folder + "\\Tarvelo.exe"));
  EXPECT_TRUE(platform::file_exists(folder + "\\淺说明"));
  EXPECT_FALSE(platform::file_exists(folder + "\\Nallex.exe"));
  EXPECT_FALSE(platform::file_exists(""));
}

}  // namespace
