#include "tests/support/system_folders.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

namespace test_support {

std::string shell_folder(int csidl) {
  char path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return "";
  return std::string(path) + "\\";
}

std::string registry_temp_folder() {
  char raw[MAX_PATH] = {};
  DWORD size = sizeof raw;
  if (RegGetValueA(HKEY_CURRENT_USER, "Environment", "TEMP",
                   RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, raw,
                   &size) != ERROR_SUCCESS)
    return "";
  char expanded[MAX_PATH] = {};
  ExpandEnvironmentStringsA(raw, expanded, MAX_PATH);
  return std::string(expanded) + "\\";
}

}  // namespace test_support
