// Files and folders, as the run time offers them. Paths are texts in code page 936 and
// reach Windows through its ANSI functions.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "platform/bytes.h"
#include "platform/handles.h"

namespace platform {

// True when FindFirstFileA finds the path; a folder counts as well.
bool file_exists(const Text& path);

// The folder entry at `path` itself, opened without following a link and held so that no
// other program can rename or delete it (and so put a link in its place) until the handle
// is closed. Empty when nothing is there, or when what is there is a file or no plain
// folder (a junction, a symbolic link, a mount point).
unique_file hold_plain_folder(const Text& path);

// The folder that `path` leads to, every link on the way and at the path itself followed
// (links someone chose to have there), opened and held like hold_plain_folder's: no other
// program can rename or delete that folder until the handle is closed. A link in the way
// can still be changed; file_identity tells whether the name still leads to the held
// folder. Empty when the path leads to nothing or to a file.
unique_file hold_folder_through_links(const Text& path);

// Which file or folder a handle is open on: its volume's serial number and its index on
// that volume, as GetFileInformationByHandle gives them. Two equal identities are one and
// the same file or folder, whatever names led to it.
struct FileIdentity {
  std::uint32_t volume_serial = 0;
  std::uint64_t index = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of what `file` is open on; nullopt when Windows cannot tell (the last-error
// code is GetFileInformationByHandle's).
std::optional<FileIdentity> file_identity(HANDLE file);

// Creates the folder at `path` where nothing bears the name (CreateDirectoryA; its parent
// must be there, and an entry already there stays as it is), then holds it as
// hold_plain_folder does. Empty under the same conditions: a file, a link or nothing at
// all there afterwards.
unique_file make_and_hold_plain_folder(const Text& path);

// Skips leading blanks; refuses "" and a bare drive ("X:" or "X:\"); otherwise deletes
// every file and every subfolder beneath the path, depth first, then the folder itself
// (RemoveDirectoryA). What cannot be deleted (a file in use, a read-only file) stays, with
// the folders above it. Never descends into or deletes through a link (junction, symbolic
// link, mount point): a file is deleted through its own handle, and only when that handle
// is the entry of that name itself, so a link to a file (which Wine opens as its target)
// stays; a link to a folder met inside the tree is neither followed nor removed, so it
// stays with the folders above it; a path whose folder, or any folder above it, is a link
// is left alone. True when the folder is gone afterwards (also when it was never there).
bool remove_directory_tree(const Text& path);

}  // namespace platform
