// The ZIP unit: unpacks a .zip archive into a folder and reports its progress.
#pragma once

#include <functional>

#include "platform/bytes.h"

namespace platform {

// The unit's event 1: the percentage done. Run synchronously on the thread that called
// zip_extract, with the archive still open (shared for reading only).
struct ZipUnit {
  std::function<void(int percent)> on_progress;
};

// Unpacks `archive` into `folder`:
//  -1 when `folder` is "" or the archive does not exist;
//   0 when the folder (with its parents) cannot be created, when the archive cannot be
//     opened or is no ZIP archive (it must begin with 50 4B 03 04), and when an entry
//     cannot be written: a file that cannot be opened for writing, a name that would land
//     outside `folder` ("..", an absolute path, a drive letter, a UNC name, with / or \),
//     or a CRC that does not match (the damaged copy is removed again). The entries
//     before it stay written; no event follows;
//   1 when every entry was unpacked.
// Entries go in directory order; folders are created, files written with CREATE_ALWAYS.
// After each entry event 1 carries trunc(k / n * 100) (k the 0-based position, n the
// count); after the last one it carries 100, before the call returns 1. A failure before
// the entries are counted raises at most one event, carrying 0; an archive without
// entries ends with one event carrying 0 and the result 1.
int zip_extract(const ZipUnit& unit, const Text& archive, const Text& folder);

}  // namespace platform
