#include "platform/shell.h"

#include <windows.h>
// After windows.h, which it needs.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <optional>
#include <string>
#include <vector>

#include "ops_paths.h"

namespace {

// Wine's own answers: the shell's folder for a CSIDL, the temporary folder that
// HKCU\Environment TEMP names.
std::string shell_folder(int csidl) {
  char path[MAX_PATH] = {};
  if (FAILED(::SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return "";
  return path;
}
std::string registry_temp() {
  char raw[MAX_PATH] = {}, expanded[MAX_PATH] = {};
  DWORD size = sizeof raw;
  if (::RegGetValueA(HKEY_CURRENT_USER, "Environment", "TEMP",
                     RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, raw,
                     &size) != ERROR_SUCCESS)
    return "";
  ::ExpandEnvironmentStringsA(raw, expanded, MAX_PATH);
  return expanded;
}

TEST(SpecialFolder, EachCodeGivesWinesFolderWithOneTrailingBackslash) {
  const struct {
    int code;
    std::string folder;  // without its trailing separator
  } rows[] = {
      {3, shell_folder(CSIDL_DESKTOPDIRECTORY)},
      {6, shell_folder(CSIDL_PROGRAMS)},
      {11, registry_temp()},
  };
  for (const auto& row : rows) {
    ASSERT_FALSE(row.folder.empty()) << row.code << ": Wine reports no such folder";
    EXPECT_EQ(platform::special_folder(row.code), row.folder + "\\") << row.code;
    const DWORD attributes = ::GetFileAttributesA(row.folder.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        << row.code << ": " << row.folder;
  }
  EXPECT_EQ(platform::special_folder(4), "");
}

// The process's own TMP and TEMP for the length of a scope (GetTempPath reads TMP first).
class ScopedTemp {
 public:
  explicit ScopedTemp(const std::wstring& folder) {
    for (const wchar_t* name : {L"TMP", L"TEMP"}) {
      wchar_t old[32768];
      const DWORD n = ::GetEnvironmentVariableW(name, old, 32768);
      saved_.push_back(n > 0 ? std::optional<std::wstring>(std::wstring(old, n)) : std::nullopt);
      ::SetEnvironmentVariableW(name, folder.c_str());
    }
  }
  ~ScopedTemp() {
    const wchar_t* names[] = {L"TMP", L"TEMP"};
    for (std::size_t i = 0; i < 2; ++i) {
      ::SetEnvironmentVariableW(names[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
  }

 private:
  std::vector<std::optional<std::wstring>> saved_;
};

TEST(SpecialFolder, ATemporaryFolderThatCannotBeGivenWholeIsEmpty) {
  const std::string own = ops_test::fresh_test_folder();
  {
    // Longer than MAX_PATH: Windows would give a cut or no path at all.
    ScopedTemp temp(L"D:\\" + std::wstring(300, L'x'));
    EXPECT_EQ(platform::special_folder(platform::kFolderTemporary), "");
  }
  {
    // A name code page 936 cannot hold (Hebrew alef): "?" or a look-alike would name
    // another folder.
    ScopedTemp temp(L"D:\\ops-tests\\temp-\u05d0");
    EXPECT_EQ(platform::special_folder(platform::kFolderTemporary), "");
  }
  {
    // "淺" (9C 5C) is held by the code page; the folder comes back as it is.
    ScopedTemp temp(L"D:\\ops-tests\\temp-\u6dfa");
    EXPECT_EQ(platform::special_folder(platform::kFolderTemporary), "D:\\ops-tests\\temp-淺\\");
  }
}

class LaunchProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = ops_test::fresh_test_folder() + "\\Program Files (x86)\\Tarvelo 加速器";
    ::CreateDirectoryA(folder_.substr(0, folder_.rfind('\\')).c_str(), nullptr);
    ::CreateDirectoryA(folder_.c_str(), nullptr);
    program_ = folder_ + "\\Tarvelo Shortcut.exe";
    ASSERT_TRUE(::CopyFileA("C:\\test-programs\\platform_ops_marker.exe", program_.c_str(), FALSE));
    marker_ = folder_ + "\\ran.txt";
  }
  std::string folder_, program_, marker_;
};

// Without an image, Windows takes the program from the command line's quoted first word.
TEST_F(LaunchProcess, AQuotedPathWithBlanksRuns) {
  const std::string line = "\"" + program_ + "\" \"" + marker_ + "\"";
  const platform::unique_process process = platform::launch_program("", line);
  ASSERT_TRUE(process);
  EXPECT_EQ(::WaitForSingleObject(process.get(), 30000), WAIT_OBJECT_0);
  EXPECT_EQ(ops_test::read_file(marker_), line);
}

// With the image named, that file is started whatever the command line's first word says:
// nothing is looked for under that word. The process comes back still to be waited for.
TEST_F(LaunchProcess, TheNamedImageStartsWhateverTheCommandLineNames) {
  const std::string line = "\"" + folder_ + "\\Nallex.exe\" \"" + marker_ + "\"";
  const platform::unique_process process = platform::launch_program(program_, line);
  ASSERT_TRUE(process);
  EXPECT_EQ(::WaitForSingleObject(process.get(), 30000), WAIT_OBJECT_0);
  EXPECT_EQ(ops_test::read_file(marker_), line);
}

TEST_F(LaunchProcess, AMissingProgramGivesNoProcess) {
  EXPECT_FALSE(platform::launch_program("", "\"" + folder_ + "\\Nallex.exe\""));
  EXPECT_FALSE(platform::launch_program("", ""));
}

}  // namespace
