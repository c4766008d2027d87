// The tree below D:\ops-links is planted by plant_links.sh before these tests run: Wine
// shows a Linux symbolic link to a folder as a reparse point, as Windows shows a junction.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ops_paths.h"
#include "platform/files.h"

namespace {

using test_support::exists;
using test_support::read_file;

const std::string kBase = "D:\\ops-links";

TEST(RemoveDirectoryTreeLinks, TheFixtureHoldsRealLinks) {
  const DWORD attributes = ::GetFileAttributesA((kBase + "\\tree\\sub\\link").c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_REPARSE_POINT) << std::hex << attributes;
}

TEST(RemoveDirectoryTreeLinks, LinksInsideTheTreeStayAndWhatTheyPointToIsUntouched) {
  EXPECT_FALSE(platform::remove_directory_tree(kBase + "\\tree"));
  EXPECT_FALSE(exists(kBase + "\\tree\\top.txt"));
  EXPECT_FALSE(exists(kBase + "\\tree\\sub\\deeper"));
  EXPECT_TRUE(exists(kBase + "\\tree\\sub\\link"));
  EXPECT_EQ(read_file(kBase + "\\precious\\keep.txt"), "keep\n");
  EXPECT_EQ(read_file(kBase + "\\precious\\inner\\deep.txt"), "keep\n");
  EXPECT_EQ(read_file(kBase + "\\precious-too\\keep.txt"), "keep\n");
  EXPECT_TRUE(exists(kBase + "\\tree\\file-link.txt")) << "a link to a file stays too";
  const DWORD empty = ::GetFileAttributesA((kBase + "\\empty-target").c_str());
  EXPECT_TRUE(empty != INVALID_FILE_ATTRIBUTES && (empty & FILE_ATTRIBUTE_DIRECTORY));
}

TEST(RemoveDirectoryTreeLinks, APathBelowALinkIsLeftAlone) {
  EXPECT_FALSE(platform::remove_directory_tree(kBase + "\\linked\\inner"));
  EXPECT_FALSE(platform::remove_directory_tree(kBase + "\\linked\\inner\\深层"));
  EXPECT_EQ(read_file(kBase + "\\elsewhere\\inner\\file.txt"), "keep\n");
  EXPECT_EQ(read_file(kBase + "\\elsewhere\\inner\\深层\\file.txt"), "keep\n");
}

TEST(RemoveDirectoryTreeLinks, APathThatIsALinkIsLeftAlone) {
  EXPECT_FALSE(platform::remove_directory_tree(kBase + "\\link-itself"));
  EXPECT_TRUE(exists(kBase + "\\link-itself"));
  EXPECT_EQ(read_file(kBase + "\\elsewhere\\inner\\file.txt"), "keep\n");
}

}  // namespace
