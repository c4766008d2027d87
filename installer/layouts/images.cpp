#include "installer/layouts/images.h"

#include <cstdint>

#define LAYOUT_IMAGE_SYMBOLS(name)                                                   \
  extern "C" const std::uint8_t name##_begin[] asm("tarvelo_image_" #name "_begin"); \
  extern "C" const std::uint8_t name##_end[] asm("tarvelo_image_" #name "_end");
LAYOUT_IMAGES(LAYOUT_IMAGE_SYMBOLS)
#undef LAYOUT_IMAGE_SYMBOLS

namespace layouts::images {

#define LAYOUT_IMAGE_ACCESSOR(name)                                                   \
  platform::ByteView name() {                                                         \
    return {::name##_begin, static_cast<std::size_t>(::name##_end - ::name##_begin)}; \
  }
LAYOUT_IMAGES(LAYOUT_IMAGE_ACCESSOR)
#undef LAYOUT_IMAGE_ACCESSOR

}  // namespace layouts::images
