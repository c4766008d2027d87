// INI (profile) files, through WritePrivateProfileStringA.
#pragma once

#include "platform/bytes.h"

namespace platform {

// Sets `key` in `section` of `file` (created when missing); every other key stays.
bool write_ini_value(const Text& file, const Text& section, const Text& key, const Text& value);

// Removes `key` from `section` of `file`; every other key stays. True also when the key
// was not there.
bool remove_ini_value(const Text& file, const Text& section, const Text& key);

}  // namespace platform
