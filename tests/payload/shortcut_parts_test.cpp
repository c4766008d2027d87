// The shortcut program's own parts, in this process: the rights it works with, the folder
// check, and the link write that never writes through a name that is already taken.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which they need
#include <objbase.h>
#include <shlobj.h>

#include <optional>
#include <string>
#include <vector>

#include "shortcut/own_folders.h"
#include "shortcut/restricted_token.h"
#include "shortcut/shell_link.h"

namespace {

// S-1-5-32-544, made here from its parts rather than taken from the code under test.
std::vector<BYTE> administrators_sid() {
  std::vector<BYTE> sid(SECURITY_MAX_SID_SIZE);
  DWORD size = static_cast<DWORD>(sid.size());
  EXPECT_TRUE(CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid.data(), &size));
  sid.resize(size);
  return sid;
}

template <typename T>
std::vector<BYTE> token_information(HANDLE token, TOKEN_INFORMATION_CLASS kind) {
  DWORD size = 0;
  GetTokenInformation(token, kind, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  if (size == 0 || !GetTokenInformation(token, kind, buffer.data(), size, &size)) buffer.clear();
  return buffer;
}

// The attributes of the Administrators group in the token; nothing when it is not there.
std::optional<DWORD> administrators_attributes(HANDLE token) {
  std::vector<BYTE> sid = administrators_sid();
  std::vector<BYTE> buffer = token_information<TOKEN_GROUPS>(token, TokenGroups);
  if (buffer.empty()) return std::nullopt;
  const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(buffer.data());
  for (DWORD i = 0; i < groups->GroupCount; ++i)
    if (EqualSid(groups->Groups[i].Sid, sid.data())) return groups->Groups[i].Attributes;
  return std::nullopt;
}

std::vector<std::wstring> privilege_names(HANDLE token) {
  std::vector<std::wstring> names;
  std::vector<BYTE> buffer = token_information<TOKEN_PRIVILEGES>(token, TokenPrivileges);
  if (buffer.empty()) return names;
  const auto* privileges = reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
  for (DWORD i = 0; i < privileges->PrivilegeCount; ++i) {
    LUID luid = privileges->Privileges[i].Luid;
    wchar_t name[128] = {};
    DWORD length = 128;
    LookupPrivilegeNameW(nullptr, &luid, name, &length);
    names.push_back(name);
  }
  return names;
}

std::vector<BYTE> user_sid(HANDLE token) {
  std::vector<BYTE> buffer = token_information<TOKEN_USER>(token, TokenUser);
  if (buffer.empty()) return {};
  const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
  const DWORD length = GetLengthSid(user->User.Sid);
  const auto* bytes = static_cast<const BYTE*>(user->User.Sid);
  return std::vector<BYTE>(bytes, bytes + length);
}

TEST(RestrictedToken, AdministratorsDenyOnlyAndNoPrivilegesButChangeNotify) {
  HANDLE own = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &own));
  // The test runs as the setup program does: with the Administrators group enabled.
  const std::optional<DWORD> before = administrators_attributes(own);
  ASSERT_TRUE(before);
  ASSERT_TRUE(*before & SE_GROUP_ENABLED);

  const platform::unique_handle token = shortcut::make_restricted_token();
  ASSERT_TRUE(token);
  const std::optional<DWORD> after = administrators_attributes(token.get());
  ASSERT_TRUE(after);
  EXPECT_TRUE(*after & SE_GROUP_USE_FOR_DENY_ONLY);
  EXPECT_FALSE(*after & SE_GROUP_ENABLED);
  EXPECT_EQ(privilege_names(token.get()), std::vector<std::wstring>{L"SeChangeNotifyPrivilege"});
  EXPECT_EQ(user_sid(token.get()), user_sid(own));

  std::vector<BYTE> type = token_information<TOKEN_TYPE>(token.get(), TokenType);
  ASSERT_EQ(type.size(), sizeof(TOKEN_TYPE));
  EXPECT_EQ(*reinterpret_cast<TOKEN_TYPE*>(type.data()), TokenImpersonation);
  CloseHandle(own);
}

TEST(RestrictedToken, ImpersonationHoldsForTheScopeOnly) {
  const platform::unique_handle token = shortcut::make_restricted_token();
  ASSERT_TRUE(token);
  {
    const shortcut::Impersonation restricted(token.get());
    ASSERT_TRUE(restricted.active());
    HANDLE thread_token = nullptr;
    ASSERT_TRUE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &thread_token));
    const std::optional<DWORD> attributes = administrators_attributes(thread_token);
    ASSERT_TRUE(attributes);
    EXPECT_TRUE(*attributes & SE_GROUP_USE_FOR_DENY_ONLY);
    CloseHandle(thread_token);
  }
  HANDLE thread_token = nullptr;
  EXPECT_FALSE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &thread_token));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_TOKEN));
}

