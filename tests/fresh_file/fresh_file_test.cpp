#include "platform/fresh_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/files.h"
#include "tests/support/test_bytes.h"
#include "tests/support/test_folder.h"

namespace {

using test_support::exists;
using test_support::names_in;
using test_support::patterned;
using test_support::read_file;
using test_support::write_file;

std::string fresh_test_folder() { return test_support::fresh_test_folder("D:\\fresh-tests"); }

platform::ByteView bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What the held handle reads from where its pointer stands to the end.
std::string read_through(HANDLE file) {
  std::string all;
  char chunk[65536];
  DWORD got = 0;
  while (::ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) all.append(chunk, got);
  return all;
}

TEST(WriteFreshFile, WritesEveryByteAndHandsBackTheFileAtItsStart) {
  const std::string folder = fresh_test_folder();
  const std::string path = folder + "\\Tarvelo_setup.zip";
  const std::string big = patterned(3 * 1024 * 1024 + 17);
  platform::unique_file held = platform::write_fresh_file(path, bytes_of(big));
  ASSERT_TRUE(held);
  EXPECT_TRUE(read_through(held.get()) == big);
  EXPECT_TRUE(read_file(path) == big);
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"Tarvelo_setup.zip"});
}

TEST(WriteFreshFile, ANameThatJustFitsWithinMaxPathIsWritten) {
  // The longest name the ANSI functions take: 259 characters. The fresh name beside it is
  // longer and must still be made.
  const std::string folder = fresh_test_folder();
  const std::string base = folder + "\\";
  const std::string path = base + std::string(259 - base.size(), 'n');
  ASSERT_EQ(path.size(), 259u);
  platform::unique_file held = platform::write_fresh_file(path, bytes_of("PK long"));
  ASSERT_TRUE(held);
  EXPECT_EQ(read_file(path), "PK long");
  EXPECT_EQ(names_in(folder).size(), 1u);
}

TEST(WriteFreshFile, AnEmptyByteSetMakesAnEmptyFile) {
  const std::string folder = fresh_test_folder();
  platform::unique_file held = platform::write_fresh_file(folder + "\\empty.dat", {});
  ASSERT_TRUE(held);
  EXPECT_TRUE(exists(folder + "\\empty.dat"));
  EXPECT_EQ(read_file(folder + "\\empty.dat"), "");
}

TEST(WriteFreshFile, ReplacesAnOldFileOfThatName) {
  const std::string folder = fresh_test_folder();
  const std::string path = folder + "\\Tarvelo_setup.zip";
  write_file(path, "a stale archive of an earlier run, longer than the new one");
  platform::unique_file held = platform::write_fresh_file(path, bytes_of("PK new"));
  ASSERT_TRUE(held);
  EXPECT_EQ(read_through(held.get()), "PK new");
  EXPECT_EQ(read_file(path), "PK new");
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"Tarvelo_setup.zip"});
}

TEST(WriteFreshFile, WhileHeldOthersMayReadButNotWriteRenameOrDelete) {
  const std::string folder = fresh_test_folder();
  const std::string path = folder + "\\Zandor.ini";
  platform::unique_file held = platform::write_fresh_file(path, bytes_of("[info]"));
  ASSERT_TRUE(held);

  platform::unique_file writer(::CreateFileA(path.c_str(), GENERIC_WRITE,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                             nullptr, OPEN_EXISTING, 0, nullptr));
  EXPECT_FALSE(writer);
  EXPECT_FALSE(::DeleteFileA(path.c_str()));
  EXPECT_FALSE(::MoveFileA(path.c_str(), (folder + "\\moved.ini").c_str()));
  platform::unique_file reader(::CreateFileA(path.c_str(), GENERIC_READ,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                             nullptr, OPEN_EXISTING, 0, nullptr));
  EXPECT_TRUE(reader);
  reader.reset();

  held.reset();
  EXPECT_EQ(read_file(path), "[info]");
  EXPECT_TRUE(::DeleteFileA(path.c_str()));  // once let go, the file is an ordinary one
}

