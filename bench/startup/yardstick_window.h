// What both yardstick windows share: a popup of the setup window's size, centred as it is,
// shown and painted at once, then its message loop.
#pragma once

#include <windows.h>

namespace yardstick {

inline void (*g_paint)(HWND) = nullptr;

inline LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole window
    case WM_PAINT:
      g_paint(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

// Registers a class for `paint`, opens the window, runs its loop until it is destroyed.
inline int run_window(HINSTANCE instance, const wchar_t* title, void (*paint)(HWND)) {
  g_paint = paint;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = window_proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = L"BenchYardstickWindow";
  RegisterClassExW(&wc);
  const int width = 557, height = 357;
  HWND hwnd = CreateWindowExW(
      WS_EX_APPWINDOW, wc.lpszClassName, title, WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
      (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
      width, height, nullptr, nullptr, instance, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace yardstick
