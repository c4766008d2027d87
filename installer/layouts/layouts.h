// The installer's two windows as data: every control with its kind, parent, place, texts,
// font, colours, images and start state, and the bindings of their events to the
// installer's handlers (installer/handlers.h).
#pragma once

#include "platform/ui/layout.h"

namespace layouts {

// InstallerWindow: 557 x 357, the options page shown and the progress page hidden.
const ui::WindowLayout& installer_window();

// NoticeWindow: 423 x 252, shown modally over InstallerWindow.
const ui::WindowLayout& notice_window();

}  // namespace layouts
