// The install worker with folder links on the way to its install folder, planted by
// plant_links.sh: above one of the installer's own fixed places a link is never followed;
// above a folder the user picked it is the user's own choice.
#include <string>

#include "install_fixture.h"
#include "installer/install_worker.h"
#include "tests/support/files.h"

namespace {

using test_support::exists;
using test_support::read_file;

using logic_test::uninstall_entry_exists;

bool is_link(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

using InstallLinks = logic_test::InstallWindowTest;

TEST_F(InstallLinks, AFixedPlaceBelowALinkIsNeverWrittenInto) {
  ASSERT_TRUE(is_link("D:\\Program Files (x86)")) << "links not planted";
  installer::install_dir = "D:\\Program Files (x86)\\Tarvelo";
  logic_test::BoxRecorder boxes;
  EXPECT_FALSE(installer::install_steps());
  // The worker owns no window: the failure message is the UI thread's to show.
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_FALSE(uninstall_entry_exists());
  // Neither the earlier-install removal nor the unpack went through the link.
  EXPECT_EQ(read_file("D:\\pf-elsewhere\\Tarvelo\\Zandor.ini").value_or(""), "[kept]\n");
  EXPECT_EQ(read_file("D:\\pf-elsewhere\\kept.txt").value_or(""), "kept\n");
  EXPECT_FALSE(exists("D:\\pf-elsewhere\\Tarvelo\\Tarvelo.exe"));
  EXPECT_FALSE(exists(installer::temporary_archive_path()));
}

TEST_F(InstallLinks, AFolderThePersonPickedMayBeALink) {
  ASSERT_TRUE(is_link("D:\\picked-link")) << "links not planted";
  test_support::remove_tree("D:\\picked-target\\Tarvelo");
  installer::install_dir = "D:\\picked-link\\Tarvelo";
  logic_test::BoxRecorder boxes;
  EXPECT_TRUE(installer::install_steps());
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_TRUE(uninstall_entry_exists());
  EXPECT_TRUE(exists("D:\\picked-target\\Tarvelo\\Tarvelo.exe"));
}

}  // namespace
