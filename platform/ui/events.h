// The layouts' events: which numbers a control raises, and raising them to the handlers
// the layout binds (raise_event in kit.h).
#pragma once

#include "platform/ui/layout.h"

namespace ui::detail {

// The events a control of `kind` raises when the mouse enters it, leaves it, and clicks it
// (labels have numbers of their own).
int enter_event(Kind kind);
int leave_event(Kind kind);
int click_event(Kind kind);

// True when the layout binds any event of `control` to a handler.
bool has_bindings(const WindowLayout& layout, ControlId control);

}  // namespace ui::detail
