// Work handed to the UI thread: it runs there, from inside a modal loop that is none of
// ours, in the order it was handed over, each routine once; the thread that hands it over
// waits for none of it.
#include "platform/ui_thread.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <utility>
#include <vector>

#include "platform/app.h"

namespace {

// Which routine ran, on which thread.
std::vector<std::pair<int, DWORD>> g_ran;

BOOL CALLBACK find_modal(HWND hwnd, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, 16);
  if (lstrcmpW(name, L"#32770") != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

void first() { g_ran.emplace_back(1, GetCurrentThreadId()); }
// Runs inside the modal loop and ends it the way its OK button would.
void second() {
  g_ran.emplace_back(2, GetCurrentThreadId());
  HWND modal = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), find_modal, reinterpret_cast<LPARAM>(&modal));
  if (modal != nullptr) PostMessageW(modal, WM_COMMAND, IDOK, 0);
}
void third() { g_ran.emplace_back(3, GetCurrentThreadId()); }

// What takes no time at all even on a loaded machine, given a minute: past that, a fault.
constexpr DWORD kStuckMs = 60000;

bool g_handed_over = false;
DWORD WINAPI post_two(LPVOID) {
  g_handed_over = platform::run_on_ui_thread(&first) && platform::run_on_ui_thread(&second);
  return 0;
}

bool g_watchdog_fired = false;
void CALLBACK end_modal_loop(HWND, UINT, UINT_PTR, DWORD) {
  g_watchdog_fired = true;
  HWND modal = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), find_modal, reinterpret_cast<LPARAM>(&modal));
  if (modal != nullptr) PostMessageW(modal, WM_COMMAND, IDOK, 0);
}

void pump_a_while() {
  MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  platform::process_events();
}

INT_PTR CALLBACK dialog_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && LOWORD(wp) == IDOK) {
    EndDialog(hwnd, IDOK);
    return TRUE;
  }
  return FALSE;
}

// A dialog of Windows' own making, from a template in memory: its loop is Windows'.
INT_PTR run_dialog() {
  struct alignas(4) Template {
    DLGTEMPLATE head;
    WORD menu, window_class, title;
  } dialog{};
  dialog.head.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME;
  dialog.head.cx = 100;
  dialog.head.cy = 40;
  return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &dialog.head, nullptr, dialog_proc, 0);
}

INT_PTR run_message_box() { return MessageBoxW(nullptr, L"routine test", L"", MB_OK); }

TEST(UiThreadWork, RunsOnTheUiThreadInsideAModalLoopOfAnotherMaker) {
  ASSERT_TRUE(platform::make_ui_thread_window());
  const DWORD ui_thread = GetCurrentThreadId();
  struct Loop {
    const char* what;
    INT_PTR (*run)();
  };
  const Loop loops[] = {{"a dialog's loop", run_dialog}, {"a message box's loop", run_message_box}};
  for (const Loop& loop : loops) {
    SCOPED_TRACE(loop.what);
    g_ran.clear();
    g_watchdog_fired = false;
    g_handed_over = false;
    // This thread dispatches nothing until the poster is done: a hand-over that waited for
    // its routine would not come back.
    const HANDLE poster = CreateThread(nullptr, 0, post_two, nullptr, 0, nullptr);
    ASSERT_NE(poster, nullptr);
    EXPECT_EQ(WaitForSingleObject(poster, kStuckMs), WAIT_OBJECT_0) << "the hand-over waited";
    while (WaitForSingleObject(poster, 0) != WAIT_OBJECT_0) pump_a_while();
    CloseHandle(poster);
    ASSERT_TRUE(g_handed_over);
    EXPECT_TRUE(g_ran.empty()) << "ran before the UI thread dispatched anything";

    // Should the routine never run inside the loop, this ends the loop, as a failure
    // rather than a hang.
    const UINT_PTR watchdog = SetTimer(nullptr, 0, kStuckMs, end_modal_loop);
    EXPECT_EQ(loop.run(), IDOK);
    KillTimer(nullptr, watchdog);
    EXPECT_FALSE(g_watchdog_fired) << "the routine did not end the loop from inside it";
    // Handed over by the UI thread itself: runs at its next dispatch, after the two.
    ASSERT_TRUE(platform::run_on_ui_thread(&third));
    for (DWORD waited = 0; waited < kStuckMs && g_ran.size() < 3; waited += 10) pump_a_while();
    const std::vector<std::pair<int, DWORD>> expected = {
        {1, ui_thread}, {2, ui_thread}, {3, ui_thread}};
    EXPECT_EQ(g_ran, expected);
  }
}

}  // namespace
