// Another program of the user's that swaps a folder while the installer works on it.
#pragma once

#include <windows.h>

#include <string>

namespace logic_test {

// Another program of the user's (C:\test-programs\swap_folder.exe) renames `folder` away
// and puts a new folder under its name; a swap that worked is undone at once. Its exit
// code: kSwapped, kRenameRefused, or 0xDEAD when it could not run.
inline constexpr DWORD kSwapped = 0;
inline constexpr DWORD kRenameRefused = 1;
DWORD swap_by_another_program(const std::string& folder);

}  // namespace logic_test
