#include "folder_swap.h"

#include "tests/support/started_process.h"

namespace logic_test {

DWORD swap_by_another_program(const std::string& folder) {
  const DWORD code = test_support::run("C:\\test-programs\\swap_folder.exe \"" + folder + "\"");
  if (code == kSwapped) {
    RemoveDirectoryA(folder.c_str());
    MoveFileA((folder + "-away").c_str(), folder.c_str());
  }
  return code;
}

}  // namespace logic_test
