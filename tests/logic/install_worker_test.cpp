// The install worker run for real in the sandbox: earlier installs on C: and D:, the
// payload unpacked, the uninstall entry and the data file, the temporary archive; and a
// product program that survives the stops.
#include "installer/install_worker.h"

#include <windows.h>
// After windows.h, which it needs.
#include <gtest/gtest.h>
#include <shlwapi.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "earlier_installs.h"
#include "install_fixture.h"
#include "installer/completion.h"
#include "installer/globals.h"
#include "installer/layouts/ids.h"
#include "installer/payload/payload.h"
#include "platform/ui/kit.h"
#include "tests/support/files.h"
#include "tests/support/processes.h"
#include "tests/support/started_process.h"
#include "test_window.h"
#include "tests/support/pump.h"

namespace {

using test_support::exists;
using test_support::make_folders;
using test_support::read_file;
using test_support::write_file;

using logic_test::kUninstallKey;
const char* const kPayloadNames[] = {"Pendrik.exe", "Tarvelo.exe",  "Nallex.exe",
                                     "Quentar.exe", "Nallexqd.dat", "Brevik.dll",
                                     "Mivell.dat",  "Zandor.ini",   "Vantrel.dll"};

std::vector<int> g_events;
bool g_archive_after_completion = false;

// The ZIP unit's event as the window binds it, watched from outside.
void watched_progress(std::int32_t percent) {
  g_events.push_back(percent);
  installer::on_extract_progress(percent);
  if (percent > 99) g_archive_after_completion = exists(installer::temporary_archive_path());
}

struct Value {
  DWORD type = 0;
  std::string data;
};
// Every value of the key, by name; empty when the key is missing.
std::map<std::string, Value> uninstall_values() {
  std::map<std::string, Value> values;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return values;
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD name_size = sizeof name;
    static BYTE data[300000];
    DWORD data_size = sizeof data;
    DWORD type = 0;
    if (RegEnumValueA(key, i, name, &name_size, nullptr, &type, data, &data_size) != ERROR_SUCCESS)
      break;
    values[name] = {type, std::string(reinterpret_cast<char*>(data), data_size)};
  }
  RegCloseKey(key);
  return values;
}

std::string with_nul(const std::string& s) { return s + std::string(1, '\0'); }


class InstallWorker : public logic_test::InstallWindowTest {
 protected:
  ui::Handler1 progress_handler() override { return &watched_progress; }
  void SetUp() override {
    g_events.clear();
    g_archive_after_completion = false;
    InstallWindowTest::SetUp();
  }
  void expect_finished_page() {
    using ui::read_control_property;
    EXPECT_EQ(read_control_property(ids::kInstallerWindow, ids::kStatusLabel, ui::kText).as_text(),
              "安装完成");
    EXPECT_EQ(
        read_control_property(ids::kInstallerWindow, ids::kProgressBar, ui::kBarVisible).as_int(),
        0);
    EXPECT_EQ(read_control_property(ids::kInstallerWindow, ids::kProgressBar, ui::kText).as_int(),
              100);
    EXPECT_EQ(read_control_property(ids::kInstallerWindow, ids::kFinishButton, ui::kSuperVisible)
                  .as_int(),
              1);
    EXPECT_EQ(installer::install_done(), "真");
  }
};

// What an earlier install left: files at the top and below.
void plant_install(const std::string& dir) {
  make_folders(dir + "\\sub\\deeper");
  write_file(dir + "\\Tarvelo.exe", "old");
  write_file(dir + "\\sub\\deeper\\data.bin", "old data");
}

