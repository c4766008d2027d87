// The ZIP unit: unpacks a .zip archive into a folder and reports its progress.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/bytes.h"

namespace platform {

// The unit's event 1: the percentage done. Run synchronously on the thread that called
// zip_extract, with the archive still open (shared for reading only).
struct ZipUnit {
  std::function<void(int percent)> on_progress;
};

// Unpacks the archive read through `archive` (from its start; the handle stays open and
// its file pointer moved) into `folder`:
//  -1 when `folder` is "" or the handle is empty;
//   0 when the folder (with its parents) cannot be created or is no plain folder (a link,
//     a junction), when the archive is no ZIP archive (it must begin with 50 4B 03 04), and
//     when an entry cannot be written: a file whose name cannot be replaced (a running
//     program, a file held open, a folder of that name), a folder on the entry's way that
//     is a link, a name that would land outside `folder` ("..", an absolute path, a drive
//     letter, a UNC name, with / or \) or on a device (NUL, CON, COM1 ...), or a CRC that
//     does not match. The entries before it stay written; no event follows;
//   1 when every entry was unpacked.
// Entries go in directory order; folders are created. A file is written under a fresh name
// of its own beside its final one and renamed over it: an existing file of that name is
// replaced, a link of that name is replaced itself and what it points to stays untouched.
// Every folder written into is held (no other program can rename or delete it) until the
// call returns. After each entry event 1 carries trunc(k / n * 100) (k the 0-based
// position, n the count); after the last one it carries 100, before the call returns 1.
// A failure before the entries are counted raises at most one event, carrying 0; an
// archive without entries ends with one event carrying 0 and the result 1.
int zip_extract(const ZipUnit& unit, HANDLE archive, const Text& folder);

}  // namespace platform
