#include "installer/processes.h"

#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include "platform/declared.h"
#include "platform/handles.h"

namespace installer {

namespace {

constexpr DWORD kSnapProcesses = TH32CS_SNAPPROCESS;                   // 2
constexpr DWORD kTerminateAccess = PROCESS_TERMINATE;                  // 1
constexpr DWORD kAllAccessBeforeVista = 0x1F0FFF;                      // what older systems grant
constexpr DWORD kTokenAccess = TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY;  // 0x28
constexpr char kDebugPrivilege[] = "SeDebugPrivilege";

static_assert(sizeof(PROCESSENTRY32) == 296, "the ANSI process entry of 32-bit Windows");
static_assert(sizeof(TOKEN_PRIVILEGES) == 16, "one privilege entry");

// The calling process's pseudo-handle, or a new handle to another process (empty when it
// cannot be opened).
platform::unique_process open_target(ProcessId target_process_id, DWORD access) {
  if (target_process_id == 0) return platform::unique_process(declared::GetCurrentProcess());
  return platform::unique_process(declared::OpenProcess(access, FALSE, target_process_id));
}

}  // namespace

ProcessId find_process(const Text& exe_name, bool case_sensitive) {
  platform::unique_snapshot snapshot(declared::CreateToolhelp32Snapshot(kSnapProcesses, 0));
  if (!snapshot) return 0;

  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  if (!declared::Process32First(snapshot.get(), &entry)) return 0;
  do {
    const platform::ByteView name(reinterpret_cast<const std::uint8_t*>(entry.szExeFile),
                                  sizeof entry.szExeFile);
    if (platform::compare_texts(exe_name, platform::to_text(name), case_sensitive) == 0) {
      return entry.th32ProcessID;
    }
  } while (declared::Process32Next(snapshot.get(), &entry));
  return 0;
}

int kill_process_by_name(const Text& exe_name, bool case_sensitive) {
  const ProcessId id = find_process(exe_name, case_sensitive);
  if (id == 0) return 0;
  return terminate_process(id);
}

int terminate_process(ProcessId target_process_id) {
  platform::unique_process process = open_target(target_process_id, kTerminateAccess);
  if (!process) return 0;
  // Only starts the termination; nobody waits for the process to be gone.
  return declared::TerminateProcess(process.get(), 0);
}

int enable_privilege(ProcessId target_process_id, const Text& privilege_name) {
  platform::unique_process process = open_target(target_process_id, kAllAccessBeforeVista);
  if (!process) return 0;
  // Declared after the process, so the token is closed first.
  platform::unique_token token;
  if (!declared::OpenProcessToken(process.get(), kTokenAccess, token.put())) return 0;

  // A failed lookup leaves the identifier zero; the adjustment then runs with it and its
  // own result is what the caller gets.
  LUID luid{};
  const char* name = privilege_name.empty() ? kDebugPrivilege : privilege_name.c_str();
  declared::LookupPrivilegeValueA(nullptr, name, &luid);

  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Luid = luid;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  // Nonzero also when the token lacks the privilege (ERROR_NOT_ALL_ASSIGNED): the callers
  // only need to know that the call ran.
  return declared::AdjustTokenPrivileges(token.get(), FALSE, &privileges, sizeof privileges,
                                         nullptr, nullptr);
}

int enable_debug_privilege(ProcessId target_process_id) {
  return enable_privilege(target_process_id, kDebugPrivilege);
}

}  // namespace installer