TEST_F(InstallWorker, ReplacesEarlierInstallsAndRegistersTheProduct) {
  for (const char* folder : logic_test::kEarlierInstallPlaces) plant_install(folder);
  // A read-only file stays, with the folders above it; the rest of that folder goes.
  write_file("C:\\Tarvelo\\sub\\locked.txt", "read-only");
  SetFileAttributesA("C:\\Tarvelo\\sub\\locked.txt", FILE_ATTRIBUTE_READONLY);
  // Folders outside the lists survive.
  plant_install("D:\\Tarvelo-other");
  plant_install("C:\\Program Files (x86)\\Other");
  write_file("D:\\Program Files (x86)\\beside.txt", "beside");
  // The link D:\Tarvelo加速器\link (planted from Linux) points at D:\logic-link-target.
  ASSERT_TRUE(exists("D:\\logic-link-target\\kept.txt")) << "the link fixture did not run";
  ASSERT_TRUE(exists("D:\\Tarvelo加速器\\link\\kept.txt"));

  installer::install_dir = "D:\\Tarvelo";
  logic_test::BoxRecorder boxes;
  installer::install_worker();

  EXPECT_EQ(g_events, (std::vector<int>{0, 11, 22, 33, 44, 55, 66, 77, 88, 100}));
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_FALSE(installer::worker_running.load());

  // Earlier installs gone, the read-only file excepted.
  for (const char* folder : logic_test::kEarlierInstallPlaces) {
    const std::string dir(folder);
    if (dir == "D:\\Tarvelo") continue;  // the new install
    if (dir == "C:\\Tarvelo") {
      EXPECT_TRUE(exists("C:\\Tarvelo\\sub\\locked.txt"));
      EXPECT_FALSE(exists("C:\\Tarvelo\\Tarvelo.exe"));
      EXPECT_FALSE(exists("C:\\Tarvelo\\sub\\deeper"));
      continue;
    }
    if (dir == "D:\\Tarvelo加速器") {
      // The link is never followed; Wine may keep the link itself, and with it the folder.
      EXPECT_FALSE(exists(dir + "\\Tarvelo.exe"));
      EXPECT_FALSE(exists(dir + "\\sub"));
      continue;
    }
    EXPECT_FALSE(exists(dir)) << dir;
  }
  EXPECT_FALSE(exists("D:\\Tarvelo\\sub")) << "the earlier install at the target is deleted whole";
  EXPECT_TRUE(exists("D:\\Tarvelo-other\\sub\\deeper\\data.bin"));
  EXPECT_TRUE(exists("C:\\Program Files (x86)\\Other\\Tarvelo.exe"));
  EXPECT_TRUE(exists("D:\\Program Files (x86)\\beside.txt"));
  EXPECT_EQ(read_file("D:\\logic-link-target\\kept.txt").value_or(""), "kept\n");

  // The nine files with the payload's bytes.
  for (const char* name : kPayloadNames) {
    const auto got = read_file(std::string("D:\\Tarvelo\\") + name);
    const auto expected = read_file(std::string("D:\\logic-expected\\") + name);
    ASSERT_TRUE(expected) << name;
    EXPECT_TRUE(got && *got == *expected) << name;
  }
  const platform::ByteView list = installer::cleanup_list();
  EXPECT_EQ(read_file("D:\\Tarvelo\\Nallexqd.dat").value_or(""),
            std::string(list.begin(), list.end()));

  // Exactly the five values.
  const auto values = uninstall_values();
  ASSERT_EQ(values.size(), 5u);
  const platform::ByteView icon = installer::product_icon_ico();
  EXPECT_EQ(values.at("DisplayIcon").type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(values.at("DisplayIcon").data, std::string(icon.begin(), icon.end()));
  EXPECT_EQ(values.at("DisplayIcon").data.substr(0, 6), std::string("\0\0\1\0\7\0", 6));
  const std::map<std::string, std::string> texts = {
      {"DisplayName", "Tarvelo加速器"},
      {"UninstallString", "\"D:\\Tarvelo\\Nallex.exe\""},
      {"Publisher", "Ostrelle网络科技有限公司"},
      {"DisplayVersion", "1.0.0.0"},
  };
  for (const auto& [name, text] : texts) {
    EXPECT_EQ(values.at(name).type, static_cast<DWORD>(REG_SZ)) << name;
    EXPECT_EQ(values.at(name).data, with_nul(text)) << name;
  }

  expect_finished_page();
  // Still there while the unpacker held it; deleted after the worker's wait.
  EXPECT_TRUE(g_archive_after_completion);
  EXPECT_FALSE(exists(installer::temporary_archive_path()));
}

TEST_F(InstallWorker, ExistingUninstallKeyKeepsItsOtherValues) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, kUninstallKey, &key), ERROR_SUCCESS);
  RegSetValueExA(key, "DisplayName", 0, REG_SZ, reinterpret_cast<const BYTE*>("old"), 4);
  RegSetValueExA(key, "InstallLocation", 0, REG_SZ, reinterpret_cast<const BYTE*>("X:\\kept"), 8);
  RegCloseKey(key);

  installer::install_dir = "D:\\logic worker\\Tarvelo";
  installer::install_worker();
  const auto values = uninstall_values();
  EXPECT_EQ(values.size(), 6u);
  EXPECT_EQ(values.at("InstallLocation").data, with_nul("X:\\kept"));
  EXPECT_EQ(values.at("DisplayName").data, with_nul("Tarvelo加速器"));
  EXPECT_EQ(values.at("UninstallString").data,
            with_nul("\"D:\\logic worker\\Tarvelo\\Nallex.exe\""));
  EXPECT_TRUE(exists("D:\\logic worker\\Tarvelo\\Nallexqd.dat"));
  expect_finished_page();
}

