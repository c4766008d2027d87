// Owners of the kit's own handle kinds, on the one owner template of platform/handles.h:
// window icons and GDI objects. Each is released once, with its owner.
#pragma once

#include <windows.h>

#include "platform/handles.h"

namespace ui::detail {

namespace kind {
struct Icon;
struct Font;
struct Brush;
struct Bitmap;
}  // namespace kind

using unique_hicon = platform::Unique<platform::HandleKind<kind::Icon, HICON, &::DestroyIcon>>;
using unique_hfont = platform::Unique<platform::HandleKind<kind::Font, HFONT, &::DeleteObject>>;
using unique_hbrush = platform::Unique<platform::HandleKind<kind::Brush, HBRUSH, &::DeleteObject>>;
using unique_hbitmap =
    platform::Unique<platform::HandleKind<kind::Bitmap, HBITMAP, &::DeleteObject>>;

}  // namespace ui::detail
