// Writes the payload archive: a single-disk PKWARE ZIP with the given entries at its root,
// in the order given, laid out the way the installer's unpacker and the product's own
// uninstaller expect it:
//   - local headers without extra field, no data descriptors, no comments;
//   - each central record with one NTFS extra field (modification, access, creation time);
//   - version made by 0x003F, version needed 20 for deflate and 10 for stored entries.
// Every time in the archive is the one fixed time given on the command line, so the same
// inputs always give the same bytes.
//
//   zip_pack OUTPUT YYYYMMDDhhmmss NAME PATH deflate|store ATTRIBUTES [NAME PATH ...]
#include <zlib.h>

#include "byte_writer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using tools::Bytes;
using tools::put16;
using tools::put32;
using tools::put64;


struct Entry {
  std::string name;
  Bytes data;    // as read
  Bytes packed;  // as stored in the archive
  bool deflate = false;
  std::uint32_t attributes = 0;
  std::uint32_t crc = 0;
  std::uint32_t local_offset = 0;
};

struct FixedTime {
  std::uint16_t dos_time = 0;
  std::uint16_t dos_date = 0;
  std::uint64_t filetime = 0;  // 100 ns units since 1601-01-01, UTC
};

[[noreturn]] void fail(const std::string& why) { tools::fail("zip_pack", why); }


Bytes read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t days_from_civil(int y, int m, int d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

FixedTime parse_time(const std::string& text) {
  int y, mo, d, h, mi, s;
  if (text.size() != 14 ||
      std::sscanf(text.c_str(), "%4d%2d%2d%2d%2d%2d", &y, &mo, &d, &h, &mi, &s) != 6)
    fail("time must be YYYYMMDDhhmmss: " + text);
  if (y < 1980 || y > 2107 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59)
    fail("time out of the DOS range: " + text);
  FixedTime t;
  t.dos_date = static_cast<std::uint16_t>(((y - 1980) << 9) | (mo << 5) | d);
  t.dos_time = static_cast<std::uint16_t>((h << 11) | (mi << 5) | (s / 2));
  const std::int64_t unix_seconds = days_from_civil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
  t.filetime = static_cast<std::uint64_t>(unix_seconds + 11644473600LL) * 10000000ULL;
  return t;
}

Bytes raw_deflate(const Bytes& data) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    fail("deflateInit2");
  Bytes out(deflateBound(&z, data.size()));
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) fail("deflate did not finish");
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

bool plain_name(const std::string& name) {
  if (name.empty() || name.size() > 255) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c > 0x7E || c == '/' || c == '\\' || c == ':') return false;
  return name != "." && name != "..";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7 || (argc - 3) % 4 != 0)
    fail("usage: zip_pack OUTPUT YYYYMMDDhhmmss NAME PATH deflate|store ATTRIBUTES ...");
  const std::string output = argv[1];
  const FixedTime when = parse_time(argv[2]);

  std::vector<Entry> entries;
  for (int i = 3; i < argc; i += 4) {
    Entry e;
    e.name = argv[i];
    if (!plain_name(e.name)) fail("not a plain file name: " + e.name);
    e.data = read_file(argv[i + 1]);
    const std::string method = argv[i + 2];
    if (method != "deflate" && method != "store") fail("method must be deflate or store");
    e.deflate = method == "deflate";
    e.attributes = static_cast<std::uint32_t>(std::strtoul(argv[i + 3], nullptr, 0));
    if (e.data.size() >= 0xFFFFFFFFu) fail(e.name + " is too large for a ZIP without ZIP64");
    e.packed = e.deflate ? raw_deflate(e.data) : e.data;
    e.crc = static_cast<std::uint32_t>(crc32(0, e.data.data(), static_cast<uInt>(e.data.size())));
    entries.push_back(std::move(e));
  }

  constexpr std::uint16_t kMadeBy = 0x003F;  // MS-DOS host, format 6.3
  Bytes zip;
  for (Entry& e : entries) {
    e.local_offset = static_cast<std::uint32_t>(zip.size());
    put32(zip, 0x04034B50);
    put16(zip, e.deflate ? 20 : 10);  // version needed
    put16(zip, 0);                    // flags
    put16(zip, e.deflate ? 8 : 0);
    put16(zip, when.dos_time);
    put16(zip, when.dos_date);
    put32(zip, e.crc);
    put32(zip, static_cast<std::uint32_t>(e.packed.size()));
    put32(zip, static_cast<std::uint32_t>(e.data.size()));
    put16(zip, static_cast<std::uint32_t>(e.name.size()));
    put16(zip, 0);  // no extra field in the local header
    zip.insert(zip.end(), e.name.begin(), e.name.end());
    zip.insert(zip.end(), e.packed.begin(), e.packed.end());
  }

  const std::uint32_t central_offset = static_cast<std::uint32_t>(zip.size());
  for (const Entry& e : entries) {
    put32(zip, 0x02014B50);
    put16(zip, kMadeBy);
    put16(zip, e.deflate ? 20 : 10);
    put16(zip, 0);
    put16(zip, e.deflate ? 8 : 0);
    put16(zip, when.dos_time);
    put16(zip, when.dos_date);
    put32(zip, e.crc);
    put32(zip, static_cast<std::uint32_t>(e.packed.size()));
    put32(zip, static_cast<std::uint32_t>(e.data.size()));
    put16(zip, static_cast<std::uint32_t>(e.name.size()));
    put16(zip, 36);  // the NTFS extra field
    put16(zip, 0);   // comment
    put16(zip, 0);   // disk
    put16(zip, 0);   // internal attributes
    put32(zip, e.attributes);
    put32(zip, e.local_offset);
    zip.insert(zip.end(), e.name.begin(), e.name.end());
    put16(zip, 0x000A);  // NTFS
    put16(zip, 32);
    put32(zip, 0);       // reserved
    put16(zip, 0x0001);  // attribute tag: the three times
    put16(zip, 24);
    put64(zip, when.filetime);  // modified
    put64(zip, when.filetime);  // accessed
    put64(zip, when.filetime);  // created
  }
  const std::uint32_t central_size = static_cast<std::uint32_t>(zip.size()) - central_offset;

  put32(zip, 0x06054B50);
  put16(zip, 0);
  put16(zip, 0);
  put16(zip, static_cast<std::uint32_t>(entries.size()));
  put16(zip, static_cast<std::uint32_t>(entries.size()));
  put32(zip, central_size);
  put32(zip, central_offset);
  put16(zip, 0);  // no archive comment

  // Written beside the target and renamed, so that an interrupted build leaves no half file.
  const std::string temporary = output + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(zip.data()), static_cast<std::streamsize>(zip.size()));
    if (!out) fail("cannot write " + temporary);
  }
  if (std::rename(temporary.c_str(), output.c_str()) != 0) fail("cannot rename to " + output);
  return 0;
}
