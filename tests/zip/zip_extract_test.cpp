#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "archive_writer.h"
#include "entry_name_cases.h"
#include "platform/files.h"
#include "platform/fresh_file.h"
#include "platform/handles.h"
#include "platform/zip/zip_extract.h"
#include "tests/support/files.h"

namespace {

using test_support::exists;
using test_support::is_folder;
using test_support::names_in;
using test_support::read_file;
using test_support::write_file;
using zip_fixture::Entry;

// Pseudo-random bytes with runs, so that deflate has something to do and an entry spans
// several write buffers.
std::string mixed_bytes(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  unsigned state = seed;
  for (std::size_t i = 0; i < size; ++i) {
    state = state * 1103515245u + 12345u;
    bytes[i] = (i / 64) % 3 == 0 ? static_cast<char>(state >> 24) : static_cast<char>(i % 7);
  }
  return bytes;
}

// Each test works in a folder of its own on the sandbox's D: drive.
class ZipExtract : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::string("D:\\zip-tests\\") + info->name();
    for (char& c : root_) {
      if (c == '/') c = '-';
    }
    platform::remove_directory_tree(root_);
    ::CreateDirectoryA("D:\\zip-tests", nullptr);
    ASSERT_TRUE(::CreateDirectoryA(root_.c_str(), nullptr)) << root_;
    archive_ = root_ + "\\archive.zip";
    target_ = root_ + "\\out";
  }

  // The archive is read through a handle shared for reading only, as the installer holds
  // its own; an archive that cannot be opened gives the empty handle.
  int extract(const std::string& archive, const std::string& folder) {
    platform::ZipUnit unit;
    unit.on_progress = [this](int percent) {
      events_.push_back(percent);
      if (::GetCurrentThreadId() != thread_) foreign_thread_ = true;
    };
    const platform::unique_file held(::CreateFileA(archive.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                   nullptr, OPEN_EXISTING, 0, nullptr));
    return platform::zip_extract(unit, held.get(), folder);
  }

  int extract_entries(const std::vector<Entry>& entries) {
    EXPECT_TRUE(zip_fixture::write_archive(archive_, entries));
    return extract(archive_, target_);
  }

  // An archive whose second entry bears the refused `name`: the first entry is written, the
  // unpack stops at the second with one event of zero, and the third is never reached.
  void expect_stops_at(const std::string& name) {
    events_.clear();
    platform::remove_directory_tree(target_);
    EXPECT_EQ(extract_entries({{"first.txt", "1"}, {name, "refused"}, {"after.txt", "2"}}), 0)
        << name;
    EXPECT_EQ(events_, std::vector<int>{0}) << name;
    EXPECT_EQ(read_file(target_ + "\\first.txt"), "1") << name;
    EXPECT_FALSE(exists(target_ + "\\after.txt")) << name;
  }

  // An archive of the one kept entry `c`: written at its place below the target folder.
  void expect_written(const entry_name_cases::Kept& c) {
    const std::string name = c.name;
    const bool folder = name.back() == '/' || name.back() == '\\';
    events_.clear();
    platform::remove_directory_tree(target_);
    EXPECT_EQ(extract_entries({{name, folder ? "" : "a file"}}), 1) << name;
    if (folder) {
      EXPECT_TRUE(is_folder(target_ + "\\" + c.place)) << name;
    } else {
      EXPECT_EQ(read_file(target_ + "\\" + c.place), "a file") << name;
    }
  }

  std::string root_, archive_, target_;
  std::vector<int> events_;
  DWORD thread_ = ::GetCurrentThreadId();
  bool foreign_thread_ = false;
};

TEST_F(ZipExtract, NineEntriesGiveEveryStepThenHundredAndOne) {
  std::vector<Entry> entries = {
      {"Pendrik.exe", mixed_bytes(700 * 1024, 1)},
      {"Tarvelo.exe", mixed_bytes(90000, 2)},
      {"Nallex.exe", mixed_bytes(5000, 3)},
      {"Quentar.exe", mixed_bytes(300, 4)},
      {"Nallexqd.dat", "a.exe\r\nb.dll"},
      {"Brevik.dll", "", false},
      {"Mivell.dat", mixed_bytes(693, 5)},
      {"Zandor.ini", "", false},
      {"Vantrel.dll", "", false},
  };
  target_ = root_ + "\\not\\yet\\there";  // created with its parents
  EXPECT_EQ(extract_entries(entries), 1);
  EXPECT_EQ(events_, (std::vector<int>{0, 11, 22, 33, 44, 55, 66, 77, 88, 100}));
  EXPECT_FALSE(foreign_thread_);
  for (const Entry& entry : entries) {
    EXPECT_EQ(read_file(target_ + "\\" + entry.name), entry.data) << entry.name;
  }
}

