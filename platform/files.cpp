#include "platform/files.h"

#include <windows.h>

#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/delete_by_handle.h"
#include "platform/gbk_path.h"
#include "platform/handles.h"
#include "platform/plain_folder.h"
#include "platform/wide_path.h"

namespace platform {

bool file_exists(const Text& path) {
  WIN32_FIND_DATAA found;
  unique_find find(::FindFirstFileA(path.c_str(), &found));
  return static_cast<bool>(find);
}

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Length of the part of the path that names its root: "X:\" (3), "X:" (2), "\" (1),
// "\\server\share\" (up to and with the separator after the share), or 0 when relative.
std::size_t root_length(std::string_view path) {
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
    return path.size() >= 3 && is_separator(path[2]) ? 3 : 2;
  }
  if (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1])) {
    const auto seps = gbk::separator_positions(path, true);
    // Separators 0 and 1 open the name, the third ends the server, the fourth the share.
    return seps.size() >= 4 ? seps[3] + 1 : path.size();
  }
  return !path.empty() && is_separator(path[0]) ? 1 : 0;
}

// Opens a folder able to list it and without delete sharing: while we hold it, nobody can
// rename or remove the folder and put a link in its place. `link_flag` is
// FILE_FLAG_OPEN_REPARSE_POINT to open a link as the link, or 0 to follow it.
unique_file open_folder_undeletable(const Text& path, DWORD link_flag) {
  return unique_file(::CreateFileA(path.c_str(),
                                   FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS | link_flag, nullptr));
}

// The folder entry itself (a link is opened as the link, never followed).
unique_file hold_folder(const Text& path) {
  return open_folder_undeletable(path, FILE_FLAG_OPEN_REPARSE_POINT);
}

// A folder we hold that is neither a junction, nor a symbolic link, nor a mount point.
// Asked both of the handle and of the name, as not every file system answers both alike.
bool holds_plain_folder(HANDLE held, const Text& path) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(held, &info)) return false;
  return is_plain_folder_attributes(info.dwFileAttributes) && is_plain_folder(path);
}

// True when the handle, opened at `path` without following links, is the entry of that
// name itself. Windows says so by the reparse attribute. Wine opens a link to a file as its
// target and shows no attribute; there the name the handle knows itself by gives it away.
bool is_entry_itself(HANDLE held, const Text& path) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(held, &info)) return false;
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return false;
  const std::wstring own = held_file_path(held);
  const std::wstring expected = full_wide_path(path);
  return !own.empty() && !expected.empty() &&
         ::CompareStringOrdinal(own.data(), static_cast<int>(own.size()), expected.data(),
                                static_cast<int>(expected.size()), TRUE) == CSTR_EQUAL;
}

// Deletes a file through its own handle, so that a link in its place is never followed.
void remove_file_itself(const Text& path) {
  unique_file file(::CreateFileA(path.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file || !is_entry_itself(file.get(), path)) return;
  delete_by_handle(file.get());
}

void remove_held_folder(const Text& path, unique_file held);

void remove_contents(const Text& folder) {
  WIN32_FIND_DATAA found;
  unique_find find(::FindFirstFileA((folder + "\\*").c_str(), &found));
  if (!find) return;
  do {
    const std::string_view name = found.cFileName;
    if (name == "." || name == "..") continue;
    const Text child = folder + "\\" + found.cFileName;
    const DWORD attributes = found.dwFileAttributes;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      // A link stays, and with it the folders above it: not every system removes a link
      // as a link (Wine's RemoveDirectoryA takes the empty folder that it points to).
      continue;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      unique_file held = hold_folder(child);
      // One that became a link since the listing stays like any other link.
      if (held && holds_plain_folder(held.get(), child)) remove_held_folder(child, std::move(held));
    } else {
      remove_file_itself(child);
    }
  } while (::FindNextFileA(find.get(), &found));
}

void remove_held_folder(const Text& path, unique_file held) {
  remove_contents(path);
  held.reset();  // our own handle would refuse the deletion
  ::RemoveDirectoryA(path.c_str());
}

}  // namespace

unique_file hold_plain_folder(const Text& path) {
  unique_file held = hold_folder(path);
  if (!held || !holds_plain_folder(held.get(), path)) return {};
  return held;
}

unique_file hold_folder_through_links(const Text& path) {
  unique_file held = open_folder_undeletable(path, 0);
  BY_HANDLE_FILE_INFORMATION info{};
  // Backup semantics open a file as readily as a folder.
  if (!held || !::GetFileInformationByHandle(held.get(), &info) ||
      !is_folder_attributes(info.dwFileAttributes)) {
    return {};
  }
  return held;
}

std::optional<FileIdentity> file_identity(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file, &info)) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

unique_file make_and_hold_plain_folder(const Text& path) {
  ::CreateDirectoryA(path.c_str(), nullptr);
  return hold_plain_folder(path);
}

bool remove_directory_tree(const Text& given) {
  const std::size_t start = given.find_first_not_of(' ');
  if (start == Text::npos) return false;
  Text path = given.substr(start);

  const std::size_t root = root_length(path);
  path = gbk::without_trailing_separators(path, root);
  if (path.size() <= root) return false;  // a bare drive, a root, a share

  if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return true;

  // Every folder above the path, and the path itself, must be a plain folder, held until
  // the end so that none of them can be swapped for a link while the tree goes.
  std::vector<unique_file> held_above;
  for (const std::size_t separator : gbk::separator_positions(path, true)) {
    if (separator < root || separator == 0) continue;
    const Text above = path.substr(0, separator);
    if (above.size() <= root) continue;
    unique_file held = hold_folder(above);
    if (!held || !holds_plain_folder(held.get(), above)) return false;
    held_above.push_back(std::move(held));
  }
  unique_file self = hold_folder(path);
  if (!self || !holds_plain_folder(self.get(), path)) return false;

  remove_held_folder(path, std::move(self));
  return ::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

}  // namespace platform