TEST(WriteFreshFile, FailsWithoutLeavingAFreshFileWhenTheNameCannotBeReplaced) {
  const std::string folder = fresh_test_folder();

  // A file another program holds open, sharing reading only, as a planted archive may be.
  const std::string planted = folder + "\\Tarvelo_setup.zip";
  write_file(planted, "PK foreign");
  platform::unique_file foreign(::CreateFileA(planted.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                              nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(foreign);
  EXPECT_FALSE(platform::write_fresh_file(planted, bytes_of("PK ours")));
  foreign.reset();
  EXPECT_EQ(read_file(planted), "PK foreign");

  // A folder of that name.
  const std::string taken = folder + "\\Tarvelo.exe";
  ASSERT_TRUE(::CreateDirectoryA(taken.c_str(), nullptr));
  EXPECT_FALSE(platform::write_fresh_file(taken, bytes_of("MZ")));

  std::vector<std::string> expected{"Tarvelo.exe", "Tarvelo_setup.zip"};
  std::vector<std::string> names = names_in(folder);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, expected);
}

TEST(WriteFreshFile, FailsForAnEmptyPathAndAMissingFolder) {
  const std::string folder = fresh_test_folder();
  EXPECT_FALSE(platform::write_fresh_file("", bytes_of("x")));
  EXPECT_FALSE(platform::write_fresh_file(folder + "\\no-such-folder\\a.exe", bytes_of("x")));
  EXPECT_TRUE(names_in(folder).empty());
}

// Planted by plant_file_links.sh: in D:\fresh-links\in-place, Nallexqd.dat links to
// elsewhere\precious.dat and dangling.zip to elsewhere\missing.zip, which is not there.
TEST(WriteFreshFile, ReplacesALinkInItsPlaceNeverWritingThroughIt) {
  const std::string base = "D:\\fresh-links";
  ASSERT_EQ(read_file(base + "\\in-place\\Nallexqd.dat"), "precious\n") << "links not planted";
  {
    platform::unique_file held =
        platform::write_fresh_file(base + "\\in-place\\Nallexqd.dat", bytes_of("ours"));
    ASSERT_TRUE(held);
    platform::unique_file dangling =
        platform::write_fresh_file(base + "\\in-place\\dangling.zip", bytes_of("PK ours"));
    ASSERT_TRUE(dangling);
  }
  EXPECT_EQ(read_file(base + "\\elsewhere\\precious.dat"), "precious\n");
  EXPECT_FALSE(exists(base + "\\elsewhere\\missing.zip"));
  EXPECT_EQ(read_file(base + "\\in-place\\Nallexqd.dat"), "ours");
  EXPECT_EQ(read_file(base + "\\in-place\\dangling.zip"), "PK ours");
  // What now bears the names are plain files of our own: deleting them leaves the target.
  EXPECT_TRUE(::DeleteFileA((base + "\\in-place\\Nallexqd.dat").c_str()));
  EXPECT_EQ(read_file(base + "\\elsewhere\\precious.dat"), "precious\n");
}

TEST(RemoveHeldFile, DeletesTheHeldFileAndClosesTheHandle) {
  const std::string folder = fresh_test_folder();
  const std::string path = folder + "\\Tarvelo_setup.zip";
  platform::unique_file held = platform::write_fresh_file(path, bytes_of("PK"));
  ASSERT_TRUE(held);
  EXPECT_TRUE(platform::remove_held_file(held));
  EXPECT_FALSE(held);
  EXPECT_FALSE(exists(path));
  EXPECT_TRUE(names_in(folder).empty());
}

TEST(RemoveHeldFile, FalseForAnEmptyHandle) {
  platform::unique_file none;
  EXPECT_FALSE(platform::remove_held_file(none));
}

}  // namespace
