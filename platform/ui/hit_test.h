// Which control the mouse is on: the kit's controls are windowless, so the kit finds the
// one under a point itself.
#pragma once

#include <windows.h>

#include "platform/ui/kit_state.h"

namespace ui::detail {

// The topmost control at the client point `p` that takes mouse input: visible, enabled,
// without pass-through, and of a kind that answers the mouse (a plain label is decoration;
// a link or a label with bound events is not). Children lie over their parents and later
// siblings over earlier ones; a group box hides what it holds outside itself. Null when
// there is none. Kit lock held.
Node* control_at(const KitWindow& w, POINT p);

}  // namespace ui::detail
