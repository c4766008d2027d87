// Checking what a file holds against the bytes meant to be there, read back through the
// handle that holds it: a file that was out of our hands for a moment (closed and opened
// again, so that Windows would start it) may have been swapped or rewritten meanwhile.
#pragma once

#include <windows.h>

#include "platform/bytes.h"

namespace platform {

// True when the file held by `file` is exactly `expected`: its size is expected.size() and
// reading from the file pointer gives those bytes. `file` needs read access; its pointer
// is left where the reading ended. False as soon as the size differs, a byte differs or a
// read fails or comes back short.
bool same_bytes(HANDLE file, ByteView expected);

}  // namespace platform
