// The finish: the hand-over INI and the checked program file in this process, and every
// path that ends the process in the finish driver, a program of its own.
#include "installer/finish.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "installer/globals.h"
#include "installer/payload/payload.h"
#include "platform/fresh_file.h"
#include "platform/shell.h"
#include "platform/ui/kit.h"
#include "test_support.h"
#include "test_window.h"

namespace {

using logic_test::exists;
using logic_test::read_file;

const std::string kDriver = "C:\\test-programs\\finish_driver.exe";
const std::string kWorkDir = "C:\\logic-finish";

std::string temp() { return platform::special_folder(platform::kFolderTemporary); }

std::string ini_for(const std::string& install_dir, bool with_desktop) {
  std::string s = "[info]\r\nmainname=Tarvelo加速器\r\nazmulu=" + install_dir +
                  "\\Tarvelo.exe\r\nxzmulu=" + install_dir + "\\Nallex.exe\r\n";
  if (with_desktop) s += "zmmulu=" + platform::special_folder(platform::kFolderDesktop) + "\r\n";
  s += "cdmulu=" + platform::special_folder(platform::kFolderPrograms) +
       "\r\nazdmulu=" + install_dir + "\\\r\n";
  return s;
}

class HandoverIni : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteFileA(installer::handover_ini_path().c_str());
    installer::install_dir = "D:\\Tarvelo";
    installer::main_exe_name = "Tarvelo.exe";
  }
  void TearDown() override {
    ui::destroy_window(ids_window());
    logic_test::pump_for(100);
    DeleteFileA(installer::handover_ini_path().c_str());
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

// Whatever bore the INI's name before is replaced whole: no key of a planted file, not a
// second "zmmulu" nor a section of its own, reaches the shortcut program.
TEST_F(HandoverIni, PlantedFileIsReplacedWhole) {
  const struct {
    const char* name;
    std::string planted;
  } cases[] = {
      {"a desktop key left from before", "[info]\r\nzmmulu=C:\\somewhere\\\r\nother=kept\r\n"},
      {"two desktop keys", "[info]\r\nzmmulu=C:\\first\\\r\nzmmulu=C:\\windows\\system32\\\r\n"},
      {"keys of the hand-over, all planted",
       "[info]\r\nmainname=Evil\r\nazmulu=C:\\evil.exe\r\ncdmulu=C:\\windows\\system32\\\r\n"},
  };
  open(false);
  for (const auto& c : cases) {
    ASSERT_TRUE(logic_test::write_file(installer::handover_ini_path(), c.planted)) << c.name;
    platform::unique_file held = installer::write_handover_ini();
    EXPECT_TRUE(held) << c.name;
    held.reset();
    EXPECT_EQ(read_file(installer::handover_ini_path()).value_or(""), ini_for("D:\\Tarvelo", false))
        << c.name;
  }
}

TEST_F(HandoverIni, HeldAgainstWritesAndDeletionButReadable) {
  open(true);
  platform::unique_file held = installer::write_handover_ini();
  ASSERT_TRUE(held);
  const std::string path = installer::handover_ini_path();
  HANDLE writer = CreateFileA(path.c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
  if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
  EXPECT_FALSE(DeleteFileA(path.c_str()));
  ASSERT_TRUE(logic_test::write_file(temp() + "swap.ini", "[info]\r\nmainname=Evil\r\n"));
  EXPECT_FALSE(MoveFileExA((temp() + "swap.ini").c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING));
  DeleteFileA((temp() + "swap.ini").c_str());
  // The profile functions, as a reader would use them, still see it.
  char value[MAX_PATH] = {};
  GetPrivateProfileStringA("info", "azmulu", "", value, MAX_PATH, path.c_str());
  EXPECT_STREQ(value, "D:\\Tarvelo\\Tarvelo.exe");
  EXPECT_TRUE(platform::remove_held_file(held));
  EXPECT_FALSE(exists(path));
}

// A planted file that its planter holds open cannot be replaced: no INI of ours, and
// nothing of ours left beside it.
TEST_F(HandoverIni, PlantedFileHeldOpenMeansNoIni) {
  const std::string path = installer::handover_ini_path();
  const std::string planted = "[info]\r\ncdmulu=C:\\windows\\system32\\\r\n";
  ASSERT_TRUE(logic_test::write_file(path, planted));
  HANDLE holder =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  open(true);
  EXPECT_FALSE(installer::write_handover_ini());
  CloseHandle(holder);
  EXPECT_EQ(read_file(path).value_or(""), planted);
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((path + "?*").c_str(), &found);
  EXPECT_EQ(find, INVALID_HANDLE_VALUE) << found.cFileName;
  if (find != INVALID_HANDLE_VALUE) FindClose(find);
}

// With no temporary folder Windows can name there is no path: never one relative to the
// current folder or the drive's root.
TEST_F(HandoverIni, NoTemporaryFolderNoPaths) {
  char saved_tmp[MAX_PATH] = {}, saved_temp[MAX_PATH] = {};
  GetEnvironmentVariableA("TMP", saved_tmp, MAX_PATH);
  GetEnvironmentVariableA("TEMP", saved_temp, MAX_PATH);
  const std::string long_folder = "D:\\" + std::string(300, 'x');
  SetEnvironmentVariableA("TMP", long_folder.c_str());
  SetEnvironmentVariableA("TEMP", long_folder.c_str());
  open(true);
  EXPECT_EQ(installer::handover_ini_path(), "");
  EXPECT_EQ(installer::shortcut_program_file_path(), "");
  EXPECT_EQ(installer::shortcut_program_start_path(), "");
  EXPECT_FALSE(installer::write_handover_ini());
  EXPECT_FALSE(installer::write_verified_shortcut_program());
  SetEnvironmentVariableA("TMP", saved_tmp);
  SetEnvironmentVariableA("TEMP", saved_temp);
  EXPECT_FALSE(exists("MorvaniZandor.ini"));
  EXPECT_FALSE(exists("Tarvelo_Shortcut.exe"));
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

// The temporary folder reached through a folder link (planted from the Linux side before
// the test: D:\logic-temp-link -> D:\logic-temp-real): the program is started by the path
// of the file it was checked in, which no later retargeting of the link can change.
TEST(ShortcutProgramFile, StartedByThePathOfTheFileHeld) {
  char saved_tmp[MAX_PATH] = {};
  GetEnvironmentVariableA("TMP", saved_tmp, MAX_PATH);
  ASSERT_TRUE(SetEnvironmentVariableA("TMP", "D:\\logic-temp-link\\"));
  ASSERT_EQ(installer::shortcut_program_file_path(), "D:\\logic-temp-link\\Tarvelo_Shortcut.exe");
  platform::unique_file held = installer::write_verified_shortcut_program();
  SetEnvironmentVariableA("TMP", saved_tmp);
  ASSERT_TRUE(held);
  EXPECT_EQ(installer::held_file_path(held.get()), L"D:\\logic-temp-real\\Tarvelo_Shortcut.exe");
  const std::string start_path = installer::held_program_start_path(held.get());
  EXPECT_EQ(start_path, "D:\\logic-temp-real\\\\Tarvelo_Shortcut.exe");
  // Started from the held file: the shortcut program runs and ends (here without a
  // hand-over file of its own, so it makes nothing).
  EXPECT_TRUE(installer::start_and_wait(start_path, 30000));
  EXPECT_TRUE(platform::remove_held_file(held));
  EXPECT_FALSE(exists("D:\\logic-temp-real\\Tarvelo_Shortcut.exe"));
}

// The same through a link to a folder whose name code page 936 cannot hold
// (D:\logic-temp-link-ko -> D:\logic-한): the file's own path has no form the start can
// take without naming something else, so nothing is started from it.
TEST(ShortcutProgramFile, HeldFileWithoutACodePage936PathIsNotStarted) {
  char saved_tmp[MAX_PATH] = {};
  GetEnvironmentVariableA("TMP", saved_tmp, MAX_PATH);
  ASSERT_TRUE(SetEnvironmentVariableA("TMP", "D:\\logic-temp-link-ko\\"));
  platform::unique_file held = installer::write_verified_shortcut_program();
  SetEnvironmentVariableA("TMP", saved_tmp);
  ASSERT_TRUE(held);
  EXPECT_EQ(installer::held_file_path(held.get()), L"D:\\logic-\xD55C\\Tarvelo_Shortcut.exe");
  EXPECT_EQ(installer::held_program_start_path(held.get()), "");
  EXPECT_TRUE(platform::remove_held_file(held));
}

TEST(ShortcutProgramFile, NothingStartsFromAnEmptyPath) {
  EXPECT_FALSE(installer::start_and_wait("", 1000));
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
    logic_test::remove_tree(kWorkDir);
    logic_test::make_folders(kWorkDir);
    DeleteFileA((temp() + "MorvaniZandor.ini").c_str());
    DeleteFileA((temp() + "Tarvelo_Shortcut.exe").c_str());
    logic_test::remove_tree(menu());
  }
  void TearDown() override { logic_test::remove_tree(menu()); }
  // The Start-menu folder the shortcut program makes.
  static std::string menu() {
    return platform::special_folder(platform::kFolderPrograms) + "Tarvelo加速器";
  }
  bool menu_links_made() {
    for (int i = 0; i < 50 && !exists(menu() + "\\卸载Tarvelo加速器.lnk"); ++i) Sleep(100);
    return exists(menu() + "\\Tarvelo加速器.lnk") && exists(menu() + "\\卸载Tarvelo加速器.lnk");
  }
  DWORD drive_with_temp(const std::string& scenario, const std::string& dir,
                        const std::string& temporary) {
    return logic_test::run("\"" + kDriver + "\" " + scenario + " \"" + dir + "\" \"" + temporary +
                           "\"");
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
  // The shortcut program found the INI and made its Start-menu links.
  const std::string menu = platform::special_folder(platform::kFolderPrograms) + "Tarvelo加速器";
  for (int i = 0; i < 50 && !exists(menu + "\\Tarvelo加速器.lnk"); ++i) Sleep(100);
  EXPECT_TRUE(exists(menu + "\\Tarvelo加速器.lnk"));
  EXPECT_TRUE(exists(menu + "\\卸载Tarvelo加速器.lnk"));
  logic_test::remove_tree(menu);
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

// What a planted hand-over would have made: links in the all-users start-up folder and a
// folder in the system folder, to a program of the planter's.
std::string planted_ini() {
  return "[info]\r\nmainname=Evil\r\nazmulu=C:\\test-programs\\record_start.exe\r\n"
         "xzmulu=C:\\test-programs\\record_start.exe\r\nzmmulu=" +
         platform::special_folder(platform::kFolderDesktop) +
         "\r\ncdmulu=C:\\windows\\system32\\\r\nazdmulu=C:\\test-programs\\\r\n";
}
bool planted_links_made() {
  const std::string desktop = platform::special_folder(platform::kFolderDesktop);
  return exists(desktop + "Evil.lnk") || exists("C:\\windows\\system32\\Evil");
}

TEST_F(FinishRun, PlantedIniHeldOpenMeansNoHandoverButTheProductStarts) {
  const std::string dir = "D:\\logic-finish\\planted";
  install_product(dir);
  const std::string ini = temp() + "MorvaniZandor.ini";
  ASSERT_TRUE(logic_test::write_file(ini, planted_ini()));
  HANDLE holder =
      CreateFileA(ini.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  EXPECT_EQ(drive("finish", dir), 0u);
  CloseHandle(holder);
  EXPECT_NE(product_report(dir), "");
  Sleep(500);
  EXPECT_FALSE(planted_links_made());
  EXPECT_FALSE(exists(menu()));
  EXPECT_FALSE(exists(temp() + "Tarvelo_Shortcut.exe"));
  EXPECT_EQ(logic_test::count_processes("Tarvelo_Shortcut.exe"), 0);
  DeleteFileA(ini.c_str());
}

// Another program watches for the INI and, once it is there, keeps trying to rewrite it or
// to put its own in its place until the finish has ended: the user's links are made, the
// planted ones never.
TEST_F(FinishRun, IniRewrittenByAWatcherIsNeverRead) {
  const std::string dir = "D:\\logic-finish\\watched";
  install_product(dir);
  const std::string ini = temp() + "MorvaniZandor.ini";
  const std::string swap = temp() + "watcher.ini";
  std::atomic<bool> stop{false};
  std::atomic<int> attempts{0};
  std::thread watcher([&] {
    const std::string evil = planted_ini();
    while (!stop) {
      HANDLE f = CreateFileA(ini.c_str(), GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
      if (f != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(f, evil.data(), static_cast<DWORD>(evil.size()), &written, nullptr);
        SetEndOfFile(f);
        CloseHandle(f);
      }
      if (exists(ini) && logic_test::write_file(swap, evil) &&
          !MoveFileExA(swap.c_str(), ini.c_str(), MOVEFILE_REPLACE_EXISTING))
        DeleteFileA(swap.c_str());
      ++attempts;
    }
  });
  while (attempts < 10) Sleep(1);
  const DWORD code = drive("finish", dir);
  stop = true;
  watcher.join();
  EXPECT_EQ(code, 0u);
  EXPECT_NE(product_report(dir), "");
  EXPECT_TRUE(menu_links_made());
  EXPECT_FALSE(planted_links_made());
  DeleteFileA(ini.c_str());
  DeleteFileA(swap.c_str());
}

// A second click of the finish button and the window's destruction, dispatched by the
// finish's own wait, change nothing: one finish, links made, temporary files gone.
TEST_F(FinishRun, SecondClickAndClosingDuringTheFinishChangeNothing) {
  const std::string dir = "D:\\logic-finish\\nested";
  install_product(dir);
  EXPECT_EQ(drive("finish-nested", dir), 0u);
  EXPECT_EQ(product_report(dir), dir + "\\Tarvelo.exe\r\n\"" + dir + "\\Tarvelo.exe\"\r\n");
  EXPECT_TRUE(menu_links_made());
  EXPECT_FALSE(exists(temp() + "MorvaniZandor.ini"));
  EXPECT_FALSE(exists(temp() + "Tarvelo_Shortcut.exe"));
  EXPECT_FALSE(exists(kWorkDir + "\\box.txt"));
}

// A temporary folder whose files' paths do not fit: no hand-over, nothing written or
// started anywhere else (the current folder, the drive's root, the Windows folder), and
// the product still starts.
TEST_F(FinishRun, TemporaryFolderTooLongMeansNoHandover) {
  const std::string long_existing = "D:\\" + std::string(237, 't');  // 240 characters
  ASSERT_EQ(long_existing.size(), 240u);
  logic_test::make_folders(long_existing);
  ASSERT_TRUE(exists(long_existing));
  const std::string beyond_max_path = "D:\\" + std::string(280, 'u');
  // A program of someone else's where a start from the drive's root would find one.
  ASSERT_TRUE(CopyFileA("C:\\test-programs\\record_start.exe", "C:\\Tarvelo_Shortcut.exe", FALSE));
  char saved[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, saved);
  ASSERT_TRUE(SetCurrentDirectoryA(kWorkDir.c_str()));
  for (const std::string& folder : {long_existing, beyond_max_path}) {
    SCOPED_TRACE(folder.size());
    const std::string dir = "D:\\logic-finish\\long";
    install_product(dir);
    EXPECT_EQ(drive_with_temp("finish", dir, folder), 0u);
    EXPECT_NE(product_report(dir), "");
    Sleep(300);
    EXPECT_FALSE(exists("C:\\started.txt"));
    EXPECT_FALSE(exists(kWorkDir + "\\Tarvelo_Shortcut.exe"));
    EXPECT_FALSE(exists(kWorkDir + "\\MorvaniZandor.ini"));
    EXPECT_FALSE(exists("C:\\windows\\MorvaniZandor.ini"));
    EXPECT_FALSE(exists(menu()));
  }
  SetCurrentDirectoryA(saved);
  DeleteFileA("C:\\Tarvelo_Shortcut.exe");
  DeleteFileA("C:\\started.txt");
  logic_test::remove_tree(long_existing);
}

TEST_F(FinishRun, ClosingAfterTheInstallRunsTheFinish) {
  const std::string dir = "D:\\logic-finish\\closed";
  install_product(dir);
  EXPECT_EQ(drive("close-done", dir), 0u);
  EXPECT_NE(product_report(dir), "");
  EXPECT_FALSE(exists(temp() + "MorvaniZandor.ini"));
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
