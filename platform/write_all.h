// Writing every byte through a file handle. WriteFile may write less than it was asked
// and still succeed; a caller that takes one call for the whole leaves a short file.
#pragma once

#include <windows.h>

#include "platform/bytes.h"

namespace platform {

// Writes all of `bytes` at the file pointer of `file`, from where they lie (no copy), in
// as many WriteFile calls as it takes. False when a call fails or writes nothing; the bytes
// written until then stay. Nothing to write is true at once.
bool write_all(HANDLE file, ByteView bytes);

}  // namespace platform
