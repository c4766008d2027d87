// A folder of the running test's own, so that no case sees what another left.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/files.h"

namespace test_support {

// `base`\<suite>.<test> ("/" of a parameterised name as "-"), emptied and created, with
// `base` created when missing; `base` is a folder of one drive, "D:\ops-tests" say.
inline std::string fresh_test_folder(const std::string& base) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string folder = base + "\\" + info->test_suite_name() + "." + info->name();
  for (char& c : folder) {
    if (c == '/') c = '-';
  }
  remove_tree(folder);
  make_folders(base);
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

}  // namespace test_support
