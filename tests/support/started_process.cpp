#include "tests/support/started_process.h"

namespace test_support {

bool Started::running() const {
  return process && WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

bool Started::ends_within(DWORD ms) const {
  return process && WaitForSingleObject(process.get(), ms) == WAIT_OBJECT_0;
}

DWORD Started::exit_code() const {
  DWORD code = 0xDEAD;
  if (process) GetExitCodeProcess(process.get(), &code);
  return code;
}

Started::~Started() {
  if (running()) {
    TerminateProcess(process.get(), 99);
    WaitForSingleObject(process.get(), 5000);
  }
}

Started start(const std::string& command_line) {
  Started started;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  std::string line = command_line;
  if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &info)) {
    started.process.reset(info.hProcess);
    CloseHandle(info.hThread);
    started.id = info.dwProcessId;
  }
  return started;
}

DWORD run(const std::string& command_line, DWORD timeout_ms) {
  Started started = start(command_line);
  if (!started.process || !started.ends_within(timeout_ms)) return 0xDEAD;
  return started.exit_code();
}

}  // namespace test_support
