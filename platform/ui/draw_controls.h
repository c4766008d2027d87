// Drawing the controls of a window's tree, one function per kind of control.
#pragma once

#include "platform/ui/drawing.h"
#include "platform/ui/kit_state.h"

namespace ui::detail {

// A check box's mark: a square of this side at the box's left, centred from top to bottom.
inline constexpr int kCheckMarkSize = 16;

// Draws `node` as it stands now (under the mouse or held down, as the window says) and then,
// clipped to it, what it holds; nothing for a hidden node. Kit lock held.
void draw_node(Painter& p, const KitWindow& w, const Node& node);

}  // namespace ui::detail
