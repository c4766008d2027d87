// The shell's "runas" start: the request as the shell receives it, and the bounded wait
// with real programs.
#include "installer/elevated_launch.h"

#include <windows.h>
// After windows.h, which it needs.
#include <gtest/gtest.h>
#include <shellapi.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>

#include "installer/text_bridge.h"
#include "platform/app.h"
#include "platform/declared.h"
#include "tests/support/started_process.h"

namespace {

struct Request {
  DWORD size = 0;
  ULONG mask = 0;
  HWND owner = reinterpret_cast<HWND>(1);
  std::wstring verb, file;
  bool parameters_null = false;
  std::wstring parameters;
  bool directory_null = false;
  int show = 0;
  int calls = 0;
};
Request g_request;

BOOL WINAPI record_request(SHELLEXECUTEINFOW* r) {
  g_request.calls++;
  g_request.size = r->cbSize;
  g_request.mask = r->fMask;
  g_request.owner = r->hwnd;
  g_request.verb = r->lpVerb ? r->lpVerb : L"(null)";
  g_request.file = r->lpFile ? r->lpFile : L"(null)";
  g_request.parameters_null = r->lpParameters == nullptr;
  if (r->lpParameters) g_request.parameters = r->lpParameters;
  g_request.directory_null = r->lpDirectory == nullptr;
  g_request.show = r->nShow;
  return TRUE;  // accepted, no process handed back
}

std::wstring wide(const char* s) {
  wchar_t buffer[512] = {};
  MultiByteToWideChar(936, 0, s, -1, buffer, 512);
  return buffer;
}

TEST(RunElevated, RequestForTheOwnFile) {
  platform::runtime_initialise();
  CreateDirectoryA("C:\\logic-cwd", nullptr);
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\logic-cwd"));
  declared::ScopedOverride shell(declared::ShellExecuteExW, &record_request);

  g_request = {};
  EXPECT_TRUE(installer::run_elevated(""));
  EXPECT_EQ(g_request.calls, 1);
  EXPECT_EQ(g_request.size, 60u);
  EXPECT_EQ(g_request.verb, L"runas");
  // Directory, one separator, own file name: nothing doubled, nothing in between. The
  // name as Windows gives this program's module path, after its last separator.
  wchar_t module[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  const std::wstring own = std::wstring(module).substr(std::wstring(module).rfind(L'\\') + 1);
  EXPECT_EQ(own, L"logic_elevated_launch_test.exe");
  EXPECT_EQ(g_request.file, L"C:\\logic-cwd\\" + own);
  EXPECT_TRUE(g_request.parameters_null);
  EXPECT_TRUE(g_request.directory_null);
  EXPECT_EQ(g_request.owner, nullptr);
  EXPECT_EQ(g_request.show, SW_SHOWDEFAULT);
}

TEST(RunElevated, MaskFollowsTheWait) {
  declared::ScopedOverride shell(declared::ShellExecuteExW, &record_request);
  struct Case {
    int wait;
    const char* parameters;
    ULONG mask;
  };
  const Case cases[] = {{0, "", 0x4100}, {-1, "", 0x4100}, {5000, "", 0x4140}, {0, "/x 1", 0x4100}};
  for (const Case& c : cases) {
    g_request = {};
    EXPECT_TRUE(installer::run_elevated("C:\\some\\program.exe", c.parameters, c.wait));
    EXPECT_EQ(g_request.mask, c.mask) << "wait " << c.wait;
    EXPECT_EQ(g_request.file, L"C:\\some\\program.exe");
    if (*c.parameters) {
      EXPECT_EQ(g_request.parameters, wide(c.parameters));
    } else {
      EXPECT_TRUE(g_request.parameters_null) << "empty parameters are NULL, not \"\"";
    }
  }
}

TEST(RunElevated, CurrentDirectoryAsWideText) {
  CreateDirectoryA("C:\\Work", nullptr);
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\Work"));
  const installer::ByteSet w = installer::current_directory_w();
  ASSERT_EQ(w.size(), 16u);
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(w.data()), 7), L"C:\\Work");
  EXPECT_EQ(w[14], 0);
  EXPECT_EQ(w[15], 0);
}

