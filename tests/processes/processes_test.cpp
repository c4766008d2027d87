// Finding, ending and privileging real processes in the sandbox. The processes are copies
// of the wait_until_killed helper, started under names the test chooses.
#include "installer/processes.h"

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/declared.h"
#include "platform/handles.h"
#include "tests/support/processes.h"
#include "tests/support/started_process.h"

namespace {

using installer::ProcessId;
using installer::Text;

constexpr char kWaitProgram[] = "C:\\test-programs\\wait_until_killed.exe";
constexpr char kTwinName[] = "GroundTwin.exe";
constexpr char kChineseName[] = "Tarvelo加速器.exe";

// The ids of the processes named `name` (letter case ignored), in snapshot order, taken
// with the real functions.
std::vector<DWORD> listed_ids(const char* name) { return test_support::process_ids(name); }

using test_support::start;
using test_support::Started;

// The helper copied into `folder` under `name`, and started.
Started start_copy(const std::string& folder, const std::string& name) {
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string path = folder + "\\" + name;
  EXPECT_TRUE(CopyFileA(kWaitProgram, path.c_str(), FALSE)) << path;
  return start("\"" + path + "\"");
}

bool wait_until_listed(const char* name, const std::vector<DWORD>& wanted) {
  for (int i = 0; i < 200; ++i) {
    auto ids = listed_ids(name);
    if (std::all_of(wanted.begin(), wanted.end(),
                    [&](DWORD id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); })) {
      return true;
    }
    Sleep(50);
  }
  return false;
}

DWORD own_handle_count() {
  DWORD count = 0;
  GetProcessHandleCount(GetCurrentProcess(), &count);
  return count;
}

// Two copies of the helper under one name, in folders on C: and D:, and one under a name
// of GBK characters.
class RunningHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    c_twin_ = start_copy("C:\\ground-twins", kTwinName);
    CreateDirectoryA("D:\\ground-twins", nullptr);
    d_twin_ = start_copy("D:\\ground-twins\\b", kTwinName);
    chinese_ = start_copy("C:\\ground-twins", kChineseName);
    ASSERT_NE(c_twin_.id, 0u);
    ASSERT_NE(d_twin_.id, 0u);
    ASSERT_NE(chinese_.id, 0u);
    ASSERT_TRUE(wait_until_listed(kTwinName, {c_twin_.id, d_twin_.id}));
    ASSERT_TRUE(wait_until_listed(kChineseName, {chinese_.id}));
  }

  // The twin that the snapshot lists first, and the other one.
  Started& first_twin() { return listed_ids(kTwinName).front() == c_twin_.id ? c_twin_ : d_twin_; }
  Started& second_twin() { return &first_twin() == &c_twin_ ? d_twin_ : c_twin_; }

  Started c_twin_, d_twin_, chinese_;
};

TEST_F(RunningHelpers, FindReturnsTheTwinListedFirstAndEachKillEndsOnlyOne) {
  Started& first = first_twin();
  Started& second = second_twin();
  EXPECT_EQ(installer::find_process(kTwinName), first.id);

  EXPECT_NE(installer::kill_process_by_name(kTwinName), 0);
  ASSERT_TRUE(first.ends_within(10000));
  EXPECT_EQ(first.exit_code(), 0u);
  EXPECT_TRUE(second.running());

  EXPECT_EQ(installer::find_process(kTwinName), second.id);
  EXPECT_NE(installer::kill_process_by_name(kTwinName), 0);
  ASSERT_TRUE(second.ends_within(10000));
  EXPECT_EQ(second.exit_code(), 0u);

  EXPECT_EQ(installer::find_process(kTwinName), 0u);
  EXPECT_EQ(installer::kill_process_by_name(kTwinName), 0);
  EXPECT_TRUE(chinese_.running());
}

