// A folder picked with "浏览" and installed into with "快速安装": held from the pick to the
// end of the unpack, so that another program cannot rename it away meanwhile; a link that
// was there at the pick is the user's choice and is followed.
#include <string>

#include "install_fixture.h"
#include "installer/install_worker.h"
#include "installer/quick_install.h"
#include "pick_folder.h"
#include "tests/support/files.h"
#include "folder_swap.h"

namespace {

using test_support::exists;
using logic_test::kRenameRefused;
using logic_test::kSwapped;
using test_support::read_file;
using logic_test::swap_by_another_program;

class PickedInstall : public logic_test::InstallWindowTest {
 protected:
  void SetUp() override {
    InstallWindowTest::SetUp();
    ui::write_control_property(ids::kInstallerWindow, ids::kAgreeBox, ui::kTicked, 1);
  }
  // "快速安装", the window kept going until the worker has ended.
  void quick_install() {
    installer::on_quick_install_click();
    for (int i = 0; i < 1200 && installer::worker_running.load(); ++i) test_support::pump_for(100);
    ASSERT_FALSE(installer::worker_running.load());
  }
};

// What an earlier install left at D:\Tarvelo, a fixed place that the install deletes.
void plant_earlier_install() {
  test_support::make_folders("D:\\Tarvelo\\Tarvelo");
  test_support::write_file("D:\\Tarvelo\\old.txt", "old");
  test_support::write_file("D:\\Tarvelo\\Tarvelo\\Tarvelo.exe", "old");
}

TEST_F(PickedInstall, TheInstallLandsInTheFolderPicked) {
  struct Case {
    const char* what;
    const wchar_t* pick;
    const char* held;  // the folder the pick leads to
    void (*before)();
  };
  const Case cases[] = {
      {"a plain folder", L"D:\\picked-plain", "D:\\picked-plain",
       [] { test_support::make_folders("D:\\picked-plain"); }},
      {"a link that was there at the pick", L"D:\\picked-link", "D:\\picked-target", [] {}},
      // Its hold keeps the folder itself through the deletion of the earlier install, so
      // that it is still the folder picked when the unpack begins.
      {"an earlier-install folder", L"D:\\Tarvelo", "D:\\Tarvelo", &plant_earlier_install},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logic_test::reset_installer_state();
    installer::main_exe_name = "Tarvelo.exe";
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, logic_test::kUninstallKey);
    test_support::remove_tree(std::string(c.held) + "\\Tarvelo");
    c.before();
    const std::string install_dir = std::string(c.held) + "\\Tarvelo";

    logic_test::pick_folder(c.pick);
    ASSERT_NE(installer::install_dir, "") << "the pick was not taken";
    EXPECT_EQ(swap_by_another_program(c.held), kRenameRefused) << "held from the pick";
    logic_test::BoxRecorder boxes;
    quick_install();

    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(installer::install_done(), "真");
    EXPECT_TRUE(logic_test::uninstall_entry_exists());
    const auto exe = read_file(install_dir + "\\Tarvelo.exe");
    EXPECT_TRUE(exe && exe->size() > 1000 && exe->compare(0, 2, "MZ") == 0)
        << "the product's own program";
    EXPECT_TRUE(exists(install_dir + "\\Nallexqd.dat"));
    EXPECT_FALSE(exists(std::string(c.held) + "-away"));
    EXPECT_FALSE(exists("D:\\Tarvelo\\old.txt")) << "the earlier install is gone";
    EXPECT_EQ(swap_by_another_program(c.held), kSwapped) << "released once the unpack ended";
  }
}

}  // namespace
