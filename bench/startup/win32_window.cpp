// The floor of any window's first paint under the same system: a bare Win32 window of the
// setup window's size that fills itself with one colour.
#include <windows.h>

#include "bench/startup/yardstick_window.h"

namespace {

void paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  HBRUSH fill = CreateSolidBrush(RGB(0x13, 0x2E, 0x63));
  FillRect(dc, &ps.rcPaint, fill);
  DeleteObject(fill);
  EndPaint(hwnd, &ps);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return yardstick::run_window(instance, L"bench", paint);
}
