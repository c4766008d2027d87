// Folders of the platform-operation tests on the sandbox's D: drive (files and folders
// themselves: tests/support/files.h).
#pragma once

#include <string>

#include "tests/support/files.h"
#include "tests/support/test_folder.h"

namespace ops_test {

// D:\ops-tests\<test name>, empty and ready.
inline std::string fresh_test_folder() { return test_support::fresh_test_folder("D:\\ops-tests"); }

}  // namespace ops_test
