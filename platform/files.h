// Files and folders, as the run time offers them. Paths are texts in code page 936 and
// reach Windows through its ANSI functions.
#pragma once

#include "platform/bytes.h"

namespace platform {

// Creates the file or truncates an existing one (CREATE_ALWAYS), writes `bytes` straight
// from where they lie (no copy), closes it. False at once for an empty path, and when the
// file cannot be opened or not every byte was written.
bool write_bytes_to_file(const Text& path, ByteView bytes);

// DeleteFileA(path). False when Windows refuses (a running program's file, a missing file).
bool remove_file(const Text& path);

// True when FindFirstFileA finds the path; a folder counts as well.
bool file_exists(const Text& path);

// Skips leading blanks; refuses "" and a bare drive ("X:" or "X:\"); otherwise deletes
// every file (DeleteFileA) and every subfolder beneath the path, depth first, then the
// folder itself (RemoveDirectoryA). What cannot be deleted stays, with the folders above
// it. Never descends into or deletes through a reparse point (junction, symbolic link,
// mount point): a link met inside the tree is neither followed nor removed, so it stays
// with the folders above it; a path whose folder, or any folder above it, is a link is
// left alone. True when the folder is gone afterwards (also when it was never there).
bool remove_directory_tree(const Text& path);

}  // namespace platform
