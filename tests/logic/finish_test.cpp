// The finish: the hand-over INI and the checked program file in this process, and every
// path that ends the process in the finish driver, a program of its own.
#include "installer/finish.h"

#include <windows.h>
// After windows.h, which it needs.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <string>
#include <vector>

#include "fresh_state.h"
#include "installer/globals.h"
#include "installer/payload/payload.h"
#include "platform/shell.h"
#include "platform/ui/kit.h"
#include "test_support.h"
#include "test_window.h"

namespace {

using logic_test::exists;
using logic_test::read_file;

const std::string kDriver = "C:\\test-programs\\finish_driver.exe";
const std::string kWorkDir = "C:\\logic-finish";

// Wine's own folders, not the installer's answers: the temporary folder its registry
// names, the desktop and the programs menu.
std::string temp() { return logic_test::registry_temp_folder(); }
std::string desktop() { return logic_test::shell_folder(CSIDL_DESKTOPDIRECTORY); }
std::string programs() { return logic_test::shell_folder(CSIDL_PROGRAMS); }

std::string ini_for(const std::string& install_dir, bool with_desktop) {
  std::string s = "[info]\r\nmainname=Tarvelo加速器\r\nazmulu=" + install_dir +
                  "\\Tarvelo.exe\r\nxzmulu=" + install_dir + "\\Nallex.exe\r\n";
  if (with_desktop) s += "zmmulu=" + desktop() + "\r\n";
  s += "cdmulu=" + programs() + "\r\nazdmulu=" + install_dir + "\\\r\n";
  return s;
}

TEST(WineFolders, TheTestsOwnAnswersAreThere) {
  // The sandbox's facts, so that a wrong expectation above cannot pass by being empty.
  EXPECT_NE(temp(), "\\");
  EXPECT_NE(desktop(), "");
  EXPECT_NE(programs(), "");
  EXPECT_NE(desktop(), programs());
}

class HandoverIni : public logic_test::FreshInstallerState {
 protected:
  void SetUp() override {
    FreshInstallerState::SetUp();
    DeleteFileA(installer::handover_ini_path().c_str());
    installer::install_dir = "D:\\Tarvelo";
    installer::main_exe_name = "Tarvelo.exe";
  }
  void TearDown() override {
    ui::destroy_window(ids_window());
    logic_test::pump_for(100);
    DeleteFileA(installer::handover_ini_path().c_str());
    FreshInstallerState::TearDown();
  }
  static ui::WindowId ids_window() { return 1; }
  void open(bool desktop_ticked) {
    logic_test::WindowOptions options;
    options.desktop_ticked = desktop_ticked;
    layout_ = logic_test::installer_window_stand_in(options);
    ASSERT_TRUE(ui::load_window(layout_, false));
  }
  ui::WindowLayout layout_;
};

TEST_F(HandoverIni, PathsInTheTemporaryFolder) {
  EXPECT_EQ(installer::handover_ini_path(), temp() + "MorvaniZandor.ini");
  EXPECT_EQ(installer::shortcut_program_file_path(), temp() + "Tarvelo_Shortcut.exe");
  EXPECT_EQ(installer::shortcut_program_start_path(), temp() + "\\Tarvelo_Shortcut.exe");
}

TEST_F(HandoverIni, DesktopBoxTickedGivesSixKeysInOrder) {
  open(true);
  installer::write_handover_ini();
  const auto bytes = read_file(installer::handover_ini_path());
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, ini_for("D:\\Tarvelo", true));
  // Each folder value ends in a separator.
  EXPECT_NE(bytes->find("azdmulu=D:\\Tarvelo\\\r\n"), std::string::npos);
}

TEST_F(HandoverIni, DesktopBoxUntickedLeavesOutTheDesktop) {
  open(false);
  installer::write_handover_ini();
  EXPECT_EQ(read_file(installer::handover_ini_path()).value_or(""), ini_for("D:\\Tarvelo", false));
}

