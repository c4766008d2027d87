#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ops_paths.h"
#include "platform/files.h"
#include "platform/handles.h"

namespace {

using test_support::exists;
using test_support::write_file;

void make_tree(const std::string& top) {
  for (const char* folder : {"", "\\bin", "\\bin\\plugins", "\\bin\\plugins\\深层", "\\logs"}) {
    ::CreateDirectoryA((top + folder).c_str(), nullptr);
  }
  for (const char* file : {"\\Tarvelo.exe", "\\bin\\a.dll", "\\bin\\plugins\\b.dll",
                           "\\bin\\plugins\\深层\\c.dat", "\\logs\\run.log"}) {
    write_file(top + file, "content");
  }
}

TEST(RemoveDirectoryTree, DeletesNestedFoldersAndTheirFiles) {
  const std::string top = ops_test::fresh_test_folder() + "\\Tarvelo加速器";
  make_tree(top);
  EXPECT_TRUE(platform::remove_directory_tree(top));
  EXPECT_FALSE(exists(top));
}

TEST(RemoveDirectoryTree, SkipsLeadingBlanksAndIgnoresTrailingSeparators) {
  const std::string folder = ops_test::fresh_test_folder();
  make_tree(folder + "\\one");
  make_tree(folder + "\\two");
  EXPECT_TRUE(platform::remove_directory_tree("   " + folder + "\\one"));
  EXPECT_TRUE(platform::remove_directory_tree(folder + "\\two\\"));
  EXPECT_FALSE(exists(folder + "\\one"));
  EXPECT_FALSE(exists(folder + "\\two"));
  EXPECT_TRUE(platform::remove_directory_tree(folder + "\\never-there"));
}

TEST(RemoveDirectoryTree, WhatCannotBeDeletedStaysWithTheFoldersAboveIt) {
  const std::string top = ops_test::fresh_test_folder() + "\\Tarvelo";
  make_tree(top);
  const std::string read_only = top + "\\bin\\plugins\\深层\\c.dat";
  ASSERT_TRUE(::SetFileAttributesA(read_only.c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string in_use = top + "\\logs\\run.log";
  platform::unique_file held(::CreateFileA(in_use.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held);

  EXPECT_FALSE(platform::remove_directory_tree(top));
  EXPECT_TRUE(exists(read_only));
  EXPECT_TRUE(exists(in_use));
  EXPECT_FALSE(exists(top + "\\Tarvelo.exe"));
  EXPECT_FALSE(exists(top + "\\bin\\a.dll"));
  EXPECT_FALSE(exists(top + "\\bin\\plugins\\b.dll"));

  held.reset();
  ::SetFileAttributesA(read_only.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(platform::remove_directory_tree(top));
}

TEST(RemoveDirectoryTree, RefusesTheEmptyTextAndBareDrives) {
  const std::string folder = ops_test::fresh_test_folder();
  const std::string sentinel = folder + "\\sentinel.txt";
  write_file(sentinel, "the drive stays");
  for (const char* path : {"", "   ", "D:", "D:\\", "d:/", "  D:\\", "D:\\\\", "\\"}) {
    EXPECT_FALSE(platform::remove_directory_tree(path)) << "[" << path << "]";
    EXPECT_TRUE(exists(sentinel)) << "[" << path << "]";
  }
}

}  // namespace