TEST_F(RunningHelpers, WholeNamesMatchWithLetterCaseIgnoredUnlessAsked) {
  const ProcessId twin = first_twin().id;
  const ProcessId chinese = chinese_.id;
  const struct {
    const char* name;
    bool case_sensitive;
    ProcessId expected;
  } rows[] = {
      {"GroundTwin.exe", false, twin},
      {"GROUNDTWIN.EXE", false, twin},
      {"GROUNDTWIN.EXE", true, 0},
      {"GroundTwin.exe", true, twin},
      {"GroundTwin", false, 0},  // no extension
      {"Twin.exe", false, 0},
      {"GroundTwin.exe.exe", false, 0},
      {"", false, 0},
      {"Tarvelo.exe", false, 0},  // not a prefix match of Tarvelo加速器.exe
      {"TARVELO加速器.exe", false, chinese},
      {"TARVELO加速器.exe", true, 0},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(installer::find_process(row.name, row.case_sensitive), row.expected)
        << row.name << (row.case_sensitive ? " (case sensitive)" : "");
  }
  // The flag left out is the same as false.
  EXPECT_EQ(installer::find_process("GROUNDTWIN.EXE"), twin);
}

// How often the routines asked Windows to end a process, seen through the declared table:
// TerminateProcess is their one way to end one, and it is asked before the routine returns.
int asked_to_end = 0;
decltype(&::TerminateProcess) real_terminate;
BOOL WINAPI counting_terminate(HANDLE process, UINT code) {
  ++asked_to_end;
  return real_terminate(process, code);
}

TEST_F(RunningHelpers, NoMatchEndsNothing) {
  Started& first = first_twin();
  declared::ScopedOverride terminate(declared::TerminateProcess, counting_terminate);
  real_terminate = terminate.original();
  asked_to_end = 0;
  EXPECT_EQ(installer::kill_process_by_name("NoSuchGround.exe"), 0);
  EXPECT_EQ(installer::kill_process_by_name("groundtwin.exe", true), 0);
  EXPECT_EQ(asked_to_end, 0);
  EXPECT_TRUE(c_twin_.running());
  EXPECT_TRUE(d_twin_.running());
  EXPECT_TRUE(chinese_.running());

  // The same count sees the one process that a matching name ends.
  EXPECT_NE(installer::kill_process_by_name("groundtwin.exe"), 0);
  EXPECT_EQ(asked_to_end, 1);
  EXPECT_TRUE(first.ends_within(10000));
}

// Handles that the routines open and close, seen through the declared table.
std::vector<HANDLE> opened, closed;
decltype(&::OpenProcess) real_open_process;
decltype(&::OpenProcessToken) real_open_token;
decltype(&::CloseHandle) real_close;
decltype(&::CreateToolhelp32Snapshot) real_snapshot;

HANDLE WINAPI recording_open_process(DWORD access, BOOL inherit, DWORD id) {
  HANDLE h = real_open_process(access, inherit, id);
  if (h != nullptr) opened.push_back(h);
  return h;
}
BOOL WINAPI recording_open_token(HANDLE process, DWORD access, PHANDLE token) {
  BOOL ok = real_open_token(process, access, token);
  if (ok) opened.push_back(*token);
  return ok;
}
HANDLE WINAPI recording_snapshot(DWORD flags, DWORD id) {
  HANDLE h = real_snapshot(flags, id);
  if (h != INVALID_HANDLE_VALUE) opened.push_back(h);
  return h;
}
BOOL WINAPI recording_close(HANDLE h) {
  closed.push_back(h);
  return real_close(h);
}
BOOL WINAPI failing_open_token(HANDLE, DWORD, PHANDLE) {
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}
BOOL WINAPI failing_terminate(HANDLE, UINT) {
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}
HANDLE WINAPI failing_snapshot(DWORD, DWORD) { return INVALID_HANDLE_VALUE; }
BOOL WINAPI failing_first(HANDLE, LPPROCESSENTRY32) { return FALSE; }

class HandleRecorder {
 public:
  HandleRecorder()
      : open_process_(declared::OpenProcess, recording_open_process),
        open_token_(declared::OpenProcessToken, recording_open_token),
        snapshot_(declared::CreateToolhelp32Snapshot, recording_snapshot),
        close_(declared::CloseHandle, recording_close) {
    real_open_process = open_process_.original();
    real_open_token = open_token_.original();
    real_snapshot = snapshot_.original();
    real_close = close_.original();
    opened.clear();
    closed.clear();
  }

 private:
  declared::ScopedOverride<decltype(&::OpenProcess)> open_process_;
  declared::ScopedOverride<decltype(&::OpenProcessToken)> open_token_;
  declared::ScopedOverride<decltype(&::CreateToolhelp32Snapshot)> snapshot_;
  declared::ScopedOverride<decltype(&::CloseHandle)> close_;
};

