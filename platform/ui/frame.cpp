#include "platform/ui/frame.h"

namespace ui::detail {

const Node* frame_of(const KitWindow& w) {
  for (const Node* root : w.roots)
    if (root->spec->kind == Kind::kWindowEx) return root;
  return nullptr;
}

std::vector<FrameButton> frame_buttons(const KitWindow& w) {
  const Node* frame = frame_of(w);
  if (frame == nullptr || !frame->spec->title_buttons) return {};
  // Close sits in the frame's top right corner, minimise to its left.
  const int width = kFrameButtonWidth, height = kFrameButtonHeight;
  const int right = frame->width - 6, top = 6;
  return {FrameButton{kFrameMinimise, RECT{right - 2 * width, top, right - width, top + height}},
          FrameButton{kFrameClose, RECT{right - width, top, right, top + height}}};
}

int frame_button_at(const KitWindow& w, POINT p) {
  for (const auto& b : frame_buttons(w))
    if (PtInRect(&b.rect, p)) return b.number;
  return 0;
}

RECT frame_icon_box(bool titled) { return titled ? RECT{10, 7, 30, 27} : RECT{14, 10, 54, 50}; }

}  // namespace ui::detail