TEST_F(HandoverIni, StaleDesktopKeyIsRemovedWhenUnticked) {
  ASSERT_TRUE(logic_test::write_file(installer::handover_ini_path(),
                                     "[info]\r\nzmmulu=C:\\somewhere\\\r\nother=kept\r\n"));
  open(false);
  installer::write_handover_ini();
  const std::string bytes = read_file(installer::handover_ini_path()).value_or("");
  EXPECT_EQ(bytes.find("zmmulu"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("other=kept\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("azdmulu=D:\\Tarvelo\\\r\n"), std::string::npos) << bytes;
}

TEST(ShortcutProgramFile, HeldAgainstWritesAndDeletionWhileOpen) {
  platform::unique_file held = installer::write_verified_shortcut_program();
  ASSERT_TRUE(held);
  const std::string path = installer::shortcut_program_file_path();
  const platform::ByteView image = installer::shortcut_tool_image();
  EXPECT_EQ(read_file(path).value_or(""), std::string(image.begin(), image.end()));
  // Nobody can replace or delete it while the handle is open...
  HANDLE writer = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
  if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
  EXPECT_FALSE(DeleteFileA(path.c_str()));
  // ...and it can still be started from it.
  logic_test::Started started =
      logic_test::start("\"" + installer::shortcut_program_start_path() + "\"");
  EXPECT_TRUE(started.process);
  started.ends_within(10000);
  held.reset();
  EXPECT_TRUE(DeleteFileA(path.c_str()));
}

TEST(ShortcutProgramFile, LeftoverInUseIsNotUsed) {
  const std::string path = installer::shortcut_program_file_path();
  ASSERT_TRUE(CopyFileA("C:\\test-programs\\sleep_exit.exe", path.c_str(), FALSE));
  logic_test::Started leftover = logic_test::start("\"" + path + "\" 60000");
  ASSERT_TRUE(leftover.running());
  EXPECT_FALSE(installer::write_verified_shortcut_program());
  TerminateProcess(leftover.process.get(), 0);
  leftover.ends_within(5000);
  DeleteFileA(path.c_str());
}

// The finish driver's runs. Each starts from a clean temporary folder and work folder.
class FinishRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // A shortcut program started by an earlier case may still be making its links, and
    // holds its file while it runs: wait for it (it ends by itself), end it if it hangs.
    for (int i = 0; i < 300 && logic_test::count_processes("Tarvelo_Shortcut.exe") > 0; ++i)
      Sleep(100);
    end_leftover_shortcut_programs();
    logic_test::remove_tree(kWorkDir);
    logic_test::make_folders(kWorkDir);
    DeleteFileA((temp() + "MorvaniZandor.ini").c_str());
    DeleteFileA((temp() + "Tarvelo_Shortcut.exe").c_str());
    ASSERT_FALSE(exists(temp() + "MorvaniZandor.ini"));
    ASSERT_FALSE(exists(temp() + "Tarvelo_Shortcut.exe"));
    ASSERT_FALSE(exists(kWorkDir + "\\starts.txt"));
  }
  static void end_leftover_shortcut_programs() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL ok = Process32First(snapshot, &entry); ok; ok = Process32Next(snapshot, &entry)) {
      if (lstrcmpiA(entry.szExeFile, "Tarvelo_Shortcut.exe") != 0) continue;
      platform::unique_handle p(
          OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID));
      if (p && TerminateProcess(p.get(), 99)) WaitForSingleObject(p.get(), 5000);
    }
    CloseHandle(snapshot);
  }
  // The plain starts the driver saw, each as "shown|..." or "hidden|..." for the window.
  std::vector<std::string> starts() {
    std::vector<std::string> lines, result;
    const std::string text = read_file(kWorkDir + "\\starts.txt").value_or("");
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t end = text.find("\r\n", at);
      if (end == std::string::npos) break;
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
      result.push_back(lines[i] + "|" + lines[i + 1]);
    return result;
  }
  // An install folder holding the stand-in product that reports its start.
  void install_product(const std::string& dir) {
    logic_test::remove_tree(dir);
    logic_test::make_folders(dir);
    ASSERT_TRUE(
        CopyFileA("C:\\test-programs\\record_start.exe", (dir + "\\Tarvelo.exe").c_str(), FALSE));
  }
  DWORD drive(const std::string& scenario, const std::string& dir) {
    return logic_test::run("\"" + kDriver + "\" " + scenario + " \"" + dir + "\"");
  }
  // The product's report, once it has written it.
  std::string product_report(const std::string& dir, DWORD ms = 5000) {
    for (DWORD waited = 0; waited < ms; waited += 100) {
      if (auto r = read_file(dir + "\\started.txt"); r && !r->empty()) return *r;
      Sleep(100);
    }
    return "";
  }
};