struct EarlyFailure {
  const char* what;
  std::string archive;  // relative to the test folder; "" passes the empty text
  std::string folder;   // the same
  int result;
};

TEST_F(ZipExtract, FailuresBeforeTheEntriesRaiseAtMostOneEventOfZero) {
  ASSERT_TRUE(zip_fixture::write_archive(archive_, {{"a.txt", "a"}}));
  write_file(root_ + "\\plain.txt", "no archive at all, just text");
  write_file(root_ + "\\only-directory.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  const EarlyFailure cases[] = {
      {"empty target folder", "archive.zip", "", -1},
      {"no archive to read", "missing.zip", "out", -1},
      {"not a ZIP archive", "plain.txt", "out", 0},
      {"no local header first", "only-directory.zip", "out", 0},
      {"target below a file", "archive.zip", "plain.txt\\sub", 0},
  };
  for (const EarlyFailure& c : cases) {
    events_.clear();
    const std::string folder = c.folder.empty() ? "" : root_ + "\\" + c.folder;
    EXPECT_EQ(extract(root_ + "\\" + c.archive, folder), c.result) << c.what;
    EXPECT_LE(events_.size(), 1u) << c.what;
    for (int percent : events_) EXPECT_EQ(percent, 0) << c.what;
    EXPECT_FALSE(exists(root_ + "\\out\\a.txt")) << c.what;
  }
}

