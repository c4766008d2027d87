// The edit boxes' hosted EDIT controls: made with the window, kept in the place, visibility
// and text of their nodes, coloured like the window, and honouring mouse pass-through.
#pragma once

#include <windows.h>

#include "platform/ui/kit_state.h"

namespace ui::detail {

// Makes the window's hosted EDITs (one per edit box, child id = the control's id), with the
// window's edit font and background brush. UI thread, kit lock held, after the window
// itself exists.
void create_edits(KitWindow& w);

// Moves, shows and retexts the hosted EDIT controls of the window `hwnd` as their nodes
// say. Only on the window's own thread (elsewhere it does nothing); kit lock not held.
void sync_edits(HWND hwnd);

// Answers the window's WM_CTLCOLOREDIT for a hosted EDIT drawing into `dc`: sets its
// colours and returns the brush it fills its background with (owned by the window).
HBRUSH edit_colors(const KitWindow& w, HDC dc);

// Moves the focus from the EDIT to its window when the EDIT has it (pass-through just
// turned on). On the EDIT's own thread; elsewhere it does nothing.
void release_edit_focus(HWND edit);

}  // namespace ui::detail
