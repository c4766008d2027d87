// The unpack meets links planted by plant_file_links.sh in and as its target folder: it
// replaces a link to a file with the entry, and writes nothing through a link to a folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "archive_writer.h"
#include "platform/handles.h"
#include "platform/zip/zip_extract.h"
#include "tests/support/files.h"

namespace {

using test_support::read_file;

const std::string kBase = "D:\\fresh-links";

class UnpackLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    ::CreateDirectoryA("D:\\fresh-tests", nullptr);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    archive_ = std::string("D:\\fresh-tests\\") + info->name() + ".zip";
  }
  void TearDown() override {
    // What lies elsewhere is never touched, whatever the test did.
    EXPECT_EQ(read_file(kBase + "\\elsewhere\\precious.dat"), "precious\n");
    EXPECT_EQ(read_file(kBase + "\\elsewhere-folder\\Zandor.ini"), "precious ini\n");
    EXPECT_EQ(read_file(kBase + "\\elsewhere-folder\\Tarvelo.exe"), "precious exe\n");
    ::DeleteFileA(archive_.c_str());
  }
  int unpack(const std::vector<zip_fixture::Entry>& entries, const std::string& folder) {
    EXPECT_TRUE(zip_fixture::write_archive(archive_, entries));
    platform::ZipUnit unit;
    unit.on_progress = [this](int percent) { events_.push_back(percent); };
    const platform::unique_file held(::CreateFileA(archive_.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                   nullptr, OPEN_EXISTING, 0, nullptr));
    return platform::zip_extract(unit, held.get(), folder);
  }
  std::string archive_;
  std::vector<int> events_;
};

TEST_F(UnpackLinks, ALinkToAFileIsReplacedByTheEntry) {
  ASSERT_EQ(read_file(kBase + "\\unpack\\target\\Nallexqd.dat"), "precious\n")
      << "links not planted";
  EXPECT_EQ(
      unpack({{"Nallexqd.dat", "ours"}, {"Tarvelo.exe", "MZ ours"}}, kBase + "\\unpack\\target"),
      1);
  EXPECT_EQ(read_file(kBase + "\\unpack\\target\\Nallexqd.dat"), "ours");
  EXPECT_EQ(read_file(kBase + "\\unpack\\target\\Tarvelo.exe"), "MZ ours");
}

TEST_F(UnpackLinks, NothingIsWrittenThroughALinkToAFolderBelowTheTarget) {
  ASSERT_EQ(read_file(kBase + "\\unpack\\target\\sub\\Zandor.ini"), "precious ini\n")
      << "links not planted";
  EXPECT_EQ(unpack({{"first.txt", "1"}, {"sub/Zandor.ini", "ours"}, {"sub/new.txt", "ours"}},
                   kBase + "\\unpack\\target"),
            0);
  EXPECT_EQ(events_, std::vector<int>{0});
  EXPECT_EQ(::GetFileAttributesA((kBase + "\\elsewhere-folder\\new.txt").c_str()),
            INVALID_FILE_ATTRIBUTES);
}

TEST_F(UnpackLinks, ATargetFolderThatIsALinkIsNeverWrittenInto) {
  ASSERT_EQ(read_file(kBase + "\\unpack\\linked-target\\Zandor.ini"), "precious ini\n")
      << "links not planted";
  EXPECT_EQ(unpack({{"Zandor.ini", "ours"}, {"Tarvelo.exe", "MZ ours"}, {"new.txt", "ours"}},
                   kBase + "\\unpack\\linked-target"),
            0);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(::GetFileAttributesA((kBase + "\\elsewhere-folder\\new.txt").c_str()),
            INVALID_FILE_ATTRIBUTES);
}

}  // namespace
