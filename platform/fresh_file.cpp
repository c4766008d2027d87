#include "platform/fresh_file.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/wide_path.h"

namespace platform {

namespace {

// A name nobody else is likely to have taken; should one exist, CREATE_NEW refuses it and
// we take the next. Kept short so that it stays within MAX_PATH wherever the name does.
Text fresh_name_beside(const Text& path, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  const unsigned mix = (::GetCurrentProcessId() << 16) ^ ::GetTickCount() ^
                       (counter.fetch_add(1) * 0x9E3779B9u) ^ attempt;
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "~%08x", mix);
  return path + suffix;
}

bool write_all(HANDLE file, ByteView bytes) {
  const std::uint8_t* next = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    DWORD written = 0;
    const DWORD ask = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
    if (!::WriteFile(file, next, ask, &written, nullptr) || written == 0) return false;
    next += written;
    left -= written;
  }
  return true;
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
  for (unsigned attempt = 0; attempt < 16; ++attempt) {
    unique_file file(::CreateFileA(fresh_name_beside(path, attempt).c_str(),
                                   GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return file;
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  return {};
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
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  const bool accepted = ::SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition,
                                                     sizeof disposition) != FALSE;
  file.reset();
  return accepted;
}

}  // namespace platform
