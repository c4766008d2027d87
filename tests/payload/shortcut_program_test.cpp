// The shortcut program as the setup program uses it: its carried image is written to the
// temporary folder and run without arguments, after a real MorvaniZandor.ini has been
// written there with WritePrivateProfileStringA in code page 936. It makes links only in
// the user's own desktop and programs folders, so those are the real ones; the links it
// makes are read back through the shell's own link object.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which they need
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "installer/payload/payload.h"
#include "shortcut/exit_codes.h"
#include "tests/support/files.h"
#include "tests/support/system_folders.h"

namespace {

using test_support::exists;
using test_support::remove_tree;

// The shell's folder for a CSIDL as the links' paths take it: wide, no trailing "\".
std::wstring shell_folder_wide(int csidl) {
  std::wstring folder = test_support::wide(test_support::shell_folder(csidl));
  if (!folder.empty()) folder.pop_back();
  return folder;
}

std::wstring temp_folder() {
  wchar_t buffer[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
  return std::wstring(buffer, n);
}

std::string to_936(const std::wstring& wide) {
  const int n = WideCharToMultiByte(936, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(n, '\0');
  WideCharToMultiByte(936, 0, wide.c_str(), -1, bytes.data(), n, nullptr, nullptr);
  bytes.resize(n - 1);
  return bytes;
}

// Every file and folder beneath `root`, as paths relative to it.
void list_tree(const std::wstring& root, const std::wstring& relative,
               std::vector<std::wstring>& out) {
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW((root + relative + L"\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    out.push_back(relative + L"\\" + name);
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      list_tree(root, relative + L"\\" + name, out);
  } while (FindNextFileW(find, &found));
  FindClose(find);
}

struct Link {
  std::wstring target, working_dir, icon;
};

std::optional<Link> read_link(const std::wstring& path) {
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))))
    return std::nullopt;
  std::optional<Link> result;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    if (SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
      wchar_t target[MAX_PATH] = {}, dir[MAX_PATH] = {}, icon[MAX_PATH] = {};
      int index = 0;
      link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
      link->GetWorkingDirectory(dir, MAX_PATH);
      link->GetIconLocation(icon, MAX_PATH, &index);
      result = Link{target, dir, icon};
    }
    file->Release();
  }
  link->Release();
  return result;
}

const std::wstring kProduct = L"Tarvelo加速器";
const std::wstring kLinkName = kProduct + L".lnk";
const std::wstring kUninstallLinkName = L"卸载" + kProduct + L".lnk";

