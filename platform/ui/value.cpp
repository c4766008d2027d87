// Property values, and their readings as an integer or a text.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/ui/kit.h"

namespace ui {

std::int32_t Value::as_int() const {
  if (auto n = std::get_if<std::int32_t>(&v_)) return *n;
  if (auto t = std::get_if<platform::Text>(&v_)) return std::atoi(t->c_str());
  if (auto b = std::get_if<platform::ByteSet>(&v_)) {
    std::uint8_t bytes[4] = {};
    std::memcpy(bytes, b->data(), b->size() < 4 ? b->size() : 4);
    return static_cast<std::int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                     static_cast<std::uint32_t>(bytes[3]) << 24);
  }
  return 0;
}

platform::Text Value::as_text() const {
  if (auto n = std::get_if<std::int32_t>(&v_)) return std::to_string(*n);
  if (auto t = std::get_if<platform::Text>(&v_)) return *t;
  if (auto b = std::get_if<platform::ByteSet>(&v_)) return platform::byteset_read_value(*b);
  return {};
}

platform::ByteSet cursor_value(std::int32_t code) {
  auto u = static_cast<std::uint32_t>(code);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
          static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
}

}  // namespace ui
