// "浏览": the folder dialog's request, and what a pick does to the edit box and install_dir.
// The dialog itself is replaced; the item list it returns is a real one, so the path is
// read back by the shell for real.
#include "installer/folder_choice.h"

#include <windows.h>
// After windows.h, which it needs.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <atomic>
#include <string>
#include <thread>

#include "install_fixture.h"
#include "installer/globals.h"
#include "installer/install_worker.h"
#include "installer/layouts/ids.h"
#include "platform/declared.h"
#include "platform/ui/kit.h"
#include "folder_swap.h"
#include "test_window.h"
#include "tests/support/pump.h"

namespace {

using logic_test::kRenameRefused;
using logic_test::kSwapped;
using logic_test::swap_by_another_program;

struct Dialog {
  int calls = 0;
  std::wstring title;
  UINT flags = 0xFFFF;
  HWND owner = reinterpret_cast<HWND>(1);
  std::wstring initial;
  bool has_callback = false;
  bool has_display_buffer = false;
  LPITEMIDLIST answer = nullptr;  // what the "user" picks; null = cancel
  bool start_install_meanwhile = false;
};
Dialog g_dialog;

LPITEMIDLIST WINAPI fake_dialog(LPBROWSEINFOW info) {
  g_dialog.calls++;
  g_dialog.title = info->lpszTitle ? info->lpszTitle : L"(null)";
  g_dialog.flags = info->ulFlags;
  g_dialog.owner = info->hwndOwner;
  g_dialog.initial = info->lParam ? reinterpret_cast<const wchar_t*>(info->lParam) : L"(null)";
  g_dialog.has_callback = info->lpfn == &installer::folder_dialog_callback;
  g_dialog.has_display_buffer = info->pszDisplayName != nullptr;
  if (g_dialog.start_install_meanwhile) installer::mark_install_started();
  return std::exchange(g_dialog.answer, nullptr);
}

LPITEMIDLIST item_for(const wchar_t* path) { return ILCreateFromPathW(path); }

LPITEMIDLIST virtual_item() {
  LPITEMIDLIST item = nullptr;
  SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &item);
  return item;
}

// The item of a folder that is gone by the time the dialog has closed.
LPITEMIDLIST gone_item() {
  CreateDirectoryW(L"D:\\logic-gone", nullptr);
  LPITEMIDLIST item = item_for(L"D:\\logic-gone");
  RemoveDirectoryW(L"D:\\logic-gone");
  return item;
}

class BrowseClick : public logic_test::StandInWindowTest {
 protected:
  void SetUp() override {
    StandInWindowTest::SetUp();
    CreateDirectoryW(L"D:\\Games", nullptr);
    CreateDirectoryW(L"D:\\游戏", nullptr);
    CreateDirectoryW(L"D:\\淺", nullptr);
    CreateDirectoryW(L"D:\\\xD55C", nullptr);
    ASSERT_NE(GetFileAttributesW(L"D:\\\xD55C"), INVALID_FILE_ATTRIBUTES);
    g_dialog = {};
    installer::install_dir = "D:\\Tarvelo";
    open(logic_test::WindowOptions{});
  }
  std::string edit_text() {
    return ui::read_control_property(ids::kInstallerWindow, ids::kPathEdit, ui::kText).as_text();
  }
  declared::ScopedOverride<decltype(&::SHBrowseForFolderW)> dialog_{declared::SHBrowseForFolderW,
                                                                    &fake_dialog};
};

TEST_F(BrowseClick, AcceptedPicks) {
  struct Case {
    const wchar_t* pick;
    const char* result;
  };
  const Case cases[] = {
      {L"D:\\Games", "D:\\Games\\Tarvelo"},
      {L"D:\\", "D:\\Tarvelo"},  // a drive root has its separator already
      {L"C:\\", "C:\\Tarvelo"},
      {L"D:\\游戏", "D:\\游戏\\Tarvelo"},
      // 淺 is 9C 5C in code page 936: its second byte is no separator.
      {L"D:\\淺", "D:\\淺\\Tarvelo"},
  };
  for (const Case& c : cases) {
    installer::install_dir = "D:\\Tarvelo";
    g_dialog.answer = item_for(c.pick);
    ASSERT_NE(g_dialog.answer, nullptr);
    installer::on_browse_click();
    EXPECT_EQ(edit_text(), c.result);
    EXPECT_EQ(installer::install_dir, c.result);
  }
  // The dialog as the click asks for it: default title, folders only, no owner, no
  // initial folder.
  EXPECT_EQ(g_dialog.title, L"请选择一个文件夹");
  EXPECT_EQ(g_dialog.flags, 0u);
  EXPECT_EQ(g_dialog.owner, nullptr);
  EXPECT_EQ(g_dialog.initial, L"");
  EXPECT_TRUE(g_dialog.has_callback);
  EXPECT_TRUE(g_dialog.has_display_buffer);
}

