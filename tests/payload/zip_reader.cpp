#include "zip_reader.h"

#include <zlib.h>

namespace payload_test {

namespace {

struct Cursor {
  View bytes;
  std::size_t at = 0;
  bool ok = true;

  bool has(std::size_t n) const { return ok && at <= bytes.size() && bytes.size() - at >= n; }
  std::uint32_t take(int n) {
    if (!has(n)) {
      ok = false;
      return 0;
    }
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    at += n;
    return v;
  }
  std::uint16_t u16() { return static_cast<std::uint16_t>(take(2)); }
  std::uint32_t u32() { return take(4); }
  View span(std::size_t n) {
    if (!has(n)) {
      ok = false;
      return {};
    }
    View v = bytes.subspan(at, n);
    at += n;
    return v;
  }
  std::string text(std::size_t n) {
    View v = span(n);
    return std::string(v.begin(), v.end());
  }
};

}  // namespace

Archive read_archive(View zip) {
  Archive a;
  Cursor c{zip};
  while (c.has(4) && c.bytes[c.at] == 'P' && c.bytes[c.at + 1] == 'K' && c.bytes[c.at + 2] == 3 &&
         c.bytes[c.at + 3] == 4) {
    LocalEntry e;
    e.offset = static_cast<std::uint32_t>(c.at);
    c.u32();
    e.version_needed = c.u16();
    e.flags = c.u16();
    e.method = c.u16();
    e.time = c.u16();
    e.date = c.u16();
    e.crc = c.u32();
    e.packed_size = c.u32();
    e.size = c.u32();
    const std::uint16_t name_length = c.u16();
    e.extra_length = c.u16();
    e.name = c.text(name_length);
    c.span(e.extra_length);
    e.data = c.span(e.packed_size);
    if (!c.ok) {
      a.error = "local entry at " + std::to_string(e.offset) + " runs past the end";
      return a;
    }
    a.local.push_back(e);
  }
  a.local_end = static_cast<std::uint32_t>(c.at);

  if (zip.size() < 22) {
    a.error = "shorter than an end record";
    return a;
  }
  Cursor end{zip, zip.size() - 22};
  a.end.offset = static_cast<std::uint32_t>(end.at);
  if (end.u32() != 0x06054B50) {
    a.error = "no end record in the last 22 bytes";
    return a;
  }
  a.end.disk = end.u16();
  a.end.central_disk = end.u16();
  a.end.entries_on_disk = end.u16();
  a.end.entries = end.u16();
  a.end.central_size = end.u32();
  a.end.central_offset = end.u32();
  a.end.comment_length = end.u16();

  Cursor d{zip, a.end.central_offset};
  for (int i = 0; i < a.end.entries; ++i) {
    if (d.u32() != 0x02014B50) {
      a.error = "central record " + std::to_string(i) + " has no signature";
      return a;
    }
    CentralEntry e;
    e.made_by = d.u16();
    e.version_needed = d.u16();
    e.flags = d.u16();
    e.method = d.u16();
    e.time = d.u16();
    e.date = d.u16();
    e.crc = d.u32();
    e.packed_size = d.u32();
    e.size = d.u32();
    const std::uint16_t name_length = d.u16();
    const std::uint16_t extra_length = d.u16();
    e.comment_length = d.u16();
    e.disk = d.u16();
    e.internal_attributes = d.u16();
    e.external_attributes = d.u32();
    e.local_offset = d.u32();
    e.name = d.text(name_length);
    e.extra = d.span(extra_length);
    d.span(e.comment_length);
    if (!d.ok) {
      a.error = "central record " + std::to_string(i) + " runs past the end";
      return a;
    }
    a.central.push_back(e);
  }
  a.central_end = static_cast<std::uint32_t>(d.at);
  return a;
}

Bytes unpack(const LocalEntry& entry, bool& ok) {
  ok = false;
  if (entry.method == 0) {
    ok = entry.packed_size == entry.size;
    return Bytes(entry.data.begin(), entry.data.end());
  }
  if (entry.method != 8) return {};
  Bytes out(entry.size);
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return {};
  z.next_in = const_cast<Bytef*>(entry.data.data());
  z.avail_in = static_cast<uInt>(entry.data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&z, Z_FINISH);
  ok = result == Z_STREAM_END && z.avail_in == 0 && z.total_out == entry.size;
  inflateEnd(&z);
  return out;
}

std::uint32_t crc32_of(View bytes) {
  return static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

}  // namespace payload_test
