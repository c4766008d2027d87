// What the window tests share besides waiting and input (tests/support/pump.h, input.h):
// the pointer's shape and a screenshot of a window saved as PNG.
#pragma once

#include <objidl.h>
#include <windows.h>
// clang-format off
#include <gdiplus.h>
// clang-format on

#include <string>

#include "platform/ui/ui_handles.h"
#include "tests/support/input.h"
#include "tests/support/pump.h"

namespace ui_test {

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
