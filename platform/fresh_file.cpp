#include "platform/fresh_file.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/delete_by_handle.h"
#include "platform/fresh_name.h"
#include "platform/wide_path.h"
#include "platform/write_all.h"

namespace platform {

namespace {

// The long form ("\\?\") of a full path, so that a fresh name beside it exists even where
// the final name just fits within MAX_PATH and the suffix would not.
std::wstring long_form(const std::wstring& full_path) {
  if (full_path.rfind(L"\\\\?\\", 0) == 0) return full_path;
  if (full_path.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full_path.substr(2);
  return L"\\\\?\\" + full_path;
}

// Renames the held file to `target`, replacing what bears that name: the entry itself,
// be it a file or a link, as a rename never follows the name it replaces.
bool rename_held_over(HANDLE file, const std::wstring& target) {
  const std::size_t name_bytes = target.size() * sizeof(wchar_t);
  std::vector<std::uint8_t> buffer(sizeof(FILE_RENAME_INFO) + name_bytes, 0);
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = TRUE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(name_bytes);
  std::memcpy(info->FileName, target.data(), name_bytes);
  return ::SetFileInformationByHandle(file, FileRenameInfo, info,
                                      static_cast<DWORD>(buffer.size())) != FALSE;
}

}  // namespace

unique_file create_fresh_file_beside(const Text& path) {
  if (path.empty()) return {};
  const std::wstring full = full_wide_path(path);
  if (full.empty()) return {};
  return create_file_under_fresh_name(long_form(full), GENERIC_READ | GENERIC_WRITE | DELETE,
                                      FILE_SHARE_READ)
      .file;
}

bool rename_held_file(HANDLE file, const Text& path) {
  if (path.empty()) return false;
  const std::wstring target = full_wide_path(path);
  return !target.empty() && rename_held_over(file, target);
}

unique_file write_fresh_file(const Text& path, ByteView bytes) {
  unique_file file = create_fresh_file_beside(path);
  if (!file) return {};
  LARGE_INTEGER start{};
  if (!write_all(file.get(), bytes) || !rename_held_file(file.get(), path) ||
      !::SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN)) {
    remove_held_file(file);
    return {};
  }
  return file;
}

bool remove_held_file(unique_file& file) {
  if (!file) return false;
  const bool accepted = delete_by_handle(file.get());
  file.reset();
  return accepted;
}

}  // namespace platform
