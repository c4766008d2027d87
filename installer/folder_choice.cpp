#include "installer/folder_choice.h"

#include <shlobj.h>

#include "installer/find_text.h"
#include "installer/globals.h"
#include "installer/install_worker.h"
#include "installer/layouts/ids.h"
#include "installer/layouts/notice_window_layout.h"
#include "installer/picked_folder.h"
#include "installer/text_bridge.h"
#include "platform/declared.h"
#include "platform/gbk_path.h"
#include "platform/ui/kit.h"

namespace installer {

namespace {

// 260 UTF-16 units: MAX_PATH with its zero.
constexpr std::int64_t kPathBufferBytes = 0x208;

// NoticeWindow, modal, with no parent given.
void show_refused_folder_notice() { ui::load_window(layouts::notice_window(), true); }

}  // namespace

int CALLBACK folder_dialog_callback(HWND dialog, UINT message, LPARAM /*argument*/, LPARAM data) {
  if (message == BFFM_INITIALIZED) declared::SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
  return 1;
}

ByteSet browse_for_folder_w(const ByteSet& title, bool include_files, const ByteSet& initial_folder,
                            bool edit_field, bool new_style, std::intptr_t owner) {
  ByteSet display_name = platform::blank_byteset(kPathBufferBytes);
  ByteSet shown_title = title.empty() ? to_utf16(kDefaultFolderDialogTitle) : title;
  ByteSet selection =
      initial_folder.empty() ? platform::blank_byteset(kPathBufferBytes) : initial_folder;

  BROWSEINFOW request{};
  request.hwndOwner = reinterpret_cast<HWND>(owner);
  request.pidlRoot = nullptr;
  request.pszDisplayName = static_cast<LPWSTR>(byteset_data_pointer_or_null(display_name));
  request.lpszTitle = static_cast<LPCWSTR>(byteset_data_pointer_or_null(shown_title));
  request.ulFlags = 0;
  if (include_files) request.ulFlags |= BIF_BROWSEINCLUDEFILES;
  if (edit_field) request.ulFlags |= BIF_EDITBOX;
  if (new_style) request.ulFlags |= BIF_NEWDIALOGSTYLE;
  request.lpfn = &folder_dialog_callback;
  request.lParam = reinterpret_cast<LPARAM>(byteset_data_pointer_or_null(selection));

  LPITEMIDLIST item = declared::SHBrowseForFolderW(&request);
  if (item == nullptr) return ByteSet();

  ByteSet result;
  auto* buffer = static_cast<LPWSTR>(declared::LocalAlloc(LPTR, kPathBufferBytes));
  if (buffer != nullptr) {
    // For an item without a file-system path the zero-filled buffer stays empty.
    declared::SHGetPathFromIDListW(item, buffer);
    const int units = declared::lstrlenW(buffer);
    if (units > 0)
      result = platform::byteset_from_memory(buffer, 2 * static_cast<std::size_t>(units) + 2);
    declared::LocalFree(buffer);
  }
  declared::CoTaskMemFree(item);
  return result;
}

Text browse_for_folder(const Text& title, bool include_files, const Text& initial_folder,
                       bool edit_field, bool new_style, std::intptr_t owner) {
  const ByteSet wide_title = to_utf16(title);
  const ByteSet wide_initial = to_utf16(initial_folder);
  const ByteSet chosen =
      browse_for_folder_w(wide_title, include_files, wide_initial, edit_field, new_style, owner);
  return utf16_to_text(chosen);
}

void on_browse_click() {
  const Text picked = browse_for_folder();
  if (picked.empty()) return;
  // The dialog runs its own message loop: "快速安装" may have started the install while
  // it was open, and the worker reads install_dir.
  if (install_started()) return;
  Text folder = picked;
  // A trail byte of 0x5C (as in "淺") ends a character, not the path: only a "\" of its
  // own counts as the separator.
  if (!platform::gbk::ends_with_backslash(folder)) folder += "\\";
  // The conversion to code page 936 puts "?" for a character it cannot hold, and no
  // Windows file name contains "?".
  if (find_text(folder, "?") != -1) {
    show_refused_folder_notice();
    return;
  }
  // Held from here to the end of the unpack, so that no other program can rename it away
  // and put a link to somewhere else under its name meanwhile. A folder that cannot be
  // held (gone since the dialog closed) is nothing to install into: as a cancel.
  if (!hold_picked_folder(picked)) return;
  ui::write_control_property(ids::kInstallerWindow, ids::kPathEdit, ui::kText, folder + "Tarvelo");
  install_dir =
      ui::read_control_property(ids::kInstallerWindow, ids::kPathEdit, ui::kText).as_text();
}

}  // namespace installer
