// "浏览" clicked by a person who picks a folder in the folder dialog.
#pragma once

#include <string>

namespace logic_test {

// Runs on_browse_click with the folder dialog answering `folder` at once: the dialog is
// replaced for the length of the click, the item it answers is a real one made from the
// path (none, a cancel, when the path does not exist).
void pick_folder(const std::wstring& folder);

}  // namespace logic_test
