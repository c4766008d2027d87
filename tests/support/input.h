// Real mouse and keyboard input through SendInput, which Wine turns into X input on the
// sandbox's display: the window under test gets it as it would from a person.
#pragma once

#include <windows.h>

#include "tests/support/pump.h"

namespace test_support {

// Moves the real pointer to a point of the screen.
inline void move_to_screen(POINT p) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = static_cast<LONG>((p.x * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) /
                               (GetSystemMetrics(SM_CXSCREEN) - 1));
  in.mi.dy = static_cast<LONG>((p.y * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) /
                               (GetSystemMetrics(SM_CYSCREEN) - 1));
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof in);
}

// Moves the real pointer to a point of `hwnd`'s client area.
inline void move_to(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  move_to_screen(p);
}

// One mouse button event (MOUSEEVENTF_LEFTDOWN, say) where the pointer stands.
inline void button(DWORD flag) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flag;
  SendInput(1, &in, sizeof in);
}

inline void press() { button(MOUSEEVENTF_LEFTDOWN); }
inline void release() { button(MOUSEEVENTF_LEFTUP); }

// Puts the real pointer in the screen's top-left corner, outside every window a test opens,
// with the button up: each test's mouse input then starts from the same place, whatever
// an earlier test left.
inline void park_mouse() {
  move_to_screen({0, 0});
  release();
  pump_for(50);
}

// One key going down or up.
inline void key(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof in);
}

inline void alt_f4() {
  key(VK_MENU, false);
  key(VK_F4, false);
  key(VK_F4, true);
  key(VK_MENU, true);
}

}  // namespace test_support
