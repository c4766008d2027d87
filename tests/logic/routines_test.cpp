// The small routines: the byte-wise search, the due time of the pumping wait as the timer
// receives it, and the folder test.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <vector>

#include "installer/find_text.h"
#include "installer/folders.h"
#include "installer/wait_pumping.h"
#include "platform/declared.h"

namespace {

using installer::find_text;

struct FindCase {
  const char* name;
  const char* text;
  const char* pattern;
  std::optional<int> start;
  bool ignore_case;
  int expected;
};

TEST(FindText, Cases) {
  const FindCase cases[] = {
      {"question mark in a path", "C:\\a?b", "?", std::nullopt, false, 5},
      {"empty text", "", "a", std::nullopt, false, -1},
      {"empty pattern", "abc", "", std::nullopt, false, -1},
      {"c from 4", "abcabc", "c", 4, false, 6},
      {"a from 2", "abcabc", "a", 2, false, 4},
      {"case counts", "ABC", "b", std::nullopt, false, -1},
      {"case ignored", "ABC", "b", std::nullopt, true, 2},
      {"start 0 acts as 1", "abcabc", "a", 0, false, 1},
      {"start at length + 1", "abcabc", "c", 7, false, -1},
      {"start far beyond the end", "abc", "c", 50, false, -1},
      {"negative start", "abc", "a", -3, false, -1},
      // 游 is D3 CE in code page 936; positions count bytes.
      {"after a double-byte character", "游?", "?", std::nullopt, false, 3},
      {"Chinese pattern", "D:\\游戏", "戏", std::nullopt, false, 6},
      {"lower-casing leaves other bytes", "D:\\游戏A", "a", std::nullopt, true, 8},
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(find_text(c.text, c.pattern, c.start, c.ignore_case), c.expected) << c.name;
  }
}

TEST(FindText, IgnoringCaseLeavesTheArgumentsAlone) {
  const installer::Text text = "ABC";
  const installer::Text pattern = "B";
  EXPECT_EQ(find_text(text, pattern, 1, true), 2);
  EXPECT_EQ(text, "ABC");
  EXPECT_EQ(pattern, "B");
}

std::vector<LONGLONG> g_due_times;

BOOL WINAPI record_due_time(HANDLE timer, const LARGE_INTEGER* due, LONG period, PTIMERAPCROUTINE,
                            LPVOID, BOOL resume) {
  g_due_times.push_back(due->QuadPart);
  // Fire at once, so that the wait under test ends.
  LARGE_INTEGER now{};
  now.QuadPart = -1;
  return ::SetWaitableTimer(timer, &now, period, nullptr, nullptr, resume);
}

TEST(WaitPumping, DueTimeReachesTheTimer) {
  struct Case {
    std::optional<std::int32_t> amount;
    std::optional<std::int64_t> unit;
    LONGLONG due;
  };
  const Case cases[] = {
      {50, std::nullopt, -500000},
      {20, std::nullopt, -200000},
      {1, 0, -10000},
      {1, 3, -36000000000LL},  // one hour
      {2, 7, -140000},         // any other unit is its own factor
      {3, 1, -30000000},       // seconds
      {1, 2, -600000000},      // minutes
  };
  declared::ScopedOverride timer(declared::SetWaitableTimer, &record_due_time);
  for (const Case& c : cases) {
    g_due_times.clear();
    EXPECT_TRUE(installer::wait_pumping(c.amount, c.unit));
    ASSERT_EQ(g_due_times.size(), 1u);
    EXPECT_EQ(g_due_times[0], c.due)
        << "amount " << c.amount.value_or(-1) << " unit " << c.unit.value_or(-1);
  }
  // No amount at all: about ten thousand years.
  EXPECT_EQ(installer::wait_due_time(std::nullopt, std::nullopt),
            static_cast<std::int64_t>(18000000.0 * 18000000.0 * -10000.0));
}

BOOL WINAPI refuse_timer(HANDLE, const LARGE_INTEGER*, LONG, PTIMERAPCROUTINE, LPVOID, BOOL) {
  ::SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

HANDLE WINAPI no_timer(LPSECURITY_ATTRIBUTES, BOOL, LPCSTR) {
  ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return nullptr;
}

TEST(WaitPumping, ReturnsFalseAtOnceWhenTheTimerCannotBeArmedOrMade) {
  // A timer that never fires would keep the wait going for ever.
  {
    declared::ScopedOverride timer(declared::SetWaitableTimer, &refuse_timer);
    EXPECT_FALSE(installer::wait_pumping(50));
  }
  {
    declared::ScopedOverride timer(declared::CreateWaitableTimerA, &no_timer);
    EXPECT_FALSE(installer::wait_pumping(50));
  }
}

bool g_dispatched = false;
LRESULT CALLBACK note_app_message(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_APP) g_dispatched = true;
  return DefWindowProcA(h, m, w, l);
}

// The wait's timer made manual-reset, so that it stays signalled once it has come due, and
// kept: whether it had come due when the wait returned can be read afterwards, with no
// clock involved.
HANDLE g_timer_copy = nullptr;
HANDLE WINAPI kept_manual_reset_timer(LPSECURITY_ATTRIBUTES attributes, BOOL, LPCSTR name) {
  HANDLE timer = ::CreateWaitableTimerA(attributes, TRUE, name);
  DuplicateHandle(GetCurrentProcess(), timer, GetCurrentProcess(), &g_timer_copy, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  return timer;
}

TEST(WaitPumping, WaitsTheTimeAndDispatchesMessages) {
  // A message posted to this thread is dispatched during the wait, which still lasts until
  // its timer comes due.
  declared::ScopedOverride create(declared::CreateWaitableTimerA, &kept_manual_reset_timer);
  g_timer_copy = nullptr;
  WNDCLASSA wc{};
  wc.lpfnWndProc = &note_app_message;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "logic_wait_window";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowA("logic_wait_window", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            wc.hInstance, nullptr);
  ASSERT_NE(hwnd, nullptr);
  PostMessageA(hwnd, WM_APP, 0, 0);
  installer::wait_pumping(200);
  EXPECT_TRUE(g_dispatched);
  ASSERT_NE(g_timer_copy, nullptr);
  EXPECT_EQ(WaitForSingleObject(g_timer_copy, 0), WAIT_OBJECT_0)
      << "the wait returned before its timer came due";
  CloseHandle(g_timer_copy);
  DestroyWindow(hwnd);
}

TEST(DirectoryExists, FoldersOnly) {
  CreateDirectoryA("C:\\logic-folder", nullptr);
  HANDLE f = CreateFileA("C:\\logic-folder\\file.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                         nullptr);
  CloseHandle(f);
  EXPECT_TRUE(installer::directory_exists("C:\\logic-folder"));
  EXPECT_TRUE(installer::directory_exists("C:\\"));
  EXPECT_FALSE(installer::directory_exists("C:\\logic-folder\\file.txt"));
  EXPECT_FALSE(installer::directory_exists("C:\\logic-folder\\nothing"));
  EXPECT_FALSE(installer::directory_exists(""));
  DeleteFileA("C:\\logic-folder\\file.txt");
  RemoveDirectoryA("C:\\logic-folder");
}

}  // namespace
