// The system's list of running processes, walked with the real toolhelp functions (never
// through the program's own declared ones, which a test may have overridden).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace test_support {

// The ids of the running processes with this executable name (letter case ignored), in
// the list's order; none when the list cannot be taken.
std::vector<DWORD> process_ids(const std::string& exe_name);

// How many processes process_ids finds.
int count_processes(const std::string& exe_name);

// Ends every process with this executable name (exit code 99) and waits up to 5 s for
// each to be gone: a test's clean-up of what a case may have left running.
void end_processes(const std::string& exe_name);

}  // namespace test_support