TEST_F(FinishRun, MissingMainExecutableShowsTheFailureAndEnds) {
  const std::string dir = "D:\\logic-finish\\empty";
  logic_test::remove_tree(dir);
  logic_test::make_folders(dir);
  EXPECT_EQ(drive("finish", dir), 0u);
  EXPECT_EQ(read_file(kWorkDir + "\\box.txt").value_or(""),
            "安装失败，请在官网询问客服具体原因\r\n" + std::to_string(0x2040) + "\r\n\r\n");
  EXPECT_FALSE(exists(temp() + "MorvaniZandor.ini"));
  EXPECT_FALSE(exists(temp() + "Tarvelo_Shortcut.exe"));
}

TEST_F(FinishRun, ProductStartedFromAFolderWithBlanks) {
  const std::string dir = "D:\\logic finish\\Program Files (x86)\\Tarvelo";
  install_product(dir);
  EXPECT_EQ(drive("finish", dir), 0u);
  const std::string report = product_report(dir);
  EXPECT_EQ(report, dir + "\\Tarvelo.exe\r\n\"" + dir + "\\Tarvelo.exe\"\r\n");
  EXPECT_FALSE(exists(temp() + "MorvaniZandor.ini"));
  EXPECT_FALSE(exists(kWorkDir + "\\box.txt"));
  // The window went out of sight before either program started; the shortcut program
  // under the doubled separator, the product under its quoted path.
  EXPECT_EQ(starts(), (std::vector<std::string>{
                          "shown|(opened)",
                          "hidden|\"" + temp() + "\\Tarvelo_Shortcut.exe\"",
                          "hidden|\"" + dir + "\\Tarvelo.exe\"",
                      }));
  // The shortcut program found the INI and made its Start-menu links.
  const std::string menu = programs() + "Tarvelo加速器";
  for (int i = 0; i < 100 && !exists(menu + "\\卸载Tarvelo加速器.lnk"); ++i) Sleep(100);
  EXPECT_TRUE(exists(menu + "\\Tarvelo加速器.lnk"));
  EXPECT_TRUE(exists(menu + "\\卸载Tarvelo加速器.lnk"));
  for (int i = 0; i < 300 && logic_test::count_processes("Tarvelo_Shortcut.exe") > 0; ++i)
    Sleep(100);
  logic_test::remove_tree(menu);
}

TEST_F(FinishRun, ShortcutProgramThatHasEndedHasItsFileRemoved) {
  const std::string dir = "D:\\logic-finish\\settled";
  install_product(dir);
  // The start returns only once the shortcut program has made its links and ended.
  EXPECT_EQ(drive("finish-settled", dir), 0u);
  EXPECT_FALSE(exists(temp() + "Tarvelo_Shortcut.exe"));
  EXPECT_FALSE(exists(temp() + "MorvaniZandor.ini"));
  EXPECT_NE(product_report(dir), "");
  const std::string menu = programs() + "Tarvelo加速器";
  EXPECT_TRUE(exists(menu + "\\卸载Tarvelo加速器.lnk"));
  logic_test::remove_tree(menu);
}

