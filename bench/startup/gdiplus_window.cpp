// The yardstick for the setup program's first paint: a plain window of the same size that
// starts GDI+ and draws the texts the setup window shows when it opens, in the same faces
// and sizes, straight onto the screen. Nothing else: no images, no controls, no COM.
#include <windows.h>
// objidl.h before gdiplus.h, which needs IStream.
#include <objidl.h>
// clang-format off
#include <gdiplus.h>
// clang-format on

#include "bench/startup/yardstick_window.h"

namespace {

namespace G = Gdiplus;

struct Text {
  const wchar_t* text;
  const wchar_t* face;
  float size;
  float x, y;
};

// The texts of the options page, where the setup window's first paint puts them.
const Text kTexts[] = {
    {L"Morvani加速器安装", L"微软雅黑", 15, 36, 8},   {L"快速安装", L"微软雅黑", 14, 240, 203},
    {L"选择安装位置", L"微软雅黑", 13, 68, 268},      {L"浏览", L"微软雅黑", 12, 440, 268},
    {L" 创建桌面快捷方式", L"微软雅黑", 14, 76, 318}, {L" 同意", L"微软雅黑", 14, 368, 318},
    {L"用户服务协议", L"微软雅黑", 14, 408, 318},
};

void paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  {
    G::Graphics g(dc);
    g.SetTextRenderingHint(G::TextRenderingHintAntiAliasGridFit);
    g.Clear(G::Color(255, 0x13, 0x2E, 0x63));
    G::SolidBrush brush(G::Color(255, 255, 255, 255));
    for (const Text& t : kTexts) {
      G::FontFamily family(t.face);
      G::Font font(&family, t.size, G::FontStyleRegular, G::UnitPixel);
      g.DrawString(t.text, -1, &font, G::PointF(t.x, t.y), &brush);
    }
  }
  EndPaint(hwnd, &ps);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  ULONG_PTR token = 0;
  G::GdiplusStartupInput input;
  G::GdiplusStartup(&token, &input, nullptr);
  const int result = yardstick::run_window(instance, L"Morvani加速器安装", paint);
  G::GdiplusShutdown(token);
  return result;
}
