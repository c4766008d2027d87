#include "platform/ini.h"

#include <windows.h>

namespace platform {

bool write_ini_value(const Text& file, const Text& section, const Text& key, const Text& value) {
  return ::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) !=
         FALSE;
}

bool remove_ini_value(const Text& file, const Text& section, const Text& key) {
  // A null value tells Windows to delete the key.
  return ::WritePrivateProfileStringA(section.c_str(), key.c_str(), nullptr, file.c_str()) != FALSE;
}

}  // namespace platform
