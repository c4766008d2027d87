// Small ZIP archives for the tests, written with minizip's writer.
#pragma once

#include <string>
#include <vector>

namespace zip_fixture {

struct Entry {
  std::string name;  // GBK bytes, as the archive stores them; a trailing "/" makes a folder
  std::string data;
  bool deflate = true;
};

// Writes the entries, in order, as a new archive at `path` (a Windows path). True on
// success.
bool write_archive(const std::string& path, const std::vector<Entry>& entries);

// Flips one byte of the first place where `data` lies in the file, so that a stored entry
// holding it no longer matches its CRC. True when the bytes were found and changed.
bool damage_bytes(const std::string& path, const std::string& data);

}  // namespace zip_fixture
