// A reader of the payload archive written for the tests alone, independent of the packer
// and of the installer's unpacker: it walks the archive record by record and says what it
// finds, so that the tests can hold each field against the layout the archive must have.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace payload_test {

using Bytes = std::vector<std::uint8_t>;
using View = std::span<const std::uint8_t>;

struct LocalEntry {
  std::uint32_t offset = 0;
  std::uint16_t version_needed = 0, flags = 0, method = 0, time = 0, date = 0;
  std::uint32_t crc = 0, packed_size = 0, size = 0;
  std::uint16_t extra_length = 0;
  std::string name;
  View data;  // the packed bytes
};

struct CentralEntry {
  std::uint16_t made_by = 0, version_needed = 0, flags = 0, method = 0, time = 0, date = 0;
  std::uint32_t crc = 0, packed_size = 0, size = 0;
  std::uint16_t comment_length = 0, disk = 0, internal_attributes = 0;
  std::uint32_t external_attributes = 0, local_offset = 0;
  std::string name;
  View extra;
};

struct EndRecord {
  std::uint32_t offset = 0;
  std::uint16_t disk = 0, central_disk = 0, entries_on_disk = 0, entries = 0;
  std::uint32_t central_size = 0, central_offset = 0;
  std::uint16_t comment_length = 0;
};

struct Archive {
  std::vector<LocalEntry> local;      // from offset 0, back to back
  std::uint32_t local_end = 0;        // where the last local entry's data ends
  std::vector<CentralEntry> central;  // from the end record's central offset
  std::uint32_t central_end = 0;
  EndRecord end;
  std::string error;  // empty when every record could be read
};

// Reads local entries from offset 0 while their signature follows; the end record from the
// last 22 bytes; the central records the end record points at. Bounds are checked; the
// first problem is put in `error`.
Archive read_archive(View zip);

// Inflates raw deflate data (method 8) or copies stored data (method 0); `ok` false when the
// data is not exactly one complete stream of `size` bytes.
Bytes unpack(const LocalEntry& entry, bool& ok);

std::uint32_t crc32_of(View bytes);

}  // namespace payload_test
