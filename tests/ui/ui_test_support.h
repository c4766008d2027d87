// What the window tests share: pumping the UI thread's messages while waiting, real mouse
// and keyboard input through SendInput (Wine turns it into X input on the sandbox's
// display), and a screenshot of a window saved as PNG.
#pragma once

#include <objidl.h>
#include <windows.h>
// clang-format off
#include <gdiplus.h>
// clang-format on

#include <functional>
#include <string>

#include "platform/ui/ui_handles.h"

namespace ui_test {

// Dispatches this thread's messages until `done` holds or `ms` have passed.
inline bool pump_until(const std::function<bool()>& done, int ms = 5000) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    if (GetTickCount64() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

inline void pump_for(int ms) {
  pump_until([] { return false; }, ms);
}

// Dispatches this thread's messages until it has dispatched `message` with `wparam` (to
// any of its windows) and none is left waiting. Input reaches the thread in the order it
// was given: once the message of the last input given has been dispatched, everything
// given before it has been handled, and a check that some of it had no effect can be made.
// False when that message did not come within `ms`.
inline bool pump_until_dispatched(UINT message, WPARAM wparam, int ms = 5000) {
  bool seen = false;
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      seen = seen || (msg.message == message && msg.wParam == wparam);
    }
    if (seen) return true;
    if (GetTickCount64() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// Waits on another thread (which pumps nothing) until `done` holds.
inline bool wait_until(const std::function<bool()>& done, int ms = 5000) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
  while (!done()) {
    if (GetTickCount64() > end) return false;
    Sleep(10);
  }
  return true;
}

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

// The pointer's shape as Windows reports it now.
inline HCURSOR current_cursor() {
  CURSORINFO info{};
  info.cbSize = sizeof info;
  GetCursorInfo(&info);
  return info.hCursor;
}

// Copies the window's place on the screen into a PNG at `path` (on the sandbox's D:, which
// lies in the build tree). True when the file was written.
inline bool save_screenshot(HWND hwnd, const std::wstring& path) {
  namespace G = Gdiplus;
  ULONG_PTR token;
  G::GdiplusStartupInput input;
  G::GdiplusStartup(&token, &input, nullptr);
  RECT r;
  GetWindowRect(hwnd, &r);
  int w = r.right - r.left, h = r.bottom - r.top;
  const ui::detail::unique_hdc_window screen(nullptr);
  const ui::detail::unique_hdc mem(CreateCompatibleDC(screen.get()));
  const ui::detail::unique_hbitmap bmp(CreateCompatibleBitmap(screen.get(), w, h));
  HGDIOBJ old = SelectObject(mem.get(), bmp.get());
  BitBlt(mem.get(), 0, 0, w, h, screen.get(), r.left, r.top, SRCCOPY);
  SelectObject(mem.get(), old);
  bool ok = false;
  {
    G::Bitmap image(bmp.get(), nullptr);
    UINT count = 0, size = 0;
    G::GetImageEncodersSize(&count, &size);
    std::string buffer(size, '\0');
    auto* codecs = reinterpret_cast<G::ImageCodecInfo*>(buffer.data());
    G::GetImageEncoders(count, size, codecs);
    for (UINT i = 0; i < count; ++i)
      if (std::wstring(codecs[i].MimeType) == L"image/png")
        ok = image.Save(path.c_str(), &codecs[i].Clsid, nullptr) == G::Ok;
  }
  return ok;
}

}  // namespace ui_test
