// The kit's message loops: the program's own, and the one a modal window runs.
#pragma once

#include <windows.h>

namespace ui::detail {

// Enables or disables every open window of the program other than `except` (a modal window
// disables the others while it is open, and gives them back as it goes). Any thread.
void enable_others(HWND except, bool enable);

}  // namespace ui::detail
