// Files and processes for the tests, through the real Windows functions.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/handles.h"
#include "tests/support/started_process.h"

namespace logic_test {

// The file's bytes; nullopt when it cannot be read.
std::optional<std::string> read_file(const std::string& path);
bool write_file(const std::string& path, const std::string& bytes);
bool exists(const std::string& path);
// Creates the folder with every missing folder above it.
void make_folders(const std::string& path);
// Deletes a folder tree (test clean-up; read-only files included).
void remove_tree(const std::string& path);

// Folders as Wine itself reports them, never through the installer's code, each ending in
// "\": the temporary folder that HKCU\Environment TEMP names (expanded), and the shell's
// folder for a CSIDL (SHGetFolderPathA). "" when Wine has none.
std::string registry_temp_folder();
std::string shell_folder(int csidl);

// Processes started by the tests.
using test_support::run;
using test_support::start;
using test_support::Started;

// The count of running processes with this executable name (letter case ignored).
int count_processes(const char* exe_name);

// Another program of the user's (C:\test-programs\swap_folder.exe) renames `folder` away
// and puts a new folder under its name; a swap that worked is undone at once. Its exit
// code: kSwapped, kRenameRefused, or 0xDEAD when it could not run.
inline constexpr DWORD kSwapped = 0;
inline constexpr DWORD kRenameRefused = 1;
DWORD swap_by_another_program(const std::string& folder);

}  // namespace logic_test
