// The payload archive as the setup program carries it: its layout record by record, and
// what unpacking it gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "installer/payload/payload.h"
#include "zip_reader.h"

namespace payload_test {
namespace {

struct Expected {
  const char* name;
  std::uint16_t method;
  std::uint16_t version_needed;
  std::uint32_t attributes;
  bool empty;
};

// The nine entries in archive order.
constexpr Expected kEntries[] = {
    {"Pendrik.exe", 8, 20, 0x20, false},  {"Tarvelo.exe", 8, 20, 0x20, false},
    {"Nallex.exe", 8, 20, 0x20, false},   {"Quentar.exe", 8, 20, 0x20, false},
    {"Nallexqd.dat", 8, 20, 0x20, false}, {"Brevik.dll", 0, 10, 0x80, true},
    {"Mivell.dat", 8, 20, 0x80, false},   {"Zandor.ini", 0, 10, 0x20, true},
    {"Vantrel.dll", 0, 10, 0x80, true},
};
constexpr std::size_t kCount = std::size(kEntries);

// Whether `bytes` hold `text` (ASCII) as UTF-16 little-endian.
bool holds_wide_text(const Bytes& bytes, const std::string& text) {
  Bytes wide;
  for (char c : text) {
    wide.push_back(static_cast<std::uint8_t>(c));
    wide.push_back(0);
  }
  return std::search(bytes.begin(), bytes.end(), wide.begin(), wide.end()) != bytes.end();
}

class PayloadArchive : public testing::Test {
 protected:
  static void SetUpTestSuite() { archive_ = read_archive(installer::payload_zip()); }
  static Archive archive_;
};
Archive PayloadArchive::archive_;

TEST_F(PayloadArchive, RecordsReadToTheEndWithoutGaps) {
  ASSERT_EQ(archive_.error, "");
  ASSERT_EQ(archive_.local.size(), kCount);
  ASSERT_EQ(archive_.central.size(), kCount);
  EXPECT_EQ(archive_.local.front().offset, 0u);
  // Local entries end exactly where the central directory starts, which ends exactly where
  // the end record starts, which ends the archive.
  EXPECT_EQ(archive_.local_end, archive_.end.central_offset);
  EXPECT_EQ(archive_.central_end, archive_.end.offset);
  EXPECT_EQ(archive_.end.central_size, archive_.end.offset - archive_.end.central_offset);
  EXPECT_EQ(archive_.end.offset + 22, installer::payload_zip().size());
}

TEST_F(PayloadArchive, EndRecordCountsNineEntriesOnOneDiskWithoutComment) {
  EXPECT_EQ(archive_.end.disk, 0);
  EXPECT_EQ(archive_.end.central_disk, 0);
  EXPECT_EQ(archive_.end.entries_on_disk, kCount);
  EXPECT_EQ(archive_.end.entries, kCount);
  EXPECT_EQ(archive_.end.comment_length, 0);
}

TEST_F(PayloadArchive, LocalHeadersMatchTheTable) {
  ASSERT_EQ(archive_.local.size(), kCount);
  for (std::size_t i = 0; i < kCount; ++i) {
    const LocalEntry& e = archive_.local[i];
    SCOPED_TRACE(kEntries[i].name);
    EXPECT_EQ(e.name, kEntries[i].name);
    EXPECT_EQ(e.method, kEntries[i].method);
    EXPECT_EQ(e.version_needed, kEntries[i].version_needed);
    EXPECT_EQ(e.flags, 0) << "no encryption, no data descriptor";
    EXPECT_EQ(e.extra_length, 0);
    EXPECT_EQ(e.size == 0, kEntries[i].empty);
    if (kEntries[i].empty) {
      EXPECT_EQ(e.packed_size, 0u);
    }
  }
}

TEST_F(PayloadArchive, CentralRecordsRepeatTheLocalHeadersAndCarryNtfsTimes) {
  ASSERT_EQ(archive_.central.size(), kCount);
  ASSERT_EQ(archive_.local.size(), kCount);
  for (std::size_t i = 0; i < kCount; ++i) {
    const CentralEntry& c = archive_.central[i];
    const LocalEntry& l = archive_.local[i];
    SCOPED_TRACE(kEntries[i].name);
    EXPECT_EQ(c.name, kEntries[i].name);
    EXPECT_EQ(c.made_by, 0x003F);
    EXPECT_EQ(c.version_needed, kEntries[i].version_needed);
    EXPECT_EQ(c.external_attributes, kEntries[i].attributes);
    EXPECT_EQ(c.flags, 0);
    EXPECT_EQ(c.internal_attributes, 0);
    EXPECT_EQ(c.disk, 0);
    EXPECT_EQ(c.comment_length, 0);
    EXPECT_EQ(c.local_offset, l.offset);
    EXPECT_EQ(c.method, l.method);
    EXPECT_EQ(c.time, l.time);
    EXPECT_EQ(c.date, l.date);
    EXPECT_EQ(c.crc, l.crc);
    EXPECT_EQ(c.packed_size, l.packed_size);
    EXPECT_EQ(c.size, l.size);

    // NTFS extra field: id 0x000A, 32 bytes: reserved, tag 1 of 24 bytes, three FILETIMEs.
    ASSERT_EQ(c.extra.size(), 36u);
    const auto u16 = [&](std::size_t at) { return c.extra[at] | c.extra[at + 1] << 8; };
    EXPECT_EQ(u16(0), 0x000A);
    EXPECT_EQ(u16(2), 32);
    EXPECT_EQ(u16(4) | u16(6), 0) << "reserved";
    EXPECT_EQ(u16(8), 0x0001);
    EXPECT_EQ(u16(10), 24);
    std::uint64_t modified = 0;
    for (int b = 7; b >= 0; --b) modified = modified << 8 | c.extra[12 + b];
    // 1980-01-01, the earliest DOS date, in FILETIME units: a real time, not zero.
    EXPECT_GT(modified, 119600064000000000ull);
  }
}

TEST_F(PayloadArchive, EveryEntryUnpacksAndPassesItsCrc) {
  for (const LocalEntry& e : archive_.local) {
    SCOPED_TRACE(e.name);
    bool ok = false;
    const Bytes data = unpack(e, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(data.size(), e.size);
    EXPECT_EQ(crc32_of(data), e.crc);
  }
}

TEST_F(PayloadArchive, UnpackedFilesAreTheProductsFiles) {
  ASSERT_EQ(archive_.local.size(), kCount);
  std::vector<Bytes> files;
  for (const LocalEntry& e : archive_.local) {
    bool ok = false;
    files.push_back(unpack(e, ok));
    ASSERT_TRUE(ok) << e.name;
  }
  for (int program : {0, 1, 2, 3}) {
    ASSERT_GE(files[program].size(), 2u);
    EXPECT_EQ(files[program][0], 'M') << kEntries[program].name << " is a Windows program";
    EXPECT_EQ(files[program][1], 'Z');
    // Each program names itself in wide text (the stand-ins draw their name), and no other
    // program of the four: every entry holds the program of its own name.
    for (int named : {0, 1, 2, 3}) {
      EXPECT_EQ(holds_wide_text(files[program], kEntries[named].name), named == program)
          << kEntries[program].name << " holding the name " << kEntries[named].name;
    }
  }
  const platform::ByteView list = installer::cleanup_list();
  EXPECT_EQ(files[4], Bytes(list.begin(), list.end())) << "Nallexqd.dat is the clean-up list";
  EXPECT_FALSE(files[6].empty()) << "Mivell.dat";
  for (int empty : {5, 7, 8}) EXPECT_TRUE(files[empty].empty()) << kEntries[empty].name;
}

}  // namespace
}  // namespace payload_test
