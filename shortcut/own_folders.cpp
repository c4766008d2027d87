#include "shortcut/own_folders.h"

#include <windows.h>
// after windows.h, which it needs
#include <shlobj.h>

namespace shortcut {

namespace {

std::wstring shell_folder(int csidl) {
  wchar_t buffer[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer))) return {};
  return buffer;
}

std::wstring without_trailing_separator(std::wstring path) {
  if (!path.empty() && path.back() == L'\\') path.pop_back();
  return path;
}

}  // namespace

std::wstring own_desktop_folder() {
  return without_trailing_separator(shell_folder(CSIDL_DESKTOPDIRECTORY));
}

std::wstring own_programs_folder() {
  return without_trailing_separator(shell_folder(CSIDL_PROGRAMS));
}

bool is_same_folder(const std::wstring& path, const std::wstring& own) {
  const std::wstring a = without_trailing_separator(path);
  const std::wstring b = without_trailing_separator(own);
  if (a.empty() || b.empty()) return false;
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace shortcut
