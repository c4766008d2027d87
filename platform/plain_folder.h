// Whether a path names a folder, and whether that folder is a plain one. Windows reports a
// link to a folder (a junction, a symbolic link, a mount point) as a folder with the
// reparse attribute; whatever is written into or below such a link lands somewhere else,
// so where that matters only a plain folder will do. The entry itself is asked
// (GetFileAttributes follows no link).
#pragma once

#include <windows.h>

#include <string>

namespace platform {

// The attributes are those of a folder or a link to one. False for
// INVALID_FILE_ATTRIBUTES (nothing there).
bool is_folder_attributes(DWORD attributes);

// The attributes are those of a folder that is no link: the directory attribute without
// the reparse attribute. False for INVALID_FILE_ATTRIBUTES.
bool is_plain_folder_attributes(DWORD attributes);

// is_folder_attributes / is_plain_folder_attributes of the entry at `path`, asked through
// GetFileAttributesA (a path in the ANSI code page) or GetFileAttributesW. False when
// Windows finds nothing there.
bool is_folder(const std::string& path);
bool is_folder(const std::wstring& path);
bool is_plain_folder(const std::string& path);
bool is_plain_folder(const std::wstring& path);

}  // namespace platform
