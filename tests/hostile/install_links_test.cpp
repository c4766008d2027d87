// The install worker with folder links on the way to its install folder, planted by
// plant_links.sh: above one of the installer's own fixed places a link is never followed;
// above a folder the user picked it is the user's own choice.
#include <windows.h>
// After windows.h, which it needs.
#include <gtest/gtest.h>
#include <shlwapi.h>

#include <string>

#include "installer/globals.h"
#include "installer/handlers.h"
#include "installer/install_worker.h"
#include "installer/layouts/ids.h"
#include "platform/ui/kit.h"
#include "test_support.h"
#include "test_window.h"

namespace {

using logic_test::exists;
using logic_test::read_file;

const char kUninstallKey[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarvelo加速器";

bool registered() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

bool is_link(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

class InstallLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, kUninstallKey);
    installer::main_exe_name = "Tarvelo.exe";
    logic_test::WindowOptions options;
    options.bindings = {{ids::kZip, 1, ui::Handler1(&installer::on_extract_progress)}};
    layout_ = logic_test::installer_window_stand_in(options);
    ASSERT_TRUE(ui::load_window(layout_, false));
  }
  void TearDown() override {
    ui::destroy_window(ids::kInstallerWindow);
    logic_test::pump_for(100);
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, kUninstallKey);
  }
  ui::WindowLayout layout_;
};

TEST_F(InstallLinks, AFixedPlaceBelowALinkIsNeverWrittenInto) {
  ASSERT_TRUE(is_link("D:\\Program Files (x86)")) << "links not planted";
  installer::install_dir = "D:\\Program Files (x86)\\Tarvelo";
  logic_test::BoxRecorder boxes;
  EXPECT_FALSE(installer::install_steps());
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, "安装失败，请在官网询问客服具体原因");
  EXPECT_FALSE(registered());
  // Neither the earlier-install removal nor the unpack went through the link.
  EXPECT_EQ(read_file("D:\\pf-elsewhere\\Tarvelo\\Zandor.ini").value_or(""), "[kept]\n");
  EXPECT_EQ(read_file("D:\\pf-elsewhere\\kept.txt").value_or(""), "kept\n");
  EXPECT_FALSE(exists("D:\\pf-elsewhere\\Tarvelo\\Tarvelo.exe"));
  EXPECT_FALSE(exists(installer::temporary_archive_path()));
}

TEST_F(InstallLinks, AFolderThePersonPickedMayBeALink) {
  ASSERT_TRUE(is_link("D:\\picked-link")) << "links not planted";
  logic_test::remove_tree("D:\\picked-target\\Tarvelo");
  installer::install_dir = "D:\\picked-link\\Tarvelo";
  logic_test::BoxRecorder boxes;
  EXPECT_TRUE(installer::install_steps());
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_TRUE(registered());
  EXPECT_TRUE(exists("D:\\picked-target\\Tarvelo\\Tarvelo.exe"));
}

}  // namespace
