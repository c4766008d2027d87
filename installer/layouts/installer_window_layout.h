// InstallerWindow as data: every control with its kind, parent, place, texts, font,
// colours, images and start state, and the bindings of its events to the installer's
// handlers, each declared in the header named for the file that defines it.
#pragma once

#include "platform/ui/layout.h"

namespace layouts {

// InstallerWindow: 557 x 357, the options page shown and the progress page hidden.
const ui::WindowLayout& installer_window();

}  // namespace layouts
