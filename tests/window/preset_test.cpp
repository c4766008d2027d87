// The install folder preset when InstallerWindow opens, from the drives that Windows lists
// and the type that the Scripting Runtime reports for D.
#include <cstring>
#include <optional>

#include "platform/declared.h"
#include "tests/window/installer_fixture.h"

namespace {

using window_test::InstallerWindowTest;

// The drive list that the fake GetLogicalDriveStringsA hands out (roots, each followed by a
// zero byte); empty means Windows fails.
const char* fake_roots = nullptr;
std::size_t fake_length = 0;

DWORD WINAPI fake_drive_strings(DWORD size, LPSTR buffer) {
  if (fake_length == 0 || fake_length + 1 > size) return 0;
  std::memcpy(buffer, fake_roots, fake_length);
  buffer[fake_length] = '\0';
  return static_cast<DWORD>(fake_length);
}

struct PresetCase {
  const char* name;
  std::optional<std::string_view> roots;  // nullopt: the sandbox's real drives (C:, D:)
  const char* expected;
};

const PresetCase kCases[] = {
    {"RealFixedDriveD", std::nullopt, "D:\\Tarvelo"},
    {"DrivesCAndENoD", std::string_view("C:\\\0E:\\\0", 8), "C:\\Program Files (x86)\\Tarvelo"},
    {"FloppyListedFirst", std::string_view("A:\\\0C:\\\0", 8), "A:\\Program Files (x86)\\Tarvelo"},
    {"NoDriveListed", std::string_view(), "C:\\Program Files (x86)\\Tarvelo"},
};

void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.name; }

class PresetTest : public InstallerWindowTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetTest, EditBoxAndInstallDirHoldThePreset) {
  const PresetCase& c = GetParam();
  std::optional<declared::ScopedOverride<decltype(&::GetLogicalDriveStringsA)>> fake;
  if (c.roots) {
    fake_roots = c.roots->data();
    fake_length = c.roots->size();
    fake.emplace(declared::GetLogicalDriveStringsA, fake_drive_strings);
  }
  open();
  EXPECT_EQ(installer::install_dir, c.expected);
  EXPECT_EQ(prop(ids::kPathEdit, ui::kText).as_text(), c.expected);
  EXPECT_EQ(installer::main_exe_name, "Tarvelo.exe");
  // The EDIT itself shows the preset, never the layout's placeholder.
  std::wstring shown = edit_shown();
  EXPECT_EQ(shown.find(L"\u9009\u62E9\u5B89\u88C5\u4F4D\u7F6E"),
            std::wstring::npos);  // 选择安装位置
  EXPECT_EQ(shown.size(), std::strlen(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Drives, PresetTest, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Each run by its own ctest entry in an environment of its own, named by a variable that
// the entry sets; elsewhere the row skips, and the entry fails when its row did not run.
//  - WithoutScriptingRuntime: the Scripting Runtime's DLL switched off for that one process
//    (WINEDLLOVERRIDES=scrrun=d): the COM object cannot be created, so a fixed D does not
//    count.
//  - CdromDriveD: a sandbox whose D: Wine gives as a CD-ROM drive
//    (HKLM\Software\Wine\Drives "d:"="cdrom"): D is listed but is no fixed disk.
// Either way the first drive gives the preset.
struct FirstDriveCase {
  const char* name;
  const char* flag;       // the environment variable the row's ctest entry sets
  const char* elsewhere;  // why the row skips without it
  UINT drive_d_type;      // what GetDriveTypeA must say of D: there; 0: not checked
};

const FirstDriveCase kFirstDriveCases[] = {
    {"WithoutScriptingRuntime", "TARVELO_NO_SCRRUN",
     "runs only with the Scripting Runtime switched off", 0},
    {"CdromDriveD", "TARVELO_D_IS_CDROM", "runs only in the sandbox whose D: is a CD-ROM drive",
     DRIVE_CDROM},
};

void PrintTo(const FirstDriveCase& c, std::ostream* os) { *os << c.name; }

class FirstDrivePreset : public InstallerWindowTest,
                         public ::testing::WithParamInterface<FirstDriveCase> {};

TEST_P(FirstDrivePreset, TheFirstDriveGivesThePreset) {
  const FirstDriveCase& c = GetParam();
  char flag[8] = {};
  if (GetEnvironmentVariableA(c.flag, flag, sizeof flag) == 0) GTEST_SKIP() << c.elsewhere;
  if (c.drive_d_type != 0) {
    ASSERT_EQ(GetDriveTypeA("D:\\"), c.drive_d_type)
        << "the sandbox's D: is not as " << c.name << " needs it";
  }
  open();
  EXPECT_EQ(installer::drive_letters, (std::vector<installer::Text>{"C", "D"}));
  EXPECT_EQ(installer::install_dir, "C:\\Program Files (x86)\\Tarvelo");
  EXPECT_EQ(prop(ids::kPathEdit, ui::kText).as_text(), "C:\\Program Files (x86)\\Tarvelo");
}

INSTANTIATE_TEST_SUITE_P(Environments, FirstDrivePreset, ::testing::ValuesIn(kFirstDriveCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
