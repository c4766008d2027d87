#include "platform/fresh_file.h"

#include <windows.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "platform/wide_path.h"

namespace platform {

namespace {

// A name nobody else is likely to have taken; should one exist, CREATE_NEW refuses it and
// we take the next. The name is made in its long form ("\\?\"), so that it exists even
// where the final name just fits within MAX_PATH and the suffix would not.
std::wstring fresh_name_beside(const std::wstring& full_path, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  const unsigned mix = (::GetCurrentProcessId() << 16) ^ ::GetTickCount() ^
                       (counter.fetch_add(1) * 0x9E3779B9u) ^ attempt;
  // "~" and eight hex digits, spelled out here: printf's machinery is larger than the rest.
  std::wstring suffix = L"~";
  for (int shift = 28; shift >= 0; shift -= 4) suffix += L"0123456789abcdef"[(mix >> shift) & 0xF];
  std::wstring long_form;
  if (full_path.rfind(L"\\\\?\\", 0) == 0) {
    long_form = full_path;
  } else if (full_path.rfind(L"\\\\", 0) == 0) {
    long_form = L"\\\\?\\UNC\\" + full_path.substr(2);
  } else {
    long_form = L"\\\\?\\" + full_path;
  }
  return long_form + suffix;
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
  const std::wstring full = full_wide_path(path);
  if (full.empty()) return {};
  for (unsigned attempt = 0; attempt < 16; ++attempt) {
    unique_file file(::CreateFileW(fresh_name_beside(full, attempt).c_str(),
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
