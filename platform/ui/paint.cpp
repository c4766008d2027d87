#include "platform/ui/paint.h"

#include <algorithm>
#include <cstdint>

#include "platform/ui/draw_controls.h"
#include "platform/ui/drawing.h"
#include "platform/ui/frame.h"
#include "platform/ui/surface.h"
#include "platform/ui/ui_handles.h"

namespace ui::detail {

namespace G = Gdiplus;

void paint_window(KitWindow& w, HDC dc) {
  RECT client;
  GetClientRect(w.hwnd, &client);
  int width = client.right, height = client.bottom;
  if (width <= 0 || height <= 0) return;
  // The back buffer is a DIB section: GDI+ draws into its pixels, and one BitBlt puts them
  // on the screen, which under Wine costs a fraction of a GDI+ DrawImage onto the window.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  unique_hbitmap dib(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!dib || bits == nullptr) return;
  const Node* frame = frame_of(w);
  const Surface* ground = surface(width, height, frame != nullptr && !frame->text.empty());
  std::copy(ground->pixels.begin(), ground->pixels.end(), static_cast<std::uint32_t*>(bits));
  {
    G::Bitmap back(width, height, width * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(bits));
    G::Graphics g(&back);
    set_quality(g);
    Painter painter{g, static_cast<std::uint32_t*>(bits), width, height, RECT{0, 0, width, height}};
    for (const Node* root : w.roots) draw_node(painter, w, *root);
  }
  if (const unique_hdc memory{CreateCompatibleDC(dc)}) {
    HGDIOBJ old = SelectObject(memory.get(), dib.get());
    BitBlt(dc, 0, 0, width, height, memory.get(), 0, 0, SRCCOPY);
    SelectObject(memory.get(), old);
  }
}

}  // namespace ui::detail