// An id that names no process (Windows cannot open it).
DWORD missing_process_id() {
  for (DWORD id = 0x7FFFFFFC; id > 0x7FFF0000; id -= 4) {
    HANDLE h = ::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, id);
    if (h == nullptr) return id;
    ::CloseHandle(h);
  }
  return 0;
}

std::vector<HANDLE> sorted(std::vector<HANDLE> handles) {
  std::sort(handles.begin(), handles.end());
  return handles;
}

TEST_F(RunningHelpers, EveryPathClosesWhatItOpened) {
  const DWORD gone = missing_process_id();
  ASSERT_NE(gone, 0u);
  const DWORD before = own_handle_count();
  const DWORD twin = c_twin_.id;
  const struct {
    const char* what;
    std::function<int()> call;
    bool expect_nonzero;
  } rows[] = {
      {"terminate_process of a process that cannot be opened",
       [&] { return installer::terminate_process(gone); }, false},
      {"enable_privilege of a process that cannot be opened",
       [&] { return installer::enable_privilege(gone); }, false},
      {"enable_privilege when the token cannot be opened",
       [&] {
         declared::ScopedOverride token(declared::OpenProcessToken, failing_open_token);
         return installer::enable_privilege(twin);
       },
       false},
      {"kill_process_by_name when TerminateProcess fails",
       [&] {
         declared::ScopedOverride terminate(declared::TerminateProcess, failing_terminate);
         return installer::kill_process_by_name(kTwinName);
       },
       false},
      {"find_process when Process32First fails",
       [&] {
         declared::ScopedOverride first(declared::Process32First, failing_first);
         return static_cast<int>(installer::find_process(kTwinName));
       },
       false},
      {"enable_debug_privilege of a running process",
       [&] { return installer::enable_debug_privilege(twin); }, true},
      {"find_process of a running process",
       [&] { return static_cast<int>(installer::find_process(kTwinName)); }, true},
  };
  for (const auto& row : rows) {
    HandleRecorder recorder;
    EXPECT_EQ(row.call() != 0, row.expect_nonzero) << row.what;
    EXPECT_EQ(sorted(closed), sorted(opened)) << row.what << ": not closed, or closed twice";
  }
  EXPECT_EQ(own_handle_count(), before);
  EXPECT_TRUE(c_twin_.running());
  EXPECT_TRUE(d_twin_.running());
}

TEST(Processes, AFailedSnapshotFindsNothingAndClosesNothing) {
  HandleRecorder recorder;
  declared::ScopedOverride snapshot(declared::CreateToolhelp32Snapshot, failing_snapshot);
  EXPECT_EQ(installer::find_process("wineboot.exe"), 0u);
  EXPECT_EQ(installer::kill_process_by_name("wineboot.exe"), 0);
  EXPECT_TRUE(closed.empty());
}

TEST(Processes, TheTokenIsClosedBeforeTheProcess) {
  HandleRecorder recorder;
  Started helper = start(std::string("\"") + kWaitProgram + "\"");
  ASSERT_NE(helper.id, 0u);
  opened.clear();
  ASSERT_NE(installer::enable_privilege(helper.id), 0);
  ASSERT_EQ(opened.size(), 2u);  // process, then token
  EXPECT_EQ(closed, (std::vector<HANDLE>{opened[1], opened[0]}));
}

// The state of `name` in `token`: nullopt when the token does not hold it, else whether
// it is enabled.
std::optional<bool> privilege_state(HANDLE token, const char* name) {
  LUID luid{};
  if (!LookupPrivilegeValueA(nullptr, name, &luid)) return std::nullopt;
  DWORD size = 0;
  GetTokenInformation(token, TokenPrivileges, nullptr, 0, &size);
  std::vector<std::uint8_t> buffer(size);
  if (!GetTokenInformation(token, TokenPrivileges, buffer.data(), size, &size)) return std::nullopt;
  const auto* list = reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
  for (DWORD i = 0; i < list->PrivilegeCount; ++i) {
    const LUID& l = list->Privileges[i].Luid;
    if (l.LowPart == luid.LowPart && l.HighPart == luid.HighPart) {
      return (list->Privileges[i].Attributes & SE_PRIVILEGE_ENABLED) != 0;
    }
  }
  return std::nullopt;
}

