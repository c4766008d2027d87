#include "tests/support/processes.h"

#include <tlhelp32.h>

#include "platform/handles.h"

namespace test_support {

std::vector<DWORD> process_ids(const std::string& exe_name) {
  std::vector<DWORD> ids;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL ok = Process32First(snapshot, &entry); ok; ok = Process32Next(snapshot, &entry)) {
    if (lstrcmpiA(entry.szExeFile, exe_name.c_str()) == 0) ids.push_back(entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  return ids;
}

int count_processes(const std::string& exe_name) {
  return static_cast<int>(process_ids(exe_name).size());
}

void end_processes(const std::string& exe_name) {
  for (DWORD id : process_ids(exe_name)) {
    platform::unique_handle p(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
    if (p && TerminateProcess(p.get(), 99)) WaitForSingleObject(p.get(), 5000);
  }
}

}  // namespace test_support
