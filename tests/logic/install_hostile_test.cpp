// The install worker against what another program of the same user may have left in its
// way: a foreign archive under the archive's name (held open, stale, read-only, in a
// read-only folder) and a temporary folder too long to be named. Nothing foreign is ever
// unpacked or registered; a failure fails the steps, with nothing left behind.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive_writer.h"
#include "install_fixture.h"
#include "installer/install_worker.h"
#include "platform/handles.h"
#include "tests/support/files.h"
#include "tests/support/scoped_environment.h"

namespace {

using test_support::exists;
using test_support::names_in;
using test_support::read_file;
using logic_test::uninstall_entry_exists;

const std::string kBase = "D:\\logic-hostile";
const std::string kInstallDir = kBase + "\\Tarvelo";
const std::string kForeignExe = "MZ foreign program";

class InstallHostile : public logic_test::InstallWindowTest {
 protected:
  void SetUp() override {
    test_support::remove_tree(kBase);
    test_support::make_folders(kBase);
    InstallWindowTest::SetUp();
    // After the base, which starts every case with the globals of a new process.
    installer::install_dir = kInstallDir;
  }
  // A well-formed archive of somebody else's making, at the archive's own place.
  void plant_foreign_archive(const std::string& path) {
    ASSERT_TRUE(zip_fixture::write_archive(
        path, {{"Tarvelo.exe", kForeignExe}, {"Zandor.ini", "[foreign]"}}));
  }
  void expect_nothing_foreign() {
    EXPECT_NE(read_file(kInstallDir + "\\Tarvelo.exe").value_or(""), kForeignExe);
    EXPECT_NE(read_file(kInstallDir + "\\Zandor.ini").value_or(""), "[foreign]");
  }
  void expect_failure(const logic_test::BoxRecorder& boxes) {
    // The worker owns no window: the failure message is the UI thread's to show.
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(exists(kInstallDir + "\\Tarvelo.exe"));
    EXPECT_FALSE(uninstall_entry_exists());
    EXPECT_EQ(
        ui::read_control_property(ids::kInstallerWindow, ids::kStatusLabel, ui::kText).as_text(),
        "正在安装");
  }
  void expect_payload_installed() {
    const auto expected = read_file("D:\\logic-expected\\Tarvelo.exe");
    ASSERT_TRUE(expected);
    EXPECT_TRUE(read_file(kInstallDir + "\\Tarvelo.exe") == expected);
    EXPECT_TRUE(uninstall_entry_exists());
  }
};

TEST_F(InstallHostile, AForeignArchiveHeldOpenFailsTheInstall) {
  const std::string archive = installer::temporary_archive_path();
  plant_foreign_archive(archive);
  const std::string planted = read_file(archive).value_or("");
  // Held by a program that shares reading only: it can be neither replaced nor deleted.
  platform::unique_file foreign(CreateFileA(archive.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(foreign);

  logic_test::BoxRecorder boxes;
  EXPECT_FALSE(installer::install_steps());
  expect_failure(boxes);
  expect_nothing_foreign();
  foreign.reset();
  EXPECT_EQ(read_file(archive).value_or(""), planted) << "not ours to change";
  DeleteFileA(archive.c_str());
}

// Whether this system lets a rename replace a read-only file, asked with two files of
// our own in `folder`: Windows refuses it (access denied), Wine allows it.
bool rename_replaces_a_read_only_file(const std::string& folder) {
  const std::string from = folder + "\\rename-probe-from", to = folder + "\\rename-probe-to";
  test_support::write_file(from, "from");
  test_support::write_file(to, "to");
  SetFileAttributesA(to.c_str(), FILE_ATTRIBUTE_READONLY);
  bool replaced = false;
  {
    platform::unique_file file(
        CreateFileA(from.c_str(), DELETE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    const std::wstring target = L"\\\\?\\" + std::wstring(to.begin(), to.end());
    std::vector<std::uint8_t> buffer(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
    std::copy(target.begin(), target.end(), info->FileName);
    replaced = file && SetFileInformationByHandle(file.get(), FileRenameInfo, info,
                                                  static_cast<DWORD>(buffer.size()));
  }
  SetFileAttributesA(to.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(from.c_str());
  DeleteFileA(to.c_str());
  return replaced;
}

TEST_F(InstallHostile, AStaleArchiveIsReplacedAReadOnlyOneWhereTheSystemAllowsIt) {
  struct Case {
    const char* what;
    bool read_only_file;
    bool read_only_folder;
    // Installed, and the temporary folder left empty; otherwise the failure message, and
    // the planted archive left as it was, alone in the folder.
    bool installs;
  };
  // The archive is put in place by a rename over whatever bears its name.
  const bool read_only_replaced = rename_replaces_a_read_only_file(kBase);
  const Case cases[] = {
      {"a stale archive of an earlier run", false, false, true},
      {"a read-only archive", true, false, read_only_replaced},
      // The read-only mark of a folder keeps no file from being made or replaced in it.
      {"an archive in a read-only temporary folder", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, logic_test::kUninstallKey);
    test_support::remove_tree(kInstallDir);
    const std::string temp = kBase + "\\temp";
    test_support::remove_tree(temp);
    test_support::make_folders(temp);
    test_support::ScopedEnvironment scoped;
    ASSERT_TRUE(scoped.set_temp(temp));
    const std::string archive = installer::temporary_archive_path();
    ASSERT_EQ(archive, temp + "\\Tarvelo_setup.zip");
    plant_foreign_archive(archive);
    const std::string planted = read_file(archive).value_or("");
    if (c.read_only_file) SetFileAttributesA(archive.c_str(), FILE_ATTRIBUTE_READONLY);
    if (c.read_only_folder) SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_READONLY);

    logic_test::BoxRecorder boxes;
    const bool installed = installer::install_steps();
    EXPECT_EQ(installed, c.installs);
    if (c.installs) {
      expect_payload_installed();
      EXPECT_TRUE(boxes.boxes().empty());
      EXPECT_EQ(names_in(temp), std::vector<std::string>{}) << "ours, deleted after the unpack";
    } else {
      expect_failure(boxes);
      EXPECT_EQ(names_in(temp), std::vector<std::string>{"Tarvelo_setup.zip"})
          << "nothing of ours left beside it";
      EXPECT_EQ(read_file(archive).value_or(""), planted) << "not ours to change";
      EXPECT_NE(GetFileAttributesA(archive.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    }
    expect_nothing_foreign();
    SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesA(archive.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST_F(InstallHostile, ATemporaryFolderTooLongToNameFailsTheInstall) {
  // The installer's own folder holds a file of the archive's name: the user's download.
  const std::string own = kBase + "\\download";
  test_support::make_folders(own);
  ASSERT_TRUE(test_support::write_file(own + "\\Tarvelo_setup.zip", "the user's own file"));
  char previous[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(own.c_str()));
  {
    test_support::ScopedEnvironment scoped;
    ASSERT_TRUE(scoped.set_temp("D:\\" + std::string(300, 't')));
    EXPECT_EQ(installer::temporary_archive_path(), "");
    logic_test::BoxRecorder boxes;
    EXPECT_FALSE(installer::install_steps());
    expect_failure(boxes);
  }
  SetCurrentDirectoryA(previous);
  EXPECT_EQ(read_file(own + "\\Tarvelo_setup.zip").value_or(""), "the user's own file");
}

TEST_F(InstallHostile, ACompletionThatCannotWriteItsDataFileCompletesNothing) {
  // The install folder is gone (or was never made): the data file cannot be written.
  installer::install_dir = kBase + "\\no-such-folder\\Tarvelo";
  installer::on_extract_progress(100);
  EXPECT_FALSE(uninstall_entry_exists());
  EXPECT_EQ(
      ui::read_control_property(ids::kInstallerWindow, ids::kStatusLabel, ui::kText).as_text(),
      "正在安装");
  EXPECT_EQ(ui::read_control_property(ids::kInstallerWindow, ids::kFinishButton, ui::kSuperVisible)
                .as_int(),
            0);
  EXPECT_EQ(ui::read_control_property(ids::kInstallerWindow, ids::kProgressBar, ui::kText).as_int(),
            100);
}

}  // namespace
