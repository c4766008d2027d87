// Folders as Wine itself reports them, never through the program's own code, so that a
// test can hold the program's answer against them.
#pragma once

#include <string>

namespace test_support {

// The shell's folder for a CSIDL (SHGetFolderPathA), ending in "\"; "" when Wine has none.
std::string shell_folder(int csidl);

// The temporary folder that HKCU\Environment TEMP names (expanded), ending in "\"; "" when
// there is no such value.
std::string registry_temp_folder();

}  // namespace test_support
