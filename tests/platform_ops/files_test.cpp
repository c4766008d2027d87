#include "platform/files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "ops_paths.h"
#include "platform/handles.h"

namespace {

using ops_test::exists;
using ops_test::read_file;
using ops_test::write_file;

platform::ByteView bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(WriteBytesToFile, CreatesOrTruncatesAndWritesEveryByte) {
  const std::string folder = ops_test::fresh_test_folder();
  const std::string path = folder + "\\Tarvelo_setup.zip";
  std::string big(3 * 1024 * 1024 + 17, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31);
  EXPECT_TRUE(platform::write_bytes_to_file(path, bytes_of(big)));
  EXPECT_EQ(read_file(path), big);
  EXPECT_TRUE(platform::write_bytes_to_file(path, bytes_of("short")));
  EXPECT_EQ(read_file(path), "short");
  EXPECT_TRUE(platform::write_bytes_to_file(path, {}));
  EXPECT_TRUE(exists(path));
  EXPECT_EQ(read_file(path), "");
}

TEST(WriteBytesToFile, FalseForAnEmptyPathAndAFileThatCannotBeOpened) {
  const std::string folder = ops_test::fresh_test_folder();
  EXPECT_FALSE(platform::write_bytes_to_file("", bytes_of("x")));
  EXPECT_FALSE(platform::write_bytes_to_file(folder + "\\no-such-folder\\a.exe", bytes_of("x")));

  const std::string running = folder + "\\Tarvelo_Shortcut.exe";
  write_file(running, "still running");
  platform::unique_file held(::CreateFileA(running.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held);
  EXPECT_FALSE(platform::write_bytes_to_file(running, bytes_of("new")));
  held.reset();
  EXPECT_EQ(read_file(running), "still running");
}

TEST(RemoveFile, DeletesAFileAndRefusesOneInUseOrMissing) {
  const std::string folder = ops_test::fresh_test_folder();
  const std::string path = folder + "\\MorvaniZandor.ini";
  write_file(path, "[info]");
  {
    platform::unique_file held(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                             OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    EXPECT_FALSE(platform::remove_file(path));
  }
  EXPECT_TRUE(platform::remove_file(path));
  EXPECT_FALSE(exists(path));
  EXPECT_FALSE(platform::remove_file(path));
}

TEST(FileExists, FindsFilesAndFoldersButNotMissingNames) {
  const std::string folder = ops_test::fresh_test_folder();
  write_file(folder + "\\Tarvelo.exe", "MZ");
  ::CreateDirectoryA((folder + "\\淺说明").c_str(), nullptr);
  EXPECT_TRUE(platform::file_exists(folder + "\\Tarvelo.exe"));
  EXPECT_TRUE(platform::file_exists(folder + "\\淺说明"));
  EXPECT_FALSE(platform::file_exists(folder + "\\Nallex.exe"));
  EXPECT_FALSE(platform::file_exists(""));
}

}  // namespace