TEST_F(InstallWorker, SurvivingProductProgramFailsTheInstall) {
  const std::string dir = "D:\\logic-locked\\Tarvelo";
  test_support::remove_tree(dir);
  make_folders(dir);
  ASSERT_TRUE(CopyFileA("C:\\test-programs\\wait_until_killed.exe", (dir + "\\Tarvelo.exe").c_str(),
                        FALSE));
  std::vector<test_support::Started> running;
  for (int i = 0; i < 3; ++i) {
    running.push_back(test_support::start("\"" + dir + "\\Tarvelo.exe\""));
    ASSERT_TRUE(running.back().running());
  }

  installer::install_dir = dir;
  logic_test::BoxRecorder boxes;
  EXPECT_FALSE(installer::install_steps());

  // Two stops for "Tarvelo.exe": two ended with code 0, the third still holds its file.
  // Every stop came before the unpack that the third copy stopped: once the two copies
  // that the stops ended are gone, a third stop would have ended that one as well.
  const auto ended = [&] {
    return std::count_if(running.begin(), running.end(), [](auto& p) { return !p.running(); });
  };
  for (int i = 0; i < 200 && ended() < 2; ++i) Sleep(50);
  EXPECT_EQ(ended(), 2);
  for (auto& p : running) {
    if (!p.running()) {
      EXPECT_EQ(p.exit_code(), 0u);
    }
  }
  // The worker owns no window: the failure message is the UI thread's to show.
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_TRUE(uninstall_values().empty());
  EXPECT_EQ(installer::install_done(), "");
  EXPECT_EQ(
      ui::read_control_property(ids::kInstallerWindow, ids::kStatusLabel, ui::kText).as_text(),
      "正在安装");
  EXPECT_EQ(ui::read_control_property(ids::kInstallerWindow, ids::kFinishButton, ui::kSuperVisible)
                .as_int(),
            0);
  EXPECT_FALSE(exists(installer::temporary_archive_path())) << "removed after a failure too";
  running.clear();
}

}  // namespace

namespace {

// The product's programs the worker stops, each as often as it is tried: one copy more
// than that is left running.
TEST_F(InstallWorker, EveryProgramOfTheStopListIsEndedAsOftenAsItIsTried) {
  struct Row {
    const char* name;
    int stops;
  };
  const Row rows[] = {
      {"Tarvelo加速器.exe", 1}, {"Tarvelo.exe", 2}, {"Pendrik.exe", 3},
      {"Sorvik.exe", 1},        {"Quentar.exe", 1}, {"Lumbra.exe", 1},
  };
  const std::string folder = "D:\\logic-stops";
  test_support::remove_tree(folder);
  make_folders(folder);
  std::vector<std::vector<test_support::Started>> running(std::size(rows));
  for (std::size_t r = 0; r < std::size(rows); ++r) {
    const std::string program = folder + "\\" + rows[r].name;
    ASSERT_TRUE(CopyFileA("C:\\test-programs\\wait_until_killed.exe", program.c_str(), FALSE));
    for (int i = 0; i <= rows[r].stops; ++i) {
      running[r].push_back(test_support::start("\"" + program + "\""));
      ASSERT_TRUE(running[r].back().running()) << rows[r].name;
    }
  }

  installer::install_dir = "D:\\logic-stops-install\\Tarvelo";
  installer::install_worker();

  for (std::size_t r = 0; r < std::size(rows); ++r) {
    int ended = 0;
    for (auto& p : running[r]) {
      // Ended by the worker (code 0), never by the test's own clean-up (99).
      if (!p.running()) {
        ++ended;
        EXPECT_EQ(p.exit_code(), 0u) << rows[r].name;
      }
    }
    EXPECT_EQ(ended, rows[r].stops) << rows[r].name;
    EXPECT_EQ(test_support::count_processes(rows[r].name), 1) << rows[r].name;
  }
}

// One progress event at a time, as the ZIP unit raises it: only a value above 99
// completes the install; every value moves the bar.
TEST_F(InstallWorker, OnlyAProgressAbove99CompletesTheInstall) {
  struct Row {
    int percent;
    bool completes;
    int bar;  // what the bar reads afterwards; it holds no value below 0
  };
  const Row rows[] = {{99, false, 99}, {-1, false, 0}, {0, false, 0}, {100, true, 100}};
  installer::install_dir = "D:\\logic-progress\\Tarvelo";
  test_support::remove_tree("D:\\logic-progress");
  make_folders(installer::install_dir);
  for (const Row& row : rows) {
    installer::on_extract_progress(row.percent);
    using ui::read_control_property;
    const auto status =
        read_control_property(ids::kInstallerWindow, ids::kStatusLabel, ui::kText).as_text();
    EXPECT_EQ(status, row.completes ? "安装完成" : "正在安装") << row.percent;
    EXPECT_EQ(read_control_property(ids::kInstallerWindow, ids::kProgressBar, ui::kText).as_int(),
              row.bar)
        << row.percent;
    EXPECT_EQ(read_control_property(ids::kInstallerWindow, ids::kFinishButton, ui::kSuperVisible)
                  .as_int(),
              row.completes ? 1 : 0)
        << row.percent;
    EXPECT_EQ(installer::install_done(), row.completes ? "真" : "") << row.percent;
    EXPECT_EQ(uninstall_values().size(), row.completes ? 5u : 0u) << row.percent;
    EXPECT_EQ(exists("D:\\logic-progress\\Tarvelo\\Nallexqd.dat"), row.completes) << row.percent;
  }
}

}  // namespace
