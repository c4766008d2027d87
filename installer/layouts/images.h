// The windows' skin images, carried in the program as PNG and JPEG bytes (made by the build
// from the drawing sources in images/). Each is a view of constant data, never copied.
#pragma once

#include "platform/bytes.h"

namespace layouts::images {

// X(name): one accessor `platform::ByteView name()` per image.
#define LAYOUT_IMAGES(X)                                                                          \
  X(product_icon)                                                                                 \
  X(logo) X(button_normal) X(button_hover) X(frame_close_normal) X(frame_close_hover)             \
      X(frame_close_pressed) X(frame_close_disabled) X(edit_frame) X(check_off_15) X(check_on_17) \
          X(check_off_16) X(check_on_16) X(bar_fill) X(bar_track) X(notice_icon) X(close_normal)  \
              X(close_hover)

#define LAYOUT_IMAGE_ACCESSOR(name) platform::ByteView name();
LAYOUT_IMAGES(LAYOUT_IMAGE_ACCESSOR)
#undef LAYOUT_IMAGE_ACCESSOR

}  // namespace layouts::images
