// The skin frame's geometry: which control is the window's frame, where it draws its title
// and icon, where its title-bar buttons sit and where a press drags the window.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/ui/kit_state.h"

namespace ui::detail {

// The band at the top that the frame draws its title in (and darkens, when titled).
inline constexpr int kTitleBandHeight = 34;
// The band at the top where a press on nothing else drags the window: the title band and
// a little below it.
inline constexpr int kDragBandHeight = 36;
// A title-bar button's size, which the close glyph's images are made for.
inline constexpr int kFrameButtonWidth = 27;
inline constexpr int kFrameButtonHeight = 22;

// A title-bar button of a frame in a window's client coordinates.
struct FrameButton {
  int number;
  RECT rect;
};

// The window's frame: its first top-level control of the frame kind; null when the layout
// has none. Kit lock held.
const Node* frame_of(const KitWindow& w);

// The frame's title-bar buttons (empty when the layout has no frame or shows none).
std::vector<FrameButton> frame_buttons(const KitWindow& w);
// The number of the title-bar button at the client point `p`; 0 when there is none.
int frame_button_at(const KitWindow& w, POINT p);

// Where the frame draws its icon: small beside the title, large where it has none (the
// notice, which shows its own heading).
RECT frame_icon_box(bool titled);

}  // namespace ui::detail