TEST_F(BrowseClick, PicksThatChangeNothing) {
  struct Case {
    const char* name;
    LPITEMIDLIST (*answer)();
    bool start_install_meanwhile;
  };
  const Case cases[] = {
      {"cancel", [] { return LPITEMIDLIST(nullptr); }, false},
      {"virtual item", &virtual_item, false},
      {"a folder gone since the dialog closed", &gone_item, false},
      {"install started while the dialog was open", [] { return item_for(L"D:\\Games"); }, true},
  };
  for (const Case& c : cases) {
    g_dialog.answer = c.answer();
    g_dialog.start_install_meanwhile = c.start_install_meanwhile;
    installer::on_browse_click();
    EXPECT_EQ(edit_text(), "D:\\Tarvelo") << c.name;
    EXPECT_EQ(installer::install_dir, "D:\\Tarvelo") << c.name;
  }
}

TEST_F(BrowseClick, ThePickedFolderIsHeldUntilAnotherIsPicked) {
  g_dialog.answer = item_for(L"D:\\Games");
  installer::on_browse_click();
  ASSERT_EQ(installer::install_dir, "D:\\Games\\Tarvelo");
  EXPECT_EQ(swap_by_another_program("D:\\Games"), kRenameRefused) << "picked";
  // A pick that changes nothing keeps the hold.
  for (LPITEMIDLIST answer : {LPITEMIDLIST(nullptr), virtual_item(), gone_item()}) {
    g_dialog.answer = answer;
    installer::on_browse_click();
    EXPECT_EQ(swap_by_another_program("D:\\Games"), kRenameRefused) << "after a pick of nothing";
  }
  g_dialog.answer = item_for(L"D:\\游戏");
  installer::on_browse_click();
  ASSERT_EQ(installer::install_dir, "D:\\游戏\\Tarvelo");
  EXPECT_EQ(swap_by_another_program("D:\\游戏"), kRenameRefused) << "picked second";
  EXPECT_EQ(swap_by_another_program("D:\\Games"), kSwapped) << "released by the second pick";
}

TEST_F(BrowseClick, NameOutsideCodePage936OpensTheNotice) {
  // Closes the notice once it is up, as the user would.
  std::atomic<bool> notice_seen{false};
  std::atomic<bool> stop{false};
  std::thread closer([&] {
    while (!stop) {
      if (ui::window_handle_of(ids::kNoticeWindow) != 0) {
        notice_seen = true;
        ui::destroy_window(ids::kNoticeWindow);
        return;
      }
      Sleep(50);
    }
  });
  g_dialog.answer = item_for(L"D:\\\xD55C");
  ASSERT_NE(g_dialog.answer, nullptr);
  installer::on_browse_click();
  stop = true;
  closer.join();
  EXPECT_TRUE(notice_seen);
  EXPECT_EQ(edit_text(), "D:\\Tarvelo");
  EXPECT_EQ(installer::install_dir, "D:\\Tarvelo");
}

TEST(BrowseForFolder, RequestFromTheArguments) {
  declared::ScopedOverride dialog(declared::SHBrowseForFolderW, &fake_dialog);
  g_dialog = {};
  EXPECT_EQ(installer::browse_for_folder("选一个", true, "D:\\Games", true, true, 0), "");
  EXPECT_EQ(g_dialog.title, L"选一个");
  EXPECT_EQ(g_dialog.flags,
            static_cast<UINT>(BIF_BROWSEINCLUDEFILES | BIF_EDITBOX | BIF_NEWDIALOGSTYLE));
  EXPECT_EQ(g_dialog.initial, L"D:\\Games");

  g_dialog = {};
  CreateDirectoryW(L"D:\\Games", nullptr);
  g_dialog.answer = item_for(L"D:\\Games");
  const installer::ByteSet w = installer::browse_for_folder_w({}, false, {}, false, false, 0);
  ASSERT_EQ(w.size(), 2u * 8 + 2);
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(w.data())), L"D:\\Games");
}

struct Sent {
  int calls = 0;
  UINT message = 0;
  WPARAM w = 0;
  LPARAM l = 0;
};
Sent g_sent;
LRESULT WINAPI record_send(HWND, UINT message, WPARAM w, LPARAM l) {
  g_sent = {g_sent.calls + 1, message, w, l};
  return 0;
}

TEST(FolderDialogCallback, SelectsTheInitialFolderOnceInitialised) {
  declared::ScopedOverride send(declared::SendMessageW, &record_send);
  g_sent = {};
  const wchar_t initial[] = L"D:\\Games";
  const LPARAM data = reinterpret_cast<LPARAM>(initial);
  EXPECT_EQ(installer::folder_dialog_callback(nullptr, BFFM_SELCHANGED, 0, data), 1);
  EXPECT_EQ(g_sent.calls, 0);
  EXPECT_EQ(installer::folder_dialog_callback(nullptr, BFFM_INITIALIZED, 0, data), 1);
  EXPECT_EQ(g_sent.calls, 1);
  EXPECT_EQ(g_sent.message, static_cast<UINT>(BFFM_SETSELECTIONW));
  EXPECT_EQ(g_sent.w, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(g_sent.l, data);
}

}  // namespace
