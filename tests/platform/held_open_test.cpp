// The calling thread's windows held open: a request to close them, whoever sends it, is
// refused while the scope lives; every other message still reaches the window's own
// procedure; a window made during the scope is not held, and the held ones close again
// once the scope has ended.
#include "platform/held_open.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

constexpr UINT kMsgAnswer = WM_APP + 5;
constexpr LRESULT kAnswer = 4711;

// A window that closes on WM_CLOSE (DefWindowProc destroys it) and answers kMsgAnswer itself.
LRESULT CALLBACK own_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kMsgAnswer) return kAnswer;
  return DefWindowProcW(hwnd, msg, wp, lp);
}

HWND make_window() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = own_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"HeldOpenTestWindow";
    return RegisterClassExW(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowExW(0, L"HeldOpenTestWindow", L"held", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                         10, 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

TEST(WindowsHeldOpen, RefusesEveryRequestToCloseWhileItLives) {
  struct Request {
    const char* what;
    UINT msg;
    WPARAM wp;
  };
  const Request requests[] = {
      {"WM_CLOSE", WM_CLOSE, 0},
      {"SC_CLOSE (the taskbar's, the system menu's, Alt+F4)", WM_SYSCOMMAND, SC_CLOSE},
      {"SC_CLOSE with the low bits that Windows keeps for itself", WM_SYSCOMMAND, SC_CLOSE | 2},
  };
  for (const Request& r : requests) {
    SCOPED_TRACE(r.what);
    const HWND window = make_window();
    ASSERT_NE(window, nullptr);
    HWND later = nullptr;
    {
      platform::WindowsHeldOpen held;
      SendMessageW(window, r.msg, r.wp, 0);
      EXPECT_TRUE(IsWindow(window));
      EXPECT_EQ(SendMessageW(window, kMsgAnswer, 0, 0), kAnswer) << "its own procedure answers";
      SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"still served"));
      wchar_t text[32] = {};
      GetWindowTextW(window, text, 32);
      EXPECT_STREQ(text, L"still served");

      later = make_window();
      ASSERT_NE(later, nullptr);
      SendMessageW(later, r.msg, r.wp, 0);
      EXPECT_FALSE(IsWindow(later)) << "made during the scope, as the message box is";
    }
    EXPECT_EQ(SendMessageW(window, kMsgAnswer, 0, 0), kAnswer);
    SendMessageW(window, r.msg, r.wp, 0);
    EXPECT_FALSE(IsWindow(window)) << "closes again once the scope has ended";
    if (IsWindow(window)) DestroyWindow(window);
    if (later != nullptr && IsWindow(later)) DestroyWindow(later);
  }
}

TEST(WindowsHeldOpen, AScopeWithinAScopeLeavesTheWindowToTheOuterOne) {
  const HWND window = make_window();
  ASSERT_NE(window, nullptr);
  {
    platform::WindowsHeldOpen outer;
    { platform::WindowsHeldOpen inner; }
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window)) << "still held by the outer scope";
    EXPECT_EQ(SendMessageW(window, kMsgAnswer, 0, 0), kAnswer);
  }
  SendMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  if (IsWindow(window)) DestroyWindow(window);
}

}  // namespace
