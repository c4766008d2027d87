#include "installer/payload/payload.h"

#include <cstdint>

// The bounds of each constant, laid down by payload_data.S in a section of their own. The
// names are assembler names as they stand (no C prefix), the same on every target.
extern "C" {
extern const std::uint8_t payload_zip_begin[] asm("tarvelo_payload_zip_begin");
extern const std::uint8_t payload_zip_end[] asm("tarvelo_payload_zip_end");
extern const std::uint8_t shortcut_begin[] asm("tarvelo_shortcut_begin");
extern const std::uint8_t shortcut_end[] asm("tarvelo_shortcut_end");
extern const std::uint8_t icon_begin[] asm("tarvelo_icon_begin");
extern const std::uint8_t icon_end[] asm("tarvelo_icon_end");
extern const std::uint8_t cleanup_begin[] asm("tarvelo_cleanup_begin");
extern const std::uint8_t cleanup_end[] asm("tarvelo_cleanup_end");
}

namespace installer {

namespace {
platform::ByteView between(const std::uint8_t* begin, const std::uint8_t* end) {
  return {begin, static_cast<std::size_t>(end - begin)};
}
}  // namespace

platform::ByteView payload_zip() { return between(payload_zip_begin, payload_zip_end); }
platform::ByteView shortcut_tool_image() { return between(shortcut_begin, shortcut_end); }
platform::ByteView product_icon_ico() { return between(icon_begin, icon_end); }
platform::ByteView cleanup_list() { return between(cleanup_begin, cleanup_end); }

}  // namespace installer
