// Deleting a file through a handle that holds it. A deletion by name follows whatever the
// name stands for by then (another file swapped in, a link to somebody else's file); the
// handle names the one file that was opened.
#pragma once

#include <windows.h>

namespace platform {

// Marks the file held by `file` for deletion (FILE_DISPOSITION_INFO): it goes when the
// last handle to it is closed. `file` must have been opened with DELETE access. True when
// Windows accepted the mark; false otherwise (no DELETE access, a read-only file, a
// running program's image), with the last-error code intact. The handle stays open
// either way.
bool delete_by_handle(HANDLE file);

}  // namespace platform