class ShortcutProgram : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    program_ = temp_folder() + L"Tarvelo_Shortcut.exe";
    const platform::ByteView image = installer::shortcut_tool_image();
    HANDLE file = CreateFileW(program_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, image.data(), static_cast<DWORD>(image.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(written, image.size());
  }
  static void TearDownTestSuite() { DeleteFileW(program_.c_str()); }

  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    lay_out_folders();
    take_stock();
  }
  void TearDown() override {
    remove_tree(root_);
    remove_tree(menu_);
    DeleteFileW((desktop_ + L"\\" + kLinkName).c_str());
    RemoveDirectoryW((desktop_ + L"\\" + kLinkName).c_str());
    DeleteFileW(ini_.c_str());
    CoUninitialize();
  }
  std::vector<std::wstring> before_;

  // The user's folders without our links, a fresh install folder (with the two programs)
  // and a stand-in for a folder that is not the user's; no INI.
  void lay_out_folders() {
    remove_tree(root_);
    remove_tree(menu_);
    DeleteFileW((desktop_ + L"\\" + kLinkName).c_str());
    RemoveDirectoryW((desktop_ + L"\\" + kLinkName).c_str());
    DeleteFileW(ini_.c_str());
    ASSERT_TRUE(exists(desktop_));
    ASSERT_TRUE(exists(programs_));
    for (const std::wstring& folder : {root_, elsewhere_, install_})
      CreateDirectoryW(folder.c_str(), nullptr);
    for (const wchar_t* name : {L"\\Tarvelo.exe", L"\\Nallex.exe"}) {
      HANDLE f = CreateFileW((install_ + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      CloseHandle(f);
    }
  }

  // The keys as the setup program writes them; `skip` leaves one out, and the folders can
  // be named otherwise.
  void write_ini(bool desktop, const char* skip = nullptr,
                 const std::wstring* desktop_value = nullptr,
                 const std::wstring* programs_value = nullptr) {
    const std::string ini = to_936(ini_);
    const std::pair<const char*, std::wstring> keys[] = {
        {"mainname", kProduct},
        {"azmulu", install_ + L"\\Tarvelo.exe"},
        {"xzmulu", install_ + L"\\Nallex.exe"},
        {"zmmulu", desktop_value ? *desktop_value : desktop_ + L"\\"},
        {"cdmulu", programs_value ? *programs_value : programs_ + L"\\"},
        {"azdmulu", install_ + L"\\"},
    };
    for (const auto& [key, value] : keys) {
      if (skip && std::string(skip) == key) continue;
      if (!desktop && std::string(key) == "zmmulu") continue;
      ASSERT_TRUE(WritePrivateProfileStringA("info", key, to_936(value).c_str(), ini.c_str()));
    }
  }

  // Runs the program as the setup program does (no arguments) and returns its exit code.
  DWORD run() {
    std::wstring command = L"\"" + program_ + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD code = 0xDEAD;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
  }

  // What the program left in the user's folders ("desktop\...", "programs\...") and
  // beneath the test's own folder, besides what was there when the test began.
  std::vector<std::wstring> made() {
    std::vector<std::wstring> all, extra;
    for (const auto& [name, folder] : watched()) {
      std::vector<std::wstring> found;
      list_tree(folder, L"", found);
      for (const std::wstring& p : found) all.push_back(name + p);
    }
    for (const std::wstring& p : all)
      if (std::find(before_.begin(), before_.end(), p) == before_.end() &&
          p.rfind(L"root\\安装 目录", 0) != 0)
        extra.push_back(p);
    return extra;
  }
  std::vector<std::pair<std::wstring, std::wstring>> watched() const {
    return {{L"desktop", desktop_}, {L"programs", programs_}, {L"root", root_}};
  }
  void take_stock() {
    before_.clear();
    for (const auto& [name, folder] : watched()) {
      std::vector<std::wstring> found;
      list_tree(folder, L"", found);
      for (const std::wstring& p : found) before_.push_back(name + p);
    }
  }

  static std::wstring program_;
  const std::wstring root_ = L"D:\\快捷方式测试";
  const std::wstring desktop_ = shell_folder_wide(CSIDL_DESKTOPDIRECTORY);
  const std::wstring programs_ = shell_folder_wide(CSIDL_PROGRAMS);
  // A folder the user can write to that is neither of theirs.
  const std::wstring elsewhere_ = root_ + L"\\别处";
  const std::wstring install_ = root_ + L"\\安装 目录";
  const std::wstring ini_ = temp_folder() + L"MorvaniZandor.ini";
  const std::wstring menu_ = programs_ + L"\\" + kProduct;
};
std::wstring ShortcutProgram::program_;

TEST_F(ShortcutProgram, MakesDesktopAndStartMenuLinksToTheProduct) {
  write_ini(true);
  ASSERT_EQ(run(), 0u);
  const std::wstring product = install_ + L"\\Tarvelo.exe";
  const struct {
    std::wstring link, target;
  } expected[] = {
      {desktop_ + L"\\" + kLinkName, product},
      {menu_ + L"\\" + kLinkName, product},
      {menu_ + L"\\" + kUninstallLinkName, install_ + L"\\Nallex.exe"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(to_936(e.link));
    const std::optional<Link> link = read_link(e.link);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->target, e.target);
    EXPECT_EQ(link->working_dir, install_ + L"\\");
    EXPECT_EQ(link->icon, product);
  }
  EXPECT_EQ(made().size(), 4u) << "three links and the menu folder, nothing else";
}

TEST_F(ShortcutProgram, WithoutDesktopKeyMakesNoDesktopLink) {
  write_ini(false);
  ASSERT_EQ(run(), 0u);
  EXPECT_FALSE(exists(desktop_ + L"\\" + kLinkName));
  EXPECT_TRUE(read_link(menu_ + L"\\" + kLinkName));
  EXPECT_TRUE(read_link(menu_ + L"\\" + kUninstallLinkName));
}

TEST_F(ShortcutProgram, RunAgainReplacesItsLinks) {
  write_ini(true);
  ASSERT_EQ(run(), 0u);
  ASSERT_EQ(run(), 0u);
  EXPECT_EQ(made().size(), 4u);
}

// A hand-over that is not there or lacks a key the links need: nothing is made, and the
// exit code says which.
TEST_F(ShortcutProgram, IncompleteHandoverMakesNothing) {
  struct Case {
    const char* name;
    bool ini;          // a hand-over file is written...
    const char* skip;  // ...without this key
    DWORD code;
  };
  const Case cases[] = {
      {"no hand-over file", false, nullptr, shortcut::kNoHandoverFile},
      {"no mainname", true, "mainname", shortcut::kMissingKey},
      {"no azmulu", true, "azmulu", shortcut::kMissingKey},
      {"no xzmulu", true, "xzmulu", shortcut::kMissingKey},
      {"no cdmulu", true, "cdmulu", shortcut::kMissingKey},
      {"no azdmulu", true, "azdmulu", shortcut::kMissingKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteFileW(ini_.c_str());
    if (c.ini) write_ini(true, c.skip);
    EXPECT_EQ(run(), c.code);
    EXPECT_TRUE(made().empty());
  }
}

// A user folder that is not there is no folder of the user's: Wine's shell gives no path
// for it. A file in its place is a path the shell gives, but no folder to make links in.
TEST_F(ShortcutProgram, MissingFolderMakesNothing) {
  const struct {
    const char* name;
    std::wstring folder;
    bool file_in_its_place;
    DWORD code;
  } cases[] = {
      {"no desktop folder", desktop_, false, shortcut::kForeignFolder},
      {"no programs folder", programs_, false, shortcut::kForeignFolder},
      {"a file where the desktop folder was", desktop_, true, shortcut::kMissingFolder},
      {"a file where the programs folder was", programs_, true, shortcut::kMissingFolder},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring& folder = c.folder;
    lay_out_folders();
    take_stock();
    write_ini(true);
    const std::wstring away = folder + L".away";
    ASSERT_TRUE(MoveFileW(folder.c_str(), away.c_str()));
    if (c.file_in_its_place) {
      HANDLE f = CreateFileW(folder.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      EXPECT_NE(f, INVALID_HANDLE_VALUE);
      CloseHandle(f);
    }
    const DWORD code = run();
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    const bool recreated =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (recreated) remove_tree(folder);
    if (c.file_in_its_place) DeleteFileW(folder.c_str());
    ASSERT_TRUE(MoveFileW(away.c_str(), folder.c_str()));
    EXPECT_EQ(code, c.code);
    EXPECT_FALSE(recreated);
    EXPECT_TRUE(made().empty());
  }
}

// The hand-over names folders; only the user's own desktop and programs folders are taken,
// in whatever letter case and with or without the final separator.
TEST_F(ShortcutProgram, OnlyTheUsersOwnFoldersAreAccepted) {
  const std::wstring startup = shell_folder_wide(CSIDL_COMMON_STARTUP);
  const std::wstring system = shell_folder_wide(CSIDL_SYSTEM);
  ASSERT_FALSE(startup.empty());
  ASSERT_FALSE(system.empty());
  const auto upper = [](std::wstring s) {
    CharUpperBuffW(s.data(), static_cast<DWORD>(s.size()));
    return s;
  };
  struct Case {
    const char* name;
    std::wstring desktop, programs;
    DWORD code;  // kDone: accepted
  };
  const Case cases[] = {
      {"a desktop elsewhere", elsewhere_ + L"\\", programs_ + L"\\", shortcut::kForeignFolder},
      {"programs elsewhere", desktop_ + L"\\", elsewhere_ + L"\\", shortcut::kForeignFolder},
      {"the all-users start-up folder as desktop", startup + L"\\", programs_ + L"\\",
       shortcut::kForeignFolder},
      {"the system folder as programs", desktop_ + L"\\", system + L"\\", shortcut::kForeignFolder},
      {"the user's own, upper case, no separator", upper(desktop_), upper(programs_),
       shortcut::kDone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lay_out_folders();
    take_stock();
    write_ini(true, nullptr, &c.desktop, &c.programs);
    const DWORD code = run();
    const std::vector<std::wstring> left = made();
    EXPECT_EQ(code, c.code);
    if (c.code == shortcut::kDone) {
      EXPECT_EQ(left.size(), 4u);
    } else {
      EXPECT_TRUE(left.empty());
    }
    for (const std::wstring& foreign : {elsewhere_, startup, system}) {
      EXPECT_FALSE(exists(foreign + L"\\" + kLinkName)) << to_936(foreign);
      EXPECT_FALSE(exists(foreign + L"\\" + kProduct)) << to_936(foreign);
    }
  }
}

// A folder where the desktop link should go makes the last link fail: the menu folder and
// the two links already made in it are taken back.
TEST_F(ShortcutProgram, LinkThatCannotBeWrittenTakesBackTheOthers) {
  write_ini(true);
  const std::wstring blocker = desktop_ + L"\\" + kLinkName;
  ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));
  EXPECT_EQ(run(), static_cast<DWORD>(shortcut::kLinkFailed));
  const std::vector<std::wstring> left = made();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], L"desktop\\" + kLinkName);
}

// The undo takes back only what this run made: the menu links of an earlier run, replaced
// by this one, stay.
TEST_F(ShortcutProgram, FailedRunLeavesTheLinksOfAnEarlierRun) {
  write_ini(false);
  ASSERT_EQ(run(), 0u);
  DeleteFileW(ini_.c_str());
  write_ini(true);
  const std::wstring blocker = desktop_ + L"\\" + kLinkName;
  ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));
  EXPECT_EQ(run(), static_cast<DWORD>(shortcut::kLinkFailed));
  EXPECT_TRUE(read_link(menu_ + L"\\" + kLinkName));
  EXPECT_TRUE(read_link(menu_ + L"\\" + kUninstallLinkName));
  EXPECT_EQ(made().size(), 4u) << "the menu folder, its two links and the blocker";
}

}  // namespace
