// Paths handed to the wide Windows functions that have no ANSI form (renames and names by
// handle).
#pragma once

#include <string>

#include "platform/bytes.h"

namespace platform {

// The path read in the ANSI code page, as the A functions read it, and made absolute
// (GetFullPathNameW against the current folder); "" for an empty path or when Windows
// cannot convert it.
std::wstring full_wide_path(const Text& path);

}  // namespace platform
