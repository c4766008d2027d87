#include "pick_folder.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <utility>

#include "installer/folder_choice.h"
#include "platform/declared.h"

namespace logic_test {

namespace {
LPITEMIDLIST g_answer = nullptr;
LPITEMIDLIST WINAPI answering_dialog(LPBROWSEINFOW) { return std::exchange(g_answer, nullptr); }
}  // namespace

void pick_folder(const std::wstring& folder) {
  declared::ScopedOverride dialog(declared::SHBrowseForFolderW, &answering_dialog);
  g_answer = ILCreateFromPathW(folder.c_str());
  installer::on_browse_click();
}

}  // namespace logic_test
