// Files and folders for the tests, through the real Windows functions and never through
// the program's own code, so that a fault there cannot hide itself in a test's set-up or
// check. Narrow paths are in the ANSI code page (936 in the sandbox), as the program's are.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace test_support {

// `text` in the ANSI code page as UTF-16, and back ("" for "").
std::wstring wide(const std::string& text);
std::string narrow(const std::wstring& text);

// The file's bytes, read by name as another program would while the file may be held
// (sharing reading, writing and deletion); nullopt when it cannot be opened.
std::optional<std::string> read_file(const std::string& path);

// Writes `bytes` as the file's whole content (created, or emptied first); false when the
// file cannot be opened or not every byte was written.
bool write_file(const std::string& path, const std::string& bytes);

// True when something (file, folder or link) has this name.
bool exists(const std::string& path);
bool exists(const std::wstring& path);

// True when `path` names a folder (or a link to one).
bool is_folder(const std::string& path);

// Creates the folder with every missing folder above it (`path` starts with a drive, "D:\").
void make_folders(const std::string& path);

// Deletes a file or a folder tree for a test's clean-up, read-only files included. A link
// is removed as a link: nothing behind it is touched. Whatever cannot be deleted stays.
void remove_tree(const std::string& path);
void remove_tree(const std::wstring& path);

// The names in a folder, "." and ".." left out, in the order Windows lists them; none when
// the folder cannot be listed.
std::vector<std::string> names_in(const std::string& folder);

}  // namespace test_support
