// Folders of the platform-operation tests on the sandbox's D: drive.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/files.h"

namespace ops_test {

inline bool exists(const std::string& path) {
  return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// D:\ops-tests\<test name>, empty and ready.
inline std::string fresh_test_folder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string folder =
      std::string("D:\\ops-tests\\") + info->test_suite_name() + "." + info->name();
  for (char& c : folder) {
    if (c == '/') c = '-';
  }
  platform::remove_directory_tree(folder);
  ::CreateDirectoryA("D:\\ops-tests", nullptr);
  ::CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

}  // namespace ops_test