TEST(OwnFolders, AreTheShellsFoldersOfThisUser) {
  wchar_t desktop[MAX_PATH] = {}, programs[MAX_PATH] = {};
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, desktop), S_OK);
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_PROGRAMS, nullptr, 0, programs), S_OK);
  EXPECT_EQ(shortcut::own_desktop_folder(), desktop);
  EXPECT_EQ(shortcut::own_programs_folder(), programs);
}

TEST(OwnFolders, SameFolder) {
  struct Case {
    const wchar_t* path;
    const wchar_t* own;
    bool same;
  };
  const Case cases[] = {
      {L"C:\\users\\u\\Desktop\\", L"C:\\users\\u\\Desktop", true},
      {L"C:\\users\\u\\Desktop", L"C:\\users\\u\\Desktop", true},
      {L"c:\\USERS\\U\\desktop\\", L"C:\\users\\u\\Desktop", true},
      {L"C:\\users\\u\\桌面\\", L"C:\\users\\u\\桌面", true},
      {L"C:\\users\\u\\Desktop\\Sub\\", L"C:\\users\\u\\Desktop", false},
      {L"C:\\users\\u\\Desk\\", L"C:\\users\\u\\Desktop", false},
      {L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\StartUp\\",
       L"C:\\users\\u\\Start Menu\\Programs", false},
      {L"C:\\users\\u\\Desktop\\\\", L"C:\\users\\u\\Desktop", false},
      {L"", L"C:\\users\\u\\Desktop", false},
      {L"\\", L"", false},
      {L"", L"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shortcut::is_same_folder(c.path, c.own), c.same) << static_cast<int>(&c - cases);
  }
}

class LinkWrite : public testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    clear();
    CreateDirectoryW(folder_.c_str(), nullptr);
  }
  void TearDown() override {
    clear();
    CoUninitialize();
  }
  void clear() {
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder_ + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring path = folder_ + L"\\" + found.cFileName;
        if (!DeleteFileW(path.c_str())) RemoveDirectoryW(path.c_str());
      } while (FindNextFileW(find, &found));
      FindClose(find);
    }
    RemoveDirectoryW(folder_.c_str());
  }
  std::vector<std::wstring> names() {
    std::vector<std::wstring> out;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder_ + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return out;
    do {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L"..") out.push_back(name);
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return out;
  }
  std::string bytes_of(const std::wstring& path) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    std::string out(4096, '\0');
    DWORD got = 0;
    ReadFile(f, out.data(), static_cast<DWORD>(out.size()), &got, nullptr);
    CloseHandle(f);
    out.resize(got);
    return out;
  }
  const std::wstring folder_ = L"D:\\链接写入";
  const std::wstring link_ = folder_ + L"\\产品.lnk";
  const shortcut::LinkSpec spec_{L"C:\\windows\\notepad.exe", L"C:\\windows\\",
                                 L"C:\\windows\\notepad.exe"};
};

TEST_F(LinkWrite, FreeNameIsNewTakenNameIsReplaced) {
  EXPECT_EQ(shortcut::write_shell_link(link_, spec_), shortcut::LinkWritten::kNew);
  EXPECT_EQ(names(), std::vector<std::wstring>{L"产品.lnk"});
  // A shell link starts with its header size, 0x4C.
  EXPECT_EQ(bytes_of(link_).substr(0, 4), std::string("\x4C\0\0\0", 4));

  HANDLE planted = CreateFileW(link_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(planted, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(planted, "planted", 7, &written, nullptr);
  CloseHandle(planted);
  EXPECT_EQ(shortcut::write_shell_link(link_, spec_), shortcut::LinkWritten::kReplaced);
  EXPECT_EQ(names(), std::vector<std::wstring>{L"产品.lnk"});
  EXPECT_EQ(bytes_of(link_).substr(0, 4), std::string("\x4C\0\0\0", 4));
}

TEST_F(LinkWrite, FolderOfThatNameFailsAndLeavesNothingOfOurs) {
  ASSERT_TRUE(CreateDirectoryW(link_.c_str(), nullptr));
  EXPECT_EQ(shortcut::write_shell_link(link_, spec_), shortcut::LinkWritten::kFailed);
  EXPECT_EQ(names(), std::vector<std::wstring>{L"产品.lnk"});
  EXPECT_TRUE(GetFileAttributesW(link_.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(LinkWrite, FileHeldOpenWithoutSharingFailsAndIsKept) {
  HANDLE held = CreateFileW(link_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(held, "held", 4, &written, nullptr);
  EXPECT_EQ(shortcut::write_shell_link(link_, spec_), shortcut::LinkWritten::kFailed);
  CloseHandle(held);
  EXPECT_EQ(names(), std::vector<std::wstring>{L"产品.lnk"});
  EXPECT_EQ(bytes_of(link_), "held");
}

}  // namespace
