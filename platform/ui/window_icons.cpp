#include "platform/ui/window_icons.h"

#include "platform/ui/frame.h"
#include "platform/ui/image_cache.h"

namespace ui::detail {

namespace {

// An icon of size x size pixels drawn from a PNG; empty when the PNG cannot be decoded.
unique_hicon icon_from(platform::ByteView png, int size) {
  unique_hicon icon;
  if (const PreparedImage* scaled = scaled_image(png, size, size))
    scaled->bitmap->GetHICON(icon.put());
  return icon;
}

}  // namespace

void set_window_icons(KitWindow& w) {
  platform::ByteView png;
  {
    std::lock_guard lock(kit_lock());
    if (const Node* frame = frame_of(w)) png = frame->spec->icon;
  }
  if (png.empty() || w.big_icon) return;
  w.big_icon = icon_from(png, kBigIconSize);
  w.small_icon = icon_from(png, kSmallIconSize);
  SendMessageW(w.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(w.big_icon.get()));
  SendMessageW(w.hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(w.small_icon.get()));
}

}  // namespace ui::detail
