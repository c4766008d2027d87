// exit_program as a real process shows it: the code given, the exit routine once, and no
// event once the end has begun.
#include <gtest/gtest.h>
#include <windows.h>

namespace {

DWORD file_size(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return static_cast<DWORD>(-1);
  return data.nFileSizeLow;
}

TEST(ExitProgram, EndsWithTheCodeRunsTheRoutineOnceAndRaisesNoEvent) {
  CreateDirectoryA("D:\\exit_probe", nullptr);
  DeleteFileA("D:\\exit_probe\\event.txt");
  DeleteFileA("D:\\exit_probe\\routine.txt");
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  char command[] = "C:\\test-programs\\exit_probe.exe";
  ASSERT_TRUE(
      CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  DWORD waited = WaitForSingleObject(pi.hProcess, 20000);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  if (waited != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  ASSERT_EQ(waited, WAIT_OBJECT_0);
  EXPECT_EQ(code, 7u);
  EXPECT_EQ(file_size("D:\\exit_probe\\routine.txt"), 1u);
  EXPECT_EQ(file_size("D:\\exit_probe\\event.txt"), static_cast<DWORD>(-1));
}

}  // namespace
