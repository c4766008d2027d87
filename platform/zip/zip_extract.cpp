#include "platform/zip/zip_extract.h"

#include <unzip.h>
#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/files.h"
#include "platform/fresh_file.h"
#include "platform/gbk_path.h"
#include "platform/handles.h"
#include "platform/plain_folder.h"
#include "platform/write_all.h"
#include "platform/zip/archive_stream.h"
#include "platform/zip/entry_names.h"

namespace platform {

namespace {

// Large enough that the unpack costs little more than inflating and writing the bytes,
// small enough to stay out of the way of the program's memory.
constexpr std::size_t kWriteBufferSize = 256 * 1024;

struct CloseArchive {
  void operator()(unzFile archive) const { unzClose(archive); }
};
using unique_unzfile = std::unique_ptr<std::remove_pointer_t<unzFile>, CloseArchive>;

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

// The target folder without the separators at its end; "X:\" and a lone separator stay.
Text without_trailing_separators(const Text& path) {
  const bool drive_root = path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
  return Text(gbk::without_trailing_separators(path, drive_root ? 3 : 1));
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

// Copies the current entry's data into `file`; false on a read or write error, and when
// the data does not match the entry's CRC.
bool copy_entry_data(unzFile archive, HANDLE file, std::vector<std::uint8_t>& buffer) {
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
    if (!write_all(file, ByteView(buffer.data(), static_cast<std::size_t>(got)))) {
      ok = false;
      break;
    }
  }
  // Closing is where minizip compares the CRC of all that was read.
  const int closed = unzCloseCurrentFile(archive);
  return ok && closed == UNZ_OK;
}

// The folders the unpack writes into, each held from its first use to the end of the
// unpack: a plain folder (never a link), which no other program can rename or delete and
// so swap for a link while entries are written.
class HeldFolders {
 public:
  // The target folder itself; false when it is no plain folder.
  bool hold_base(const Text& base) { return hold(base); }

  // Every folder from below the target folder down to `path`, made where missing; false
  // when one of them is not a plain folder (a link planted where an entry's folder goes).
  bool hold_down_to(const Text& base, const Text& path) {
    for (const std::size_t separator : gbk::separator_positions(path, true)) {
      if (separator <= base.size()) continue;
      if (!hold(path.substr(0, separator))) return false;
    }
    return hold(path);
  }

 private:
  bool hold(const Text& path) {
    if (held_.count(path) != 0) return true;
    unique_file folder = make_and_hold_plain_folder(path);
    if (!folder) return false;
    held_.emplace(path, std::move(folder));
    return true;
  }

  std::map<Text, unique_file> held_;
};

// Writes the current entry below `folder`; false when it cannot or must not be written.
// A file is written under a fresh name of its own beside its final one and then renamed
// over it: nothing that lay there is opened, so a link in its place is replaced, never
// written through.
bool unpack_entry(unzFile archive, const Text& folder, HeldFolders& folders,
                  std::vector<std::uint8_t>& buffer) {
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
  if (place->is_folder) return folders.hold_down_to(folder, target);

  const std::size_t last = gbk::last_backslash(target);
  if (last > folder.size() && !folders.hold_down_to(folder, target.substr(0, last))) return false;
  unique_file file = create_fresh_file_beside(target);
  if (!file) return false;
  if (!copy_entry_data(archive, file.get(), buffer) || !rename_held_file(file.get(), target)) {
    // What would lie there is not the entry: a damaged or cut-off copy helps no one.
    remove_held_file(file);
    return false;
  }
  return true;
}

}  // namespace

int zip_extract(const ZipUnit& unit, HANDLE archive, const Text& folder) {
  auto report = [&unit](int percent) {
    if (unit.on_progress) unit.on_progress(percent);
  };

  if (folder.empty() || archive == INVALID_HANDLE_VALUE || archive == nullptr) return -1;
  const Text base = without_trailing_separators(folder);
  if (!create_folder_with_parents(base)) return 0;
  HeldFolders folders;
  if (!folders.hold_base(base)) return 0;

  LARGE_INTEGER start{};
  if (!::SetFilePointerEx(archive, start, nullptr, FILE_BEGIN) ||
      !begins_with_local_header(archive)) {
    return 0;
  }
  zip::ArchiveStream stream(archive);
  zlib_filefunc64_def functions = stream.functions();
  unique_unzfile zip(unzOpen2_64("", &functions));
  if (!zip) return 0;
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK) return 0;
  const ZPOS64_T count = global.number_entry;
  if (count == 0) {
    report(0);
    return 1;
  }

  std::vector<std::uint8_t> buffer(kWriteBufferSize);
  int step = unzGoToFirstFile(zip.get());
  for (ZPOS64_T k = 0; k < count; ++k) {
    // A stop raises no further event: 100 would tell the installer that all is written.
    if (step != UNZ_OK || !unpack_entry(zip.get(), base, folders, buffer)) return 0;
    report(static_cast<int>(k * 100 / count));
    if (k + 1 < count) step = unzGoToNextFile(zip.get());
  }
  report(100);
  return 1;
}

}  // namespace platform