TEST_F(FinishRun, RefusedShortcutProgramStartGoesToTheShellUnderTheDoubledSeparator) {
  const std::string dir = "D:\\logic-finish\\refused";
  install_product(dir);
  EXPECT_EQ(drive("finish-refused", dir), 0u);
  EXPECT_EQ(read_file(kWorkDir + "\\shell.txt").value_or(""),
            "runas\r\n" + temp() + "\\Tarvelo_Shortcut.exe\r\n");
  // The product still started, plainly; nothing ran the program file, so it went.
  EXPECT_EQ(product_report(dir), dir + "\\Tarvelo.exe\r\n\"" + dir + "\\Tarvelo.exe\"\r\n");
  EXPECT_FALSE(exists(temp() + "Tarvelo_Shortcut.exe"));
  EXPECT_FALSE(exists(temp() + "MorvaniZandor.ini"));
}

TEST_F(FinishRun, RunningShortcutProgramKeepsItsFileWhileTheIniGoes) {
  const std::string dir = "D:\\logic-finish\\busy";
  install_product(dir);
  const std::string program = temp() + "Tarvelo_Shortcut.exe";
  ASSERT_TRUE(CopyFileA("C:\\test-programs\\sleep_exit.exe", program.c_str(), FALSE));
  logic_test::Started leftover = logic_test::start("\"" + program + "\" 60000");
  ASSERT_TRUE(leftover.running());

  EXPECT_EQ(drive("finish", dir), 0u);
  EXPECT_TRUE(exists(program));
  EXPECT_FALSE(exists(temp() + "MorvaniZandor.ini"));
  // The file could not be written this run, so the leftover was not started again; the
  // product was.
  EXPECT_EQ(logic_test::count_processes("Tarvelo_Shortcut.exe"), 1);
  EXPECT_NE(product_report(dir), "");
  TerminateProcess(leftover.process.get(), 0);
  leftover.ends_within(5000);
  DeleteFileA(program.c_str());
}

TEST_F(FinishRun, RefusedPlainStartGoesToTheShellWithTheSamePath) {
  const std::string dir = "D:\\logic-finish\\unrunnable";
  logic_test::remove_tree(dir);
  logic_test::make_folders(dir);
  // Not a program: CreateProcessA refuses it.
  ASSERT_TRUE(logic_test::write_file(dir + "\\Tarvelo.exe", "not a program"));
  EXPECT_EQ(drive("finish-shell", dir), 0u);
  // Only the product went to the shell; the shortcut program started plainly.
  EXPECT_EQ(read_file(kWorkDir + "\\shell.txt").value_or(""),
            "runas\r\n" + dir + "\\Tarvelo.exe\r\n");
  EXPECT_FALSE(exists(temp() + "MorvaniZandor.ini"));
}

TEST_F(FinishRun, ClosingAfterTheInstallRunsTheFinish) {
  const std::string dir = "D:\\logic-finish\\closed";
  install_product(dir);
  EXPECT_EQ(drive("close-done", dir), 0u);
  EXPECT_NE(product_report(dir), "");
  EXPECT_FALSE(exists(temp() + "MorvaniZandor.ini"));
}

TEST_F(FinishRun, FrameCloseButtonAfterTheInstallEndsWithoutTheHandOver) {
  const std::string dir = "D:\\logic-finish\\frame-closed";
  install_product(dir);
  EXPECT_EQ(drive("frame-close-done", dir), 0u);
  EXPECT_EQ(product_report(dir, 1500), "");
  EXPECT_FALSE(exists(temp() + "MorvaniZandor.ini"));
  EXPECT_FALSE(exists(temp() + "Tarvelo_Shortcut.exe"));
  EXPECT_EQ(logic_test::count_processes("Tarvelo_Shortcut.exe"), 0);
}

TEST_F(FinishRun, ClosingBeforeTheInstallEndsAtOnce) {
  const std::string dir = "D:\\logic-finish\\early";
  install_product(dir);
  EXPECT_EQ(drive("close-early", dir), 0u);
  EXPECT_EQ(product_report(dir, 1500), "");
  EXPECT_FALSE(exists(temp() + "MorvaniZandor.ini"));
  EXPECT_FALSE(exists(temp() + "Tarvelo_Shortcut.exe"));
  EXPECT_FALSE(exists(kWorkDir + "\\box.txt"));
}

}  // namespace
