// Paths handed to the wide Windows functions that have no ANSI form (renames and names by
// handle).
#pragma once

#include <windows.h>

#include <string>

#include "platform/bytes.h"

namespace platform {

// The path read in the ANSI code page, as the A functions read it, and made absolute
// (GetFullPathNameW against the current folder); "" for an empty path or when Windows
// cannot convert it.
std::wstring full_wide_path(const Text& path);

// The full path of the file or folder held by `file` (GetFinalPathNameByHandleW): every
// folder link on the way resolved, so it names that entry and no other. The plain drive
// form when it fits within MAX_PATH, the "\\?\" form otherwise; empty when Windows gives
// none.
std::wstring held_file_path(HANDLE file);

}  // namespace platform
