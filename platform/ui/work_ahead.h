// Work done ahead of the moment it is needed, on threads of their own: the kit prepares a
// window's images this way while the window's thread creates the window.
#pragma once

#include <functional>
#include <vector>

namespace ui::detail {

// Runs `jobs` in order on a thread of its own (with COM initialised) and returns at once;
// without a thread they are left undone, to be done where their results are first needed.
void work_ahead(std::vector<std::function<void()>> jobs);

// Waits until every thread started by work_ahead has ended; the message loop calls it on
// its way out, before the program's statics go.
void wait_for_work_ahead();

}  // namespace ui::detail
