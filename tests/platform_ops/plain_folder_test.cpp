// Folder or not, plain or a link, asked by name. The links below D:\ops-links are planted
// by plant_links.sh; these tests only look at them.
#include "platform/plain_folder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.h"

namespace {

struct Case {
  const char* path;
  bool folder;
  bool plain;
};

TEST(PlainFolder, AFolderLinkIsAFolderButNoPlainOne) {
  const Case cases[] = {
      {"D:\\ops-links\\elsewhere", true, true},
      {"D:\\ops-links\\elsewhere\\inner\\深层", true, true},
      {"D:\\ops-links\\link-itself", true, false},
      {"D:\\ops-links\\precious\\keep.txt", false, false},
      {"D:\\ops-links\\no-such-entry", false, false},
  };
  for (const Case& c : cases) {
    const std::string path = c.path;
    // The wide form of the same path, as the shortcut program asks.
    const std::wstring wide = platform::widen(path, CP_ACP);
    EXPECT_EQ(platform::is_folder(path), c.folder) << c.path;
    EXPECT_EQ(platform::is_folder(wide), c.folder) << c.path;
    EXPECT_EQ(platform::is_plain_folder(path), c.plain) << c.path;
    EXPECT_EQ(platform::is_plain_folder(wide), c.plain) << c.path;
  }
}

}  // namespace
