#include "platform/wide_path.h"

#include <windows.h>

#include <string_view>

#include "platform/code_page.h"

namespace platform {

std::wstring full_wide_path(const Text& path) {
  const std::wstring wide = widen(path, CP_ACP);
  if (wide.empty()) return {};
  const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return {};
  std::wstring full(needed, L'\0');
  const DWORD got = ::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
  if (got == 0 || got >= needed) return {};
  full.resize(got);
  return full;
}

std::wstring held_file_path(HANDLE file) {
  const DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
  const DWORD needed = GetFinalPathNameByHandleW(file, nullptr, 0, flags);
  if (needed == 0) return {};
  std::wstring path(needed, L'\0');
  const DWORD got = GetFinalPathNameByHandleW(file, path.data(), needed, flags);
  if (got == 0 || got >= needed) return {};
  path.resize(got);
  // "\\?\C:\..." names the same file as "C:\..."; the short form is the one every start
  // path understands, as long as it stays within MAX_PATH.
  constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
  if (path.starts_with(kLongPrefix) && path.size() - kLongPrefix.size() < MAX_PATH &&
      path.size() >= kLongPrefix.size() + 3 && path[kLongPrefix.size() + 1] == L':' &&
      path[kLongPrefix.size() + 2] == L'\\') {
    path.erase(0, kLongPrefix.size());
  }
  return path;
}

}  // namespace platform