TEST_F(ZipExtract, StopsAtAFileThatCannotBeOpenedAndRaisesNothingAfter) {
  ASSERT_TRUE(::CreateDirectoryA(target_.c_str(), nullptr));
  write_file(target_ + "\\b.exe", "running program");
  // Held without sharing, as Windows holds the file of a running program.
  platform::unique_file busy(::CreateFileA((target_ + "\\b.exe").c_str(), GENERIC_READ, 0, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(busy);
  EXPECT_EQ(extract_entries({{"a.exe", "first"}, {"b.exe", "second"}, {"c.exe", "third"}}), 0);
  EXPECT_EQ(events_, std::vector<int>{0});
  EXPECT_EQ(read_file(target_ + "\\a.exe"), "first");
  EXPECT_FALSE(exists(target_ + "\\c.exe"));
  busy.reset();
  EXPECT_EQ(read_file(target_ + "\\b.exe"), "running program");
}

TEST_F(ZipExtract, NamesThatWouldLeaveTheFolderAreNeverWritten) {
  for (const std::string name : entry_name_cases::kOutsideNames) {
    expect_stops_at(name);
    for (const char* outside :
         {"D:\\escaped.txt", "C:\\escaped.txt", "D:\\zip-tests\\escaped.txt"}) {
      EXPECT_FALSE(exists(outside)) << name << " -> " << outside;
    }
    EXPECT_FALSE(exists(root_ + "\\escaped.txt")) << name;
    EXPECT_FALSE(exists(root_ + "\\out\\escaped.txt")) << name;
  }
}

// Dots and blanks beside other characters are names like any other.
TEST_F(ZipExtract, NamesWithDotsOrBlanksBesideOtherCharactersAreWritten) {
  for (const entry_name_cases::Kept& c : entry_name_cases::kDottedNames) expect_written(c);
}

TEST_F(ZipExtract, AnEntryWhoseCrcDoesNotMatchStopsTheUnpack) {
  const std::string content = "stored bytes that the archive's CRC vouches for";
  ASSERT_TRUE(zip_fixture::write_archive(
      archive_, {{"a.txt", "first"}, {"damaged.txt", content, false}, {"c.txt", "third"}}));
  ASSERT_TRUE(zip_fixture::damage_bytes(archive_, content));
  EXPECT_EQ(extract(archive_, target_), 0);
  EXPECT_EQ(events_, std::vector<int>{0});
  EXPECT_EQ(read_file(target_ + "\\a.txt"), "first");
  EXPECT_FALSE(exists(target_ + "\\damaged.txt"));
  EXPECT_FALSE(exists(target_ + "\\c.txt"));
}

// The archive written fresh and held, as the installer writes its own: the unpack keeps
// the handle it is given open, so the archive cannot be deleted from inside an event, nor
// after the call until its holder lets it go.
TEST_F(ZipExtract, TheArchiveCannotBeDeletedFromInsideAnEvent) {
  ASSERT_TRUE(zip_fixture::write_archive(archive_, {{"a.txt", "a"}, {"b.txt", "b"}}));
  const std::string bytes = read_file(archive_).value_or("");
  platform::unique_file held = platform::write_fresh_file(
      archive_, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  ASSERT_TRUE(held);
  std::vector<BOOL> deleted;
  platform::ZipUnit unit;
  unit.on_progress = [&](int) { deleted.push_back(::DeleteFileA(archive_.c_str())); };
  EXPECT_EQ(platform::zip_extract(unit, held.get(), target_), 1);
  EXPECT_EQ(deleted, (std::vector<BOOL>{FALSE, FALSE, FALSE}));
  EXPECT_FALSE(::DeleteFileA(archive_.c_str())) << "still held when the call returns";
  EXPECT_TRUE(platform::remove_held_file(held));
}

TEST_F(ZipExtract, FolderEntriesAndImpliedFoldersAreCreated) {
  EXPECT_EQ(extract_entries({{"docs/", ""},
                             {"docs/deep/", ""},
                             {"docs/deep/readme.txt", "read me"},
                             {"implied/parent/file.txt", "file"}}),
            1);
  EXPECT_TRUE(is_folder(target_ + "\\docs\\deep"));
  EXPECT_EQ(read_file(target_ + "\\docs\\deep\\readme.txt"), "read me");
  EXPECT_EQ(read_file(target_ + "\\implied\\parent\\file.txt"), "file");
  EXPECT_EQ(events_, (std::vector<int>{0, 25, 50, 75, 100}));
}

TEST_F(ZipExtract, AnExistingFileIsReplacedAndOthersStay) {
  ASSERT_TRUE(::CreateDirectoryA(target_.c_str(), nullptr));
  write_file(target_ + "\\Tarvelo.exe", "an older and much longer program file");
  write_file(target_ + "\\user-settings.ini", "kept");
  EXPECT_EQ(extract_entries({{"Tarvelo.exe", "new"}}), 1);
  EXPECT_EQ(read_file(target_ + "\\Tarvelo.exe"), "new");
  EXPECT_EQ(read_file(target_ + "\\user-settings.ini"), "kept");
}

TEST_F(ZipExtract, GbkNamesKeepTheirTrailBytes) {
  // "淺" is 9C 5C: read byte by byte its second half would be a "\".
  EXPECT_EQ(extract_entries({{"淺说明/淺.txt", "gbk"}}), 1);
  EXPECT_EQ(read_file(target_ + "\\淺说明\\淺.txt"), "gbk");
  EXPECT_EQ(names_in(target_), std::vector<std::string>{"淺说明"});
}

TEST_F(ZipExtract, DeviceNamesAreNeverWrittenInAnySegmentWithAnyExtension) {
  for (const char* name : entry_name_cases::kDeviceNames) expect_stops_at(name);
  // Names that only begin like a device are files like any other.
  for (const entry_name_cases::Kept& c : entry_name_cases::kDeviceLikeNames) expect_written(c);
}

TEST_F(ZipExtract, ReadsTheArchiveThroughTheHandleItIsGiven) {
  ASSERT_TRUE(zip_fixture::write_archive(archive_, {{"a.txt", "held bytes"}}));
  platform::unique_file held(::CreateFileA(archive_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held);
  // Wherever the handle's pointer stands, the unpack reads from the start.
  ::SetFilePointer(held.get(), 7, nullptr, FILE_BEGIN);
  platform::ZipUnit unit;
  EXPECT_EQ(platform::zip_extract(unit, held.get(), target_), 1);
  EXPECT_EQ(read_file(target_ + "\\a.txt"), "held bytes");
  EXPECT_EQ(platform::zip_extract(unit, platform::unique_file().get(), target_), -1);
  EXPECT_EQ(platform::zip_extract(unit, held.get(), ""), -1);
}

}  // namespace
