// NoticeWindow as data: its controls with their places, texts, font and images, and the
// bindings of its events to its handlers (installer/notice_window.h).
#pragma once

#include "platform/ui/layout.h"

namespace layouts {

// NoticeWindow: 423 x 252, shown modally over InstallerWindow.
const ui::WindowLayout& notice_window();

}  // namespace layouts
