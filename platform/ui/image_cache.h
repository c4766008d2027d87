// The layouts' images, decoded once per process. A window's images can be decoded ahead,
// on a thread of their own, while the window's thread creates the window and runs its
// "created" handler; whoever needs an image first waits only for that one.
#pragma once

#include <windows.h>
// objidl.h before gdiplus.h, which needs IStream.
#include <objidl.h>
// clang-format off
#include <gdiplus.h>
// clang-format on

#include <vector>

#include "platform/bytes.h"

namespace ui::detail {

// The image decoded from the PNG or JPEG `bytes` (constant data that lives as long as the
// program), decoding it now unless it is decoded or being decoded already, in which case
// it waits for that. Null for empty or undecodable bytes. The bitmap lives until the
// program ends. Any thread; GDI+ must have been started.
Gdiplus::Bitmap* decoded_image(platform::ByteView bytes);

// Starts decoding `images` in this order on a thread of its own and returns at once.
// GDI+ must have been started.
void decode_ahead(std::vector<platform::ByteView> images);

}  // namespace ui::detail
