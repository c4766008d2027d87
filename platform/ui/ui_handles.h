// Owners of the kit's own handle kinds, on the one owner template of platform/handles.h:
// window icons, GDI objects and COM objects. Each is released once, with its owner.
#pragma once

#include <windows.h>
// objidl.h for IStream.
#include <objidl.h>

#include "platform/handles.h"

namespace ui::detail {

namespace traits {
struct Icon {
  using type = HICON;
  static HICON empty() { return nullptr; }
  static void close(HICON icon) { DestroyIcon(icon); }
};
template <typename Object>
struct GdiObject {
  using type = Object;
  static Object empty() { return nullptr; }
  static void close(Object object) { DeleteObject(object); }
};
template <typename Interface>
struct ComObject {
  using type = Interface*;
  static Interface* empty() { return nullptr; }
  static void close(Interface* object) { object->Release(); }
};
}  // namespace traits

using unique_hicon = platform::Unique<traits::Icon>;
using unique_hfont = platform::Unique<traits::GdiObject<HFONT>>;
using unique_hbrush = platform::Unique<traits::GdiObject<HBRUSH>>;
using unique_hbitmap = platform::Unique<traits::GdiObject<HBITMAP>>;
using unique_stream = platform::Unique<traits::ComObject<IStream>>;

}  // namespace ui::detail
