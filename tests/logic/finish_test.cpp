// The finish: the hand-over INI and the checked program file in this process, and every
// path that ends the process in the finish driver, a program of its own.
#include "installer/finish_handover.h"

#include <windows.h>
// After windows.h, which it needs.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "fresh_state.h"
#include "installer/globals.h"
#include "installer/payload/payload.h"
#include "platform/declared.h"
#include "platform/fresh_file.h"
#include "platform/shell.h"
#include "platform/ui/kit.h"
#include "tests/support/files.h"
#include "tests/support/processes.h"
#include "tests/support/started_process.h"
#include "tests/support/system_folders.h"
#include "test_window.h"
#include "tests/support/pump.h"
#include "tests/support/scoped_environment.h"

namespace {

using test_support::exists;
using test_support::read_file;
using test_support::ScopedEnvironment;

const std::string kDriver = "C:\\test-programs\\finish_driver.exe";
const std::string kWorkDir = "C:\\logic-finish";

// Wine's own folders, not the installer's answers: the temporary folder its registry
// names, the desktop and the programs menu.
std::string temp() { return test_support::registry_temp_folder(); }
std::string desktop() { return test_support::shell_folder(CSIDL_DESKTOPDIRECTORY); }
std::string programs() { return test_support::shell_folder(CSIDL_PROGRAMS); }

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
    test_support::pump_for(100);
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
    ASSERT_TRUE(test_support::write_file(installer::handover_ini_path(), c.planted)) << c.name;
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
  ASSERT_TRUE(test_support::write_file(temp() + "swap.ini", "[info]\r\nmainname=Evil\r\n"));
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
  ASSERT_TRUE(test_support::write_file(path, planted));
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
  {
    ScopedEnvironment environment;
    const std::string long_folder = "D:\\" + std::string(300, 'x');
    ASSERT_TRUE(environment.set("TMP", long_folder));
    ASSERT_TRUE(environment.set("TEMP", long_folder));
    open(true);
    EXPECT_EQ(installer::handover_ini_path(), "");
    EXPECT_EQ(installer::shortcut_program_file_path(), "");
    EXPECT_FALSE(installer::write_handover_ini());
    EXPECT_FALSE(installer::write_verified_shortcut_program());
  }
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
  test_support::Started started =
      test_support::start("\"" + installer::held_program_start_path(held.get()) + "\"");
  EXPECT_TRUE(started.process);
  started.ends_within(10000);
  held.reset();
  EXPECT_TRUE(DeleteFileA(path.c_str()));
}

// The temporary folder reached through a folder link (planted from the Linux side before
// the test: D:\logic-temp-link -> D:\logic-temp-real): the program is started by the path
// of the file it was checked in, which no later retargeting of the link can change.
TEST(ShortcutProgramFile, StartedByThePathOfTheFileHeld) {
  platform::unique_file held;
  {
    ScopedEnvironment environment;
    ASSERT_TRUE(environment.set("TMP", "D:\\logic-temp-link\\"));
    ASSERT_EQ(installer::shortcut_program_file_path(),
              "D:\\logic-temp-link\\Tarvelo_Shortcut.exe");
    held = installer::write_verified_shortcut_program();
  }
  ASSERT_TRUE(held);
  EXPECT_EQ(installer::held_file_path(held.get()), L"D:\\logic-temp-real\\Tarvelo_Shortcut.exe");
  const std::string start_path = installer::held_program_start_path(held.get());
  EXPECT_EQ(start_path, "D:\\logic-temp-real\\\\Tarvelo_Shortcut.exe");
  // Started from the held file: the shortcut program runs and ends (here without a
  // hand-over file of its own, so it makes nothing).
  const platform::unique_process process = installer::start_program(start_path, true);
  ASSERT_TRUE(process);
  EXPECT_EQ(WaitForSingleObject(process.get(), 30000), WAIT_OBJECT_0);
  EXPECT_TRUE(platform::remove_held_file(held));
  EXPECT_FALSE(exists("D:\\logic-temp-real\\Tarvelo_Shortcut.exe"));
}

