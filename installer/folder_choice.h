// The click on "浏览", and the Windows folder dialog it shows, at the text level and at the
// UTF-16 level.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/bytes.h"

namespace installer {

using platform::ByteSet;
using platform::Text;

// The title of the folder dialog when none is given.
inline constexpr char kDefaultFolderDialogTitle[] = "请选择一个文件夹";

// Shows the folder dialog and returns the chosen folder's path in code page 936 (a
// character the code page lacks becomes "?"); "" when the dialog was cancelled or the
// chosen item has no file-system path. Every argument may be left out: title "" (the
// default title), folders only, no initial folder, no edit field, the classic dialog, no
// owner window.
Text browse_for_folder(const Text& title = Text(), bool include_files = false,
                       const Text& initial_folder = Text(), bool edit_field = false,
                       bool new_style = false, std::intptr_t owner = 0);

// The same over SHBrowseForFolderW: `title` and `initial_folder` are terminated wide texts
// or empty (empty: the default title / an empty selection). The chosen path as a
// terminated wide text (2 x units + 2 bytes), or empty.
ByteSet browse_for_folder_w(const ByteSet& title, bool include_files, const ByteSet& initial_folder,
                            bool edit_field, bool new_style, std::intptr_t owner);

// The dialog's callback: on BFFM_INITIALIZED selects the wide path at `data`
// (BFFM_SETSELECTIONW); returns 1 for every message.
int CALLBACK folder_dialog_callback(HWND dialog, UINT message, LPARAM argument, LPARAM data);

// "浏览": the folder dialog; a pick becomes the install folder (the pick + "\Tarvelo", in
// the edit box and install_dir) and is held (installer/picked_folder.h). Nothing changes
// when the dialog is cancelled, when the install has started meanwhile, or when the
// picked folder cannot be held; a name that code page 936 cannot hold (it reads back
// with "?") brings up NoticeWindow, modally, instead.
void on_browse_click();

}  // namespace installer
