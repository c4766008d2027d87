// A folder held by the name that leads to it, links followed, and told apart from others by
// its identity. The links below D:\ops-links are planted by plant_links.sh before these
// tests run.
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>

#include "ops_paths.h"
#include "platform/files.h"

namespace platform {
// A failure shows the two numbers rather than the object's bytes.
void PrintTo(const FileIdentity& identity, std::ostream* out) {
  *out << std::hex << identity.volume_serial << ":" << identity.index;
}
}  // namespace platform

namespace {

using test_support::exists;

const std::string kBase = "D:\\ops-links";

// The folder is held only until this returns; what the tests compare is the identity read
// meanwhile. Two paths that both failed would yield equal default identities, so the EXPECT_TRUE
// is what keeps such a pair from passing.
platform::FileIdentity identity_of(const std::string& path) {
  const platform::unique_file held = platform::hold_folder_through_links(path);
  EXPECT_TRUE(held) << path;
  return platform::file_identity(held.get()).value_or(platform::FileIdentity{});
}

TEST(HoldFolderThroughLinks, NobodyRenamesOrDeletesTheFolderWhileItIsHeld) {
  const std::string folder = ops_test::fresh_test_folder() + "\\held";
  ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
  {
    // Lives in a block of its own: the handle closes at the brace, and the rename after it
    // succeeds only because of that.
    const platform::unique_file held = platform::hold_folder_through_links(folder);
    ASSERT_TRUE(held);
    EXPECT_FALSE(::MoveFileA(folder.c_str(), (folder + "-moved").c_str()));
    EXPECT_FALSE(::RemoveDirectoryA(folder.c_str()));
    EXPECT_TRUE(exists(folder));
  }
  EXPECT_TRUE(::MoveFileA(folder.c_str(), (folder + "-moved").c_str())) << "released";
}

TEST(HoldFolderThroughLinks, LinksOnTheWayAreFollowedToTheFolderTheyLeadTo) {
  struct Case {
    const char* what;
    std::string path;
    std::string leads_to;
  };
  const Case cases[] = {
      {"a plain folder", kBase + "\\precious", kBase + "\\precious"},
      {"the path itself a link", kBase + "\\link-itself", kBase + "\\elsewhere"},
      {"a link above the path", kBase + "\\linked\\inner", kBase + "\\elsewhere\\inner"},
  };
  // hold_plain_folder refuses a link. Were it to hold this path, a real folder would stand where
  // the link is needed, and the second case would not test the following of links.
  ASSERT_FALSE(platform::hold_plain_folder(kBase + "\\link-itself")) << "links not planted";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const platform::FileIdentity held = identity_of(c.path);
    EXPECT_EQ(held, identity_of(c.leads_to));
    // Guards the comparison above, which would also pass if every folder had the same identity.
    EXPECT_NE(held, identity_of(kBase + "\\precious-too")) << "another folder";
  }
}

TEST(HoldFolderThroughLinks, NothingAndFilesAreNotHeld) {
  const std::string folder = ops_test::fresh_test_folder();
  test_support::write_file(folder + "\\file.txt", "a file");
  EXPECT_FALSE(platform::hold_folder_through_links(folder + "\\file.txt"));
  EXPECT_FALSE(platform::hold_folder_through_links(folder + "\\missing"));
  // A handle that names no file gives no identity rather than a default one.
  EXPECT_FALSE(platform::file_identity(INVALID_HANDLE_VALUE));
}

}  // namespace
