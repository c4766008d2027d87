#include <unzip.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gbk_path.h"
#include "platform/handles.h"
#include "platform/zip/archive_stream.h"
#include "platform/zip/entry_names.h"
#include "platform/zip/zip_unit.h"

namespace platform {

namespace {

// Large enough that the unpack costs little more than inflating and writing the bytes,
// small enough to stay out of the way of the program's memory.
constexpr std::size_t kWriteBufferSize = 256 * 1024;

struct CloseArchive {
  void operator()(unzFile archive) const { unzClose(archive); }
};
using unique_unzfile = std::unique_ptr<std::remove_pointer_t<unzFile>, CloseArchive>;

bool is_folder(const Text& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Creates the folder and every missing one above it; true when it is there afterwards.
bool create_folder_with_parents(const Text& path) {
  if (is_folder(path)) return true;
  for (const std::size_t separator : gbk::separator_positions(path, true)) {
    if (separator == 0) continue;
    const Text above = path.substr(0, separator);
    if (above.back() == ':' || is_folder(above)) continue;
    ::CreateDirectoryA(above.c_str(), nullptr);
  }
  ::CreateDirectoryA(path.c_str(), nullptr);
  return is_folder(path);
}

Text without_trailing_separators(Text path) {
  for (;;) {
    const auto separators = gbk::separator_positions(path, true);
    if (separators.empty() || separators.back() != path.size() - 1 || path.size() <= 1) break;
    if (path.size() == 3 && path[1] == ':') break;  // keep "X:\"
    path.pop_back();
  }
  return path;
}

bool begins_with_local_header(HANDLE archive) {
  static constexpr std::uint8_t kSignature[4] = {0x50, 0x4B, 0x03, 0x04};
  std::uint8_t head[4] = {};
  DWORD got = 0;
  if (!::ReadFile(archive, head, sizeof(head), &got, nullptr) || got != sizeof(head)) {
    return false;
  }
  for (std::size_t i = 0; i < sizeof(head); ++i) {
    if (head[i] != kSignature[i]) return false;
  }
  return true;
}

bool write_all(HANDLE file, const char* bytes, std::size_t count) {
  while (count > 0) {
    DWORD written = 0;
    if (!::WriteFile(file, bytes, static_cast<DWORD>(count), &written, nullptr) || written == 0) {
      return false;
    }
    bytes += written;
    count -= written;
  }
  return true;
}

// Copies the current entry's data into `file`; false on a read or write error, and when
// the data does not match the entry's CRC.
bool copy_entry_data(unzFile archive, HANDLE file, std::vector<char>& buffer) {
  if (unzOpenCurrentFile(archive) != UNZ_OK) return false;
  bool ok = true;
  for (;;) {
    const int got =
        unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (got < 0) {
      ok = false;
      break;
    }
    if (got == 0) break;
    if (!write_all(file, buffer.data(), static_cast<std::size_t>(got))) {
      ok = false;
      break;
    }
  }
  // Closing is where minizip compares the CRC of all that was read.
  const int closed = unzCloseCurrentFile(archive);
  return ok && closed == UNZ_OK;
}

// Writes the current entry below `folder`; false when it cannot or must not be written.
bool unpack_entry(unzFile archive, const Text& folder, std::vector<char>& buffer) {
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    return false;
  }
  std::vector<char> name(info.size_filename + 1, '\0');
  if (unzGetCurrentFileInfo64(archive, &info, name.data(), static_cast<uLong>(name.size()), nullptr,
                              0, nullptr, 0) != UNZ_OK) {
    return false;
  }
  const auto place = zip::entry_place(std::string_view(name.data(), info.size_filename));
  if (!place) return false;

  const Text target = folder + "\\" + place->relative_path;
  if (place->is_folder) return create_folder_with_parents(target);

  const std::size_t last = gbk::last_backslash(target);
  if (!create_folder_with_parents(target.substr(0, last))) return false;
  unique_file file(::CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  if (!copy_entry_data(archive, file.get(), buffer)) {
    // What lies there now is not the entry: a damaged or cut-off copy helps no one.
    file.reset();
    ::DeleteFileA(target.c_str());
    return false;
  }
  return true;
}

}  // namespace

int zip_extract(const ZipUnit& unit, const Text& archive, const Text& folder) {
  auto report = [&unit](int percent) {
    if (unit.on_progress) unit.on_progress(percent);
  };

  if (folder.empty() || archive.empty()) return -1;
  const DWORD attributes = ::GetFileAttributesA(archive.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return -1;
  }
  const Text base = without_trailing_separators(folder);
  if (!create_folder_with_parents(base)) return 0;

  // One handle, shared for reading only, from here until the call returns: nobody can
  // delete or rewrite the archive while its entries are written or while an event runs.
  unique_file held(::CreateFileA(archive.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!held || !begins_with_local_header(held.get())) return 0;

  zip::ArchiveStream stream(held.get());
  zlib_filefunc64_def functions = stream.functions();
  unique_unzfile zip(unzOpen2_64(archive.c_str(), &functions));
  if (!zip) return 0;
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK) return 0;
  const ZPOS64_T count = global.number_entry;
  if (count == 0) {
    report(0);
    return 1;
  }

  std::vector<char> buffer(kWriteBufferSize);
  int step = unzGoToFirstFile(zip.get());
  for (ZPOS64_T k = 0; k < count; ++k) {
    // A stop raises no further event: 100 would tell the installer that all is written.
    if (step != UNZ_OK || !unpack_entry(zip.get(), base, buffer)) return 0;
    report(static_cast<int>(k * 100 / count));
    if (k + 1 < count) step = unzGoToNextFile(zip.get());
  }
  report(100);
  return 1;
}

}  // namespace platform
