// Registry values, as the run time writes them.
#pragma once

#include "platform/bytes.h"

namespace platform {

// The run time's numbering of the registry roots.
enum class RegistryRoot : int {
  ClassesRoot = 1,
  CurrentConfig = 2,
  CurrentUser = 3,
  LocalMachine = 4,
  Users = 5,
};

// `path` is the key path + "\" + the value name. It is split at its last "\", walking the
// text as GBK (a byte of 0x80 or above takes the next byte with it, so a trail byte is
// never taken for "\"). The key is opened with KEY_WRITE or, when that fails, created
// (RegCreateKeyA) with every missing key above it, and closed after the value. A text
// becomes REG_SZ (its bytes and one NUL), a byte set REG_BINARY with exactly its bytes.
// No registry-view flag is passed. True when the value was written.
bool write_registry_value(RegistryRoot root, const Text& path, const Text& value);
bool write_registry_value(RegistryRoot root, const Text& path, ByteView value);

}  // namespace platform
