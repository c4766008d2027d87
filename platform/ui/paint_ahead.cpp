// Decoding and scaling are the dearest parts of a window's first paint (the 512 x 512
// product icon most of all), and nothing on the window's thread needs them before the
// icons are set, so they run beside that thread's work instead of in front of the paint.
#include "platform/ui/paint_ahead.h"

#include <utility>

#include "platform/ui/draw_controls.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_cache.h"
#include "platform/ui/surface.h"
#include "platform/ui/window_icons.h"

namespace ui::detail {

std::vector<std::vector<std::function<void()>>> paint_ahead_jobs(const WindowLayout& layout) {
  // The frame's icon is a large image, dearer to decode than all the others together: it
  // goes on a thread of its own, the rest in the order the paint wants them.
  std::vector<std::function<void()>> icon, rest;
  const auto fixed = [](std::vector<std::function<void()>>& jobs, platform::ByteView bytes,
                        int width, int height) {
    if (!bytes.empty()) jobs.push_back([=] { scaled_image(bytes, width, height); });
  };
  bool framed = false;
  for (const ControlSpec& spec : layout.controls) {
    if (spec.kind != Kind::kWindowEx) continue;
    framed = true;
    const bool titled = spec.text != nullptr && spec.text[0] != '\0';
    const RECT box = frame_icon_box(titled);
    fixed(icon, spec.icon, box.right - box.left, box.bottom - box.top);
    for (int size : {kBigIconSize, kSmallIconSize}) fixed(icon, spec.icon, size, size);
    rest.push_back([=] { surface(spec.width, spec.height, titled); });
  }
  if (!framed) rest.push_back([w = layout.width, h = layout.height] { surface(w, h, false); });
  for (const ControlSpec& spec : layout.controls) {
    switch (spec.kind) {
      case Kind::kWindowEx:
        // The close glyph's states, in the title-bar button's box.
        for (platform::ByteView image : spec.images)
          fixed(rest, image, kFrameButtonWidth, kFrameButtonHeight);
        break;
      case Kind::kChoiceboxEx:
        for (platform::ByteView image : spec.images)
          fixed(rest, image, kCheckMarkSize, kCheckMarkSize);
        break;
      case Kind::kProgressbarEx:
        // Drawn as wide as the position, which changes: decoded only.
        for (platform::ByteView image : spec.images) rest.push_back([=] { decoded_image(image); });
        break;
      case Kind::kMinutesboxEx:
        if (spec.images.empty() && spec.parent == kWindowItself)
          rest.push_back([w = spec.width, h = spec.height] { panel(w, h); });
        for (platform::ByteView image : spec.images) fixed(rest, image, spec.width, spec.height);
        break;
      default:
        for (platform::ByteView image : spec.images) fixed(rest, image, spec.width, spec.height);
        break;
    }
  }
  return {std::move(icon), std::move(rest)};
}

}  // namespace ui::detail