std::vector<std::uint8_t> privileges_of(HANDLE token) {
  DWORD size = 0;
  GetTokenInformation(token, TokenPrivileges, nullptr, 0, &size);
  std::vector<std::uint8_t> buffer(size);
  GetTokenInformation(token, TokenPrivileges, buffer.data(), size, &size);
  return buffer;
}

void set_privilege(HANDLE token, const char* name, DWORD attributes) {
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  LookupPrivilegeValueA(nullptr, name, &privileges.Privileges[0].Luid);
  privileges.Privileges[0].Attributes = attributes;
  AdjustTokenPrivileges(token, FALSE, &privileges, sizeof privileges, nullptr, nullptr);
}

platform::unique_handle own_token() {
  platform::unique_handle token;
  OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_ADJUST_PRIVILEGES, token.put());
  return token;
}

TEST(Privileges, IdZeroEnablesTheDebugPrivilegeInTheOwnToken) {
  const auto token = own_token();
  ASSERT_TRUE(token);
  const struct {
    const char* call;
    std::function<int()> run;
  } rows[] = {
      {"enable_privilege()", [] { return installer::enable_privilege(); }},
      {"enable_privilege(0)", [] { return installer::enable_privilege(0); }},
      {"enable_privilege(0, \"\")", [] { return installer::enable_privilege(0, ""); }},
      {"enable_debug_privilege()", [] { return installer::enable_debug_privilege(); }},
      {"enable_debug_privilege(0)", [] { return installer::enable_debug_privilege(0); }},
  };
  for (const auto& row : rows) {
    set_privilege(token.get(), "SeDebugPrivilege", 0);
    ASSERT_EQ(privilege_state(token.get(), "SeDebugPrivilege"), std::optional<bool>(false))
        << "the sandbox's token should hold the debug privilege, disabled";
    EXPECT_NE(row.run(), 0) << row.call;
    EXPECT_EQ(privilege_state(token.get(), "SeDebugPrivilege"), std::optional<bool>(true))
        << row.call;
  }
}

TEST(Privileges, AnotherProcessGetsThePrivilegeInItsOwnToken) {
  Started helper = start(std::string("\"") + kWaitProgram + "\"");
  ASSERT_NE(helper.id, 0u);
  platform::unique_handle token;
  ASSERT_TRUE(
      OpenProcessToken(helper.process.get(), TOKEN_QUERY | TOKEN_ADJUST_PRIVILEGES, token.put()));
  set_privilege(token.get(), "SeDebugPrivilege", 0);
  ASSERT_EQ(privilege_state(token.get(), "SeDebugPrivilege"), std::optional<bool>(false));

  const auto own = own_token();
  set_privilege(own.get(), "SeDebugPrivilege", 0);
  EXPECT_NE(installer::enable_debug_privilege(helper.id), 0);
  EXPECT_EQ(privilege_state(token.get(), "SeDebugPrivilege"), std::optional<bool>(true));
  EXPECT_EQ(privilege_state(own.get(), "SeDebugPrivilege"), std::optional<bool>(false));
}

TEST(Privileges, APrivilegeTheTokenLacksStillGivesNonzeroAndEnablesNothing) {
  const auto token = own_token();
  ASSERT_TRUE(token);
  std::vector<const char*> names = {"SeGroundMadeUpPrivilege"};  // the lookup fails
  for (const char* real :
       {"SeCreateTokenPrivilege", "SeTcbPrivilege", "SeTrustedCredManAccessPrivilege",
        "SeRelabelPrivilege", "SeLockMemoryPrivilege"}) {
    LUID luid;
    if (LookupPrivilegeValueA(nullptr, real, &luid) && !privilege_state(token.get(), real)) {
      names.push_back(real);  // a real privilege this token does not hold
    }
  }
  for (const char* name : names) {
    const auto before = privileges_of(token.get());
    EXPECT_NE(installer::enable_privilege(0, name), 0) << name;
    EXPECT_EQ(privileges_of(token.get()), before) << name;
  }
}

TEST(Processes, TerminateWithIdZeroEndsTheCallerWithCodeZero) {
  for (const char* form : {"zero", "omitted"}) {
    Started program = start(std::string("C:\\test-programs\\terminate_self.exe ") + form);
    ASSERT_NE(program.id, 0u) << form;
    ASSERT_TRUE(program.ends_within(20000)) << form;
    EXPECT_EQ(program.exit_code(), 0u) << form << " (7: the call came back)";
  }
}

}  // namespace
