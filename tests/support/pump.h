// Waiting in a test: on the UI thread while its messages are dispatched, or on a thread
// that pumps nothing. Every wait is on a condition; the bound only keeps a fault from
// hanging the test program.
#pragma once

#include <windows.h>

#include <functional>

namespace test_support {

namespace detail {

// Dispatches every message waiting for this thread; true when one of them was `message`
// with `wparam`.
inline bool dispatch_waiting(UINT message, WPARAM wparam) {
  bool seen = false;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    seen = seen || (msg.message == message && msg.wParam == wparam);
  }
  return seen;
}

// Runs `step` (which dispatches what waits) until it returns true (true) or `ms` have
// passed (false), sleeping between steps until a message comes.
inline bool pump_steps(const std::function<bool()>& step, int ms) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
  for (;;) {
    if (step()) return true;
    if (GetTickCount64() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

}  // namespace detail

// Dispatches this thread's messages until `done` holds (true) or `ms` have passed (false).
inline bool pump_until(const std::function<bool()>& done, int ms = 5000) {
  return detail::pump_steps(
      [&done] {
        detail::dispatch_waiting(WM_NULL, 0);
        return done();
      },
      ms);
}

// Dispatches this thread's messages for `ms` milliseconds: lets the windows settle (paint,
// timers). Not a wait for something that must not happen; that waits on a sign instead.
inline void pump_for(int ms) {
  pump_until([] { return false; }, ms);
}

// Dispatches this thread's messages until it has dispatched `message` with `wparam` (to
// any of its windows) and none is left waiting. Input reaches the thread in the order it
// was given: once the message of the last input given has been dispatched, everything
// given before it has been handled, and a check that some of it had no effect can be made.
// False when that message did not come within `ms`.
inline bool pump_until_dispatched(UINT message, WPARAM wparam, int ms = 5000) {
  return detail::pump_steps([&] { return detail::dispatch_waiting(message, wparam); }, ms);
}

// Waits on a thread that pumps nothing until `done` holds (true) or `ms` have passed.
inline bool wait_until(const std::function<bool()>& done, int ms = 5000) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
  while (!done()) {
    if (GetTickCount64() > end) return false;
    Sleep(10);
  }
  return true;
}

}  // namespace test_support
