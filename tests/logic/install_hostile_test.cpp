// The install worker against what another program of the same user may have left in its
// way: a foreign archive under the archive's name (held open, stale, read-only, in a
// read-only folder) and a temporary folder too long to be named. Nothing foreign is ever
// unpacked or registered; a failure fails the steps, with nothing left behind.
#include <optional>
#include <string>
#include <vector>

#include "archive_writer.h"
#include "install_fixture.h"
#include "installer/install_worker.h"
#include "test_support.h"

namespace {

using logic_test::exists;
using logic_test::read_file;
using logic_test::uninstall_entry_exists;

const std::string kBase = "D:\\logic-hostile";
const std::string kInstallDir = kBase + "\\Tarvelo";
const std::string kForeignExe = "MZ foreign program";

// The process's own TMP and TEMP for the length of a scope (GetTempPath reads them).
class ScopedTemp {
 public:
  explicit ScopedTemp(const std::string& folder) {
    for (const char* name : {"TMP", "TEMP"}) {
      char old[32768];
      const DWORD n = GetEnvironmentVariableA(name, old, sizeof old);
      saved_.push_back(n > 0 ? std::optional<std::string>(std::string(old, n)) : std::nullopt);
      SetEnvironmentVariableA(name, folder.c_str());
    }
  }
  ~ScopedTemp() {
    const char* names[] = {"TMP", "TEMP"};
    for (std::size_t i = 0; i < 2; ++i) {
      SetEnvironmentVariableA(names[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
  }

 private:
  std::vector<std::optional<std::string>> saved_;
};

class InstallHostile : public logic_test::InstallWindowTest {
 protected:
  void SetUp() override {
    logic_test::remove_tree(kBase);
    logic_test::make_folders(kBase);
    installer::install_dir = kInstallDir;
    InstallWindowTest::SetUp();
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

TEST_F(InstallHostile, AStaleOrReadOnlyArchiveIsReplacedOrTheInstallFails) {
  struct Case {
    const char* what;
    bool read_only_file;
    bool read_only_folder;
  };
  const Case cases[] = {
      {"a stale archive of an earlier run", false, false},
      {"a read-only archive", true, false},
      {"an archive in a read-only temporary folder", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, logic_test::kUninstallKey);
    logic_test::remove_tree(kInstallDir);
    const std::string temp = kBase + "\\temp";
    logic_test::remove_tree(temp);
    logic_test::make_folders(temp);
    ScopedTemp scoped(temp);
    const std::string archive = installer::temporary_archive_path();
    ASSERT_EQ(archive, temp + "\\Tarvelo_setup.zip");
    plant_foreign_archive(archive);
    if (c.read_only_file) SetFileAttributesA(archive.c_str(), FILE_ATTRIBUTE_READONLY);
    if (c.read_only_folder) SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_READONLY);

    logic_test::BoxRecorder boxes;
    if (installer::install_steps()) {
      expect_payload_installed();
      EXPECT_TRUE(boxes.boxes().empty());
      EXPECT_FALSE(exists(archive)) << "ours, deleted after the unpack";
    } else {
      expect_failure(boxes);
    }
    expect_nothing_foreign();
    SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesA(archive.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST_F(InstallHostile, ATemporaryFolderTooLongToNameFailsTheInstall) {
  // The installer's own folder holds a file of the archive's name: the user's download.
  const std::string own = kBase + "\\download";
  logic_test::make_folders(own);
  ASSERT_TRUE(logic_test::write_file(own + "\\Tarvelo_setup.zip", "the user's own file"));
  char previous[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(own.c_str()));
  {
    ScopedTemp scoped("D:\\" + std::string(300, 't'));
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