// The same through a link to a folder whose name code page 936 cannot hold
// (D:\logic-temp-link-ko -> D:\logic-한): the file's own path has no form the start can
// take without naming something else, so nothing is started from it.
TEST(ShortcutProgramFile, HeldFileWithoutACodePage936PathIsNotStarted) {
  platform::unique_file held;
  {
    ScopedEnvironment environment;
    ASSERT_TRUE(environment.set("TMP", "D:\\logic-temp-link-ko\\"));
    held = installer::write_verified_shortcut_program();
  }
  ASSERT_TRUE(held);
  EXPECT_EQ(installer::held_file_path(held.get()), L"D:\\logic-\xD55C\\Tarvelo_Shortcut.exe");
  EXPECT_EQ(installer::held_program_start_path(held.get()), "");
  EXPECT_TRUE(platform::remove_held_file(held));
}

int g_shell_requests = 0;
BOOL WINAPI count_shell_request(SHELLEXECUTEINFOW*) {
  ++g_shell_requests;
  return TRUE;
}

// No start path, no start: not even the shell's, to which "" is the installer's own file.
TEST(ShortcutProgramFile, NothingStartsFromAnEmptyPath) {
  declared::ScopedOverride shell(declared::ShellExecuteExW, &count_shell_request);
  g_shell_requests = 0;
  EXPECT_FALSE(installer::start_program("", true));
  EXPECT_FALSE(installer::start_program("", false));
  EXPECT_EQ(g_shell_requests, 0);
}

TEST(ShortcutProgramFile, LeftoverInUseIsNotUsed) {
  const std::string path = installer::shortcut_program_file_path();
  ASSERT_TRUE(CopyFileA("C:\\test-programs\\sleep_exit.exe", path.c_str(), FALSE));
  test_support::Started leftover = test_support::start("\"" + path + "\" 60000");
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
    // So for the slow stand-in, which would meddle with this case's files.
    ended("Tarvelo_Shortcut.exe");
    ended("slow_shortcut.exe");
    end_leftover_shortcut_programs();
    test_support::remove_tree(kWorkDir);
    test_support::make_folders(kWorkDir);
    DeleteFileA((temp() + "MorvaniZandor.ini").c_str());
    DeleteFileA((temp() + "Tarvelo_Shortcut.exe").c_str());
    ASSERT_FALSE(exists(temp() + "MorvaniZandor.ini"));
    ASSERT_FALSE(exists(temp() + "Tarvelo_Shortcut.exe"));
    ASSERT_FALSE(exists(kWorkDir + "\\starts.txt"));
    test_support::remove_tree(menu());
  }
  void TearDown() override { test_support::remove_tree(menu()); }
  // True once no process of that name runs, waiting up to 30 s. Each program started by a
  // driver that has ended is either running or has done whatever it was to do: the sign
  // that a check of something not done may be made.
  static bool ended(const char* exe_name) {
    for (int i = 0; i < 300 && test_support::count_processes(exe_name) > 0; ++i) Sleep(100);
    return test_support::count_processes(exe_name) == 0;
  }
  // The Start-menu folder the shortcut program makes.
  static std::string menu() { return programs() + "Tarvelo加速器"; }
  bool menu_links_made() {
    for (int i = 0; i < 50 && !exists(menu() + "\\卸载Tarvelo加速器.lnk"); ++i) Sleep(100);
    return exists(menu() + "\\Tarvelo加速器.lnk") && exists(menu() + "\\卸载Tarvelo加速器.lnk");
  }
  DWORD drive_with_temp(const std::string& scenario, const std::string& dir,
                        const std::string& temporary) {
    return test_support::run("\"" + kDriver + "\" " + scenario + " \"" + dir + "\" \"" + temporary +
                           "\"");
  }
  static void end_leftover_shortcut_programs() {
    test_support::end_processes("Tarvelo_Shortcut.exe");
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
    test_support::remove_tree(dir);
    test_support::make_folders(dir);
    ASSERT_TRUE(
        CopyFileA("C:\\test-programs\\record_start.exe", (dir + "\\Tarvelo.exe").c_str(), FALSE));
  }
  DWORD drive(const std::string& scenario, const std::string& dir) {
    return test_support::run("\"" + kDriver + "\" " + scenario + " \"" + dir + "\"");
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
  test_support::remove_tree(dir);
  test_support::make_folders(dir);
  // A failure, and the exit code says so.
  EXPECT_EQ(drive("finish", dir), 1u);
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
  // The shortcut program had ended by then: its file went too.
  EXPECT_FALSE(exists(temp() + "Tarvelo_Shortcut.exe"));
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
  ended("Tarvelo_Shortcut.exe");
  test_support::remove_tree(menu);
}

