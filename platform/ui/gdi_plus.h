// GDI+ as the kit uses it: its headers, in the order they need, and its start-up.
#pragma once

#include <windows.h>
// objidl.h before gdiplus.h, which needs IStream.
#include <objidl.h>
// clang-format off
#include <gdiplus.h>
// clang-format on

namespace ui::detail {

// Starts GDI+ for the process on the first call; later calls do nothing. It is never shut
// down: the images and font families the kit has made live until the process ends. UI
// thread, before the first GDI+ object is made.
void ensure_gdiplus();

}  // namespace ui::detail
