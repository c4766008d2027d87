// The machine's logical drives: their letters, and the type of one drive as the Windows
// Scripting Runtime reports it.
#pragma once

#include <vector>

#include "platform/bytes.h"

namespace installer {

using platform::Text;

// The "DriveType" of a fixed disk.
inline constexpr int kFixedDrive = 2;

// Replaces the contents of `array` with one upper-case, one-letter text per logical drive,
// in the order Windows lists them ("C", "D"), and returns their number. When Windows lists
// no drive (GetLogicalDriveStringsA fails) returns 0 and leaves `array` as it was.
int list_drive_letters(std::vector<Text>& array);

// The "DriveType" of the drive `letter` + ":\" through "scripting.FileSystemObject":
// 0 unknown, 1 removable, 2 fixed, 3 network, 4 CD-ROM, 5 RAM disk. 0 when it cannot be
// had (no such drive, the object cannot be created, any failed call). Raises and lowers
// the calling thread's COM count around the query; CoUninitialize is its last call.
int drive_type(const Text& letter);

}  // namespace installer