// Forwards to the real shell and keeps a duplicate of the started process.
HANDLE g_started = nullptr;
decltype(&::ShellExecuteExW) g_real_shell = nullptr;
BOOL WINAPI keep_process(SHELLEXECUTEINFOW* r) {
  BOOL ok = g_real_shell(r);
  if (ok && r->hProcess) {
    DuplicateHandle(GetCurrentProcess(), r->hProcess, GetCurrentProcess(), &g_started, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
  }
  return ok;
}

TEST(RunElevated, BoundedWaitWithRealPrograms) {
  declared::ScopedOverride shell(declared::ShellExecuteExW, &keep_process);
  g_real_shell = shell.original();

  // Ends by itself after one second: waited for until it had ended, not touched (its own
  // exit code 7).
  g_started = nullptr;
  EXPECT_TRUE(installer::run_elevated("C:\\test-programs\\sleep_exit.exe", "1000", 5000));
  ASSERT_NE(g_started, nullptr);
  platform::unique_handle first(g_started);
  EXPECT_EQ(WaitForSingleObject(first.get(), 0), WAIT_OBJECT_0) << "returned before it ended";
  DWORD code = 0xDEAD;
  GetExitCodeProcess(first.get(), &code);
  EXPECT_EQ(code, 7u);

  // Still running when the wait runs out: ended with exit code 0.
  g_started = nullptr;
  EXPECT_TRUE(installer::run_elevated("C:\\test-programs\\sleep_exit.exe", "60000", 1500));
  ASSERT_NE(g_started, nullptr);
  platform::unique_handle second(g_started);
  EXPECT_EQ(WaitForSingleObject(second.get(), 5000), WAIT_OBJECT_0);
  GetExitCodeProcess(second.get(), &code);
  EXPECT_EQ(code, 0u);
}

// Forwards to the real shell and takes the started process even when the request asks
// for no handle; the request is handed back as it came.
BOOL WINAPI take_unasked_process(SHELLEXECUTEINFOW* r) {
  const ULONG asked = r->fMask;
  r->fMask |= SEE_MASK_NOCLOSEPROCESS;
  const BOOL ok = g_real_shell(r);
  if (ok) g_started = std::exchange(r->hProcess, nullptr);
  r->fMask = asked;
  return ok;
}

TEST(RunElevated, NoWaitReturnsWhileTheProgramRuns) {
  declared::ScopedOverride shell(declared::ShellExecuteExW, &take_unasked_process);
  g_real_shell = shell.original();
  g_started = nullptr;
  // A program that would run for a minute: the call returns while it still runs.
  EXPECT_TRUE(installer::run_elevated("C:\\test-programs\\sleep_exit.exe", "60000"));
  ASSERT_NE(g_started, nullptr) << "the shell handed back no process to watch";
  test_support::Started started;
  started.process.reset(g_started);  // ended by the owner, not left to hold ctest's pipe
  EXPECT_TRUE(started.running());
}

BOOL CALLBACK dismiss_dialog(HWND hwnd, LPARAM) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  char cls[64] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  if (pid == GetCurrentProcessId() && lstrcmpA(cls, "#32770") == 0)
    PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
  return TRUE;
}

TEST(RunElevated, MissingFileIsRefused) {
  // The shell tells the user in a box of its own (the request asks for no silence); it is
  // answered as the user would.
  std::atomic<bool> done{false};
  std::thread answer([&] {
    while (!done) {
      EnumWindows(&dismiss_dialog, 0);
      Sleep(100);
    }
  });
  EXPECT_FALSE(installer::run_elevated("C:\\test-programs\\no-such-program.exe"));
  done = true;
  answer.join();
}

}  // namespace