// Once the product has started, the finish waits for the shortcut program to end: when the
// installer has ended, the links are there already and the program's file went too.
TEST_F(FinishRun, ShortcutProgramThatHasEndedHasItsFileRemoved) {
  const std::string dir = "D:\\logic-finish\\settled";
  install_product(dir);
  EXPECT_EQ(drive("finish", dir), 0u);
  EXPECT_TRUE(exists(menu() + "\\Tarvelo加速器.lnk"));
  EXPECT_TRUE(exists(menu() + "\\卸载Tarvelo加速器.lnk"));
  EXPECT_FALSE(exists(temp() + "Tarvelo_Shortcut.exe"));
  EXPECT_FALSE(exists(temp() + "MorvaniZandor.ini"));
  EXPECT_NE(product_report(dir), "");
}

// A shortcut program that takes its time (a stand-in that stays ten seconds, trying
// meanwhile what any other program could do to the hand-over's files): the product starts
// right after it, not after its end; the INI stays readable and nobody else can write,
// replace or delete it, nor the program file, until it has ended; then both files go.
TEST_F(FinishRun, SlowShortcutProgramHoldsUpNeitherTheProductNorItsIni) {
  const std::string dir = "D:\\logic-finish\\slow";
  install_product(dir);
  EXPECT_EQ(drive("finish-slow", dir), 0u);
  // Its report is written at its end: the finish waited for it.
  EXPECT_TRUE(exists(kWorkDir + "\\slow.txt"));
  EXPECT_FALSE(exists(temp() + "MorvaniZandor.ini"));
  EXPECT_FALSE(exists(temp() + "Tarvelo_Shortcut.exe"));

  ASSERT_TRUE(ended("slow_shortcut.exe"));
  std::vector<std::string> lines;
  const std::string report = read_file(kWorkDir + "\\slow.txt").value_or("");
  for (std::size_t at = 0, end; (end = report.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(report.substr(at, end - at));
  ASSERT_GE(lines.size(), 2u) << report;
  // The product's start came while the stand-in ran, within a few seconds of its start
  // (the old way it came only after the stand-in's ten seconds).
  ASSERT_EQ(lines[0].rfind("product=", 0), 0u) << report;
  const std::string product = lines[0].substr(8);
  ASSERT_NE(product, "none") << report;
  EXPECT_LT(std::stoul(product), 5000u) << report;
  EXPECT_NE(lines[1], "rounds=0");
  // No fault line: every round found the files held.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), std::vector<std::string>{});
  EXPECT_NE(product_report(dir), "");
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
  test_support::Started leftover = test_support::start("\"" + program + "\" 60000");
  ASSERT_TRUE(leftover.running());

  EXPECT_EQ(drive("finish", dir), 0u);
  EXPECT_TRUE(exists(program));
  EXPECT_FALSE(exists(temp() + "MorvaniZandor.ini"));
  // The file could not be written this run, so the leftover was not started again; the
  // product was.
  EXPECT_EQ(test_support::count_processes("Tarvelo_Shortcut.exe"), 1);
  EXPECT_NE(product_report(dir), "");
  TerminateProcess(leftover.process.get(), 0);
  leftover.ends_within(5000);
  DeleteFileA(program.c_str());
}

TEST_F(FinishRun, RefusedPlainStartGoesToTheShellWithTheSamePath) {
  const std::string dir = "D:\\logic-finish\\unrunnable";
  test_support::remove_tree(dir);
  test_support::make_folders(dir);
  // Not a program: CreateProcessA refuses it.
  ASSERT_TRUE(test_support::write_file(dir + "\\Tarvelo.exe", "not a program"));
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
         desktop() + "\r\ncdmulu=C:\\windows\\system32\\\r\nazdmulu=C:\\test-programs\\\r\n";
}
bool planted_links_made() {
  return exists(desktop() + "Evil.lnk") || exists("C:\\windows\\system32\\Evil");
}

TEST_F(FinishRun, PlantedIniHeldOpenMeansNoHandoverButTheProductStarts) {
  const std::string dir = "D:\\logic-finish\\planted";
  install_product(dir);
  const std::string ini = temp() + "MorvaniZandor.ini";
  ASSERT_TRUE(test_support::write_file(ini, planted_ini()));
  HANDLE holder =
      CreateFileA(ini.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  EXPECT_EQ(drive("finish", dir), 0u);
  CloseHandle(holder);
  EXPECT_NE(product_report(dir), "");
  // A shortcut program that read the planted file would have made its links by its end.
  ASSERT_TRUE(ended("Tarvelo_Shortcut.exe"));
  EXPECT_FALSE(planted_links_made());
  EXPECT_FALSE(exists(menu()));
  EXPECT_FALSE(exists(temp() + "Tarvelo_Shortcut.exe"));
  EXPECT_EQ(test_support::count_processes("Tarvelo_Shortcut.exe"), 0);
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
      if (exists(ini) && test_support::write_file(swap, evil) &&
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
  test_support::make_folders(long_existing);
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
    // The planted program reports at once; started, it would have done so by its end.
    EXPECT_TRUE(ended("Tarvelo_Shortcut.exe"));
    EXPECT_FALSE(exists("C:\\started.txt"));
    EXPECT_FALSE(exists(kWorkDir + "\\Tarvelo_Shortcut.exe"));
    EXPECT_FALSE(exists(kWorkDir + "\\MorvaniZandor.ini"));
    EXPECT_FALSE(exists("C:\\windows\\MorvaniZandor.ini"));
    EXPECT_FALSE(exists(menu()));
    // Nothing of ours left in the temporary folder either: its names do not fit within
    // MAX_PATH, so they are looked for in the long form.
    const std::wstring pattern = L"\\\\?\\" + std::wstring(folder.begin(), folder.end()) + L"\\*";
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW(pattern.c_str(), &found);
    std::vector<std::wstring> left;
    for (BOOL more = find != INVALID_HANDLE_VALUE; more; more = FindNextFileW(find, &found)) {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L"..") left.push_back(name);
    }
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
    std::string names;
    for (const std::wstring& name : left) names += std::string(name.begin(), name.end()) + " ";
    EXPECT_EQ(names, "");
  }
  SetCurrentDirectoryA(saved);
  DeleteFileA("C:\\Tarvelo_Shortcut.exe");
  DeleteFileA("C:\\started.txt");
  test_support::remove_tree(long_existing);
}

// The window closed after the install, by its own handler or by the frame's title-bar
// button, or closed before the install has ended: what each way must and must not leave.
struct CloseCase {
  const char* name;
  const char* scenario;  // the finish driver's
  const char* folder;    // the install folder, below the work folder
  DWORD code;            // the driver's exit code
  bool finishes;         // the finish runs: the product starts and the hand-over's files go
};

const CloseCase kCloseCases[] = {
    {"ClosingAfterTheInstallRunsTheFinish", "close-done", "closed", 0, true},
    {"FrameCloseButtonAfterTheInstallEndsWithoutTheHandOver", "frame-close-done", "frame-closed", 0,
     false},
    {"ClosingBeforeTheInstallEndsAtOnce", "close-early", "early", 0, false},
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class FinishClose : public FinishRun, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(FinishClose, LeavesWhatItsWayMust) {
  const CloseCase& c = GetParam();
  const std::string dir = kWorkDir + "\\" + c.folder;
  install_product(dir);
  EXPECT_EQ(drive(c.scenario, dir), c.code);
  if (c.finishes) {
    EXPECT_NE(product_report(dir), "");
  } else {
    // A product started on the way out would have written its report by its end.
    ASSERT_TRUE(ended("Tarvelo.exe"));
    EXPECT_FALSE(exists(dir + "\\started.txt"));
    EXPECT_EQ(test_support::count_processes("Tarvelo_Shortcut.exe"), 0);
  }
  EXPECT_FALSE(exists(temp() + "MorvaniZandor.ini"));
  EXPECT_FALSE(exists(temp() + "Tarvelo_Shortcut.exe"));
  EXPECT_FALSE(exists(kWorkDir + "\\box.txt"));
}

INSTANTIATE_TEST_SUITE_P(Ways, FinishClose, ::testing::ValuesIn(kCloseCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
