// InstallerWindow as a person meets it: its start state, the agreement link under the real
// mouse, closing by Alt+F4, a screenshot of each page; and the real program ending through
// title-bar button 2.
#include "installer/installer_window.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/declared.h"
#include "platform/handles.h"
#include "platform/ui/kit_state.h"
#include "tests/support/started_process.h"
#include "tests/window/installer_fixture.h"

namespace {

using window_test::InstallerWindowTest;

struct ShellCall {
  bool null_window;
  std::string verb, file, parameters, directory;
  bool null_parameters, null_directory;
  INT show;
};
std::vector<ShellCall> shell_calls;

HINSTANCE WINAPI fake_shell_execute(HWND w, LPCSTR verb, LPCSTR file, LPCSTR params, LPCSTR dir,
                                    INT show) {
  shell_calls.push_back({w == nullptr, verb ? verb : "", file ? file : "", params ? params : "",
                         dir ? dir : "", params == nullptr, dir == nullptr, show});
  return reinterpret_cast<HINSTANCE>(42);
}

TEST_F(InstallerWindowTest, OpensCentredWithTheOptionsPageAndBothBoxesTicked) {
  open();
  RECT r;
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 557) / 2);
  EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 357) / 2);
  EXPECT_EQ(r.right - r.left, 557);
  EXPECT_EQ(r.bottom - r.top, 357);
  EXPECT_EQ(prop(ids::kDesktopBox, ui::kTicked).as_int(), 1);
  EXPECT_EQ(prop(ids::kAgreeBox, ui::kTicked).as_int(), 1);
  EXPECT_EQ(prop(ids::kOptionsPage, ui::kGroupVisible).as_int(), 1);
  EXPECT_EQ(prop(ids::kProgressPage, ui::kGroupVisible).as_int(), 0);
  EXPECT_EQ(prop(ids::kFinishButton, ui::kSuperVisible).as_int(), 0);
  EXPECT_EQ(prop(ui::kWindowItself, ui::kCursor).as_int(), ui::kCursorDefault);
  wchar_t title[64] = {};
  GetWindowTextW(hwnd, title, 64);
  EXPECT_STREQ(title, L"Morvani\u52A0\u901F\u5668\u5B89\u88C5");     // Morvani加速器安装
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_APPWINDOW);  // in the taskbar
  EXPECT_NE(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0), 0);
  CreateDirectoryW(L"D:\\screenshots", nullptr);
  EXPECT_TRUE(ui_test::save_screenshot(hwnd, L"D:\\screenshots\\installer_window.png"));
}

TEST_F(InstallerWindowTest, AgreementLinkSetsAndResetsTheHandOnTheWindow) {
  open();
  move({40, 60});
  move(centre_of(ids::kAgreementLink));
  EXPECT_EQ(prop(ui::kWindowItself, ui::kCursor).as_int(), ui::kCursorHand);
  EXPECT_EQ(ui_test::current_cursor(), LoadCursor(nullptr, IDC_HAND));
  // The hand is the window's: it stays over the rest of the window until the mouse leaves.
  EXPECT_EQ(prop(ids::kAgreementLink, ui::kCursor).as_int(), ui::kCursorDefault);
  move({40, 60});
  EXPECT_EQ(prop(ui::kWindowItself, ui::kCursor).as_int(), ui::kCursorDefault);
  EXPECT_EQ(ui_test::current_cursor(), LoadCursor(nullptr, IDC_ARROW));
}

TEST_F(InstallerWindowTest, AgreementClickOpensTheSiteAndLeavesTheBoxAlone) {
  open();
  shell_calls.clear();
  declared::ScopedOverride shell(declared::ShellExecuteA, fake_shell_execute);
  // Once with the box unticked: the link does not tick it.
  click(centre_of(ids::kAgreeBox));
  ASSERT_EQ(prop(ids::kAgreeBox, ui::kTicked).as_int(), 0);
  click(centre_of(ids::kAgreementLink));
  ASSERT_EQ(shell_calls.size(), 1u);
  const ShellCall& c = shell_calls[0];
  EXPECT_TRUE(c.null_window);
  EXPECT_EQ(c.verb, "open");
  // The address the build was configured with, not the program's own constant.
  EXPECT_STREQ(c.file.c_str(), CONFIGURED_WEB_SITE);
  EXPECT_FALSE(c.null_parameters);
  EXPECT_FALSE(c.null_directory);
  EXPECT_EQ(c.parameters, "");
  EXPECT_EQ(c.directory, "");
  EXPECT_EQ(c.show, SW_SHOWNORMAL);
  EXPECT_EQ(prop(ids::kAgreeBox, ui::kTicked).as_int(), 0);
  EXPECT_EQ(prop(ids::kDesktopBox, ui::kTicked).as_int(), 1);
}

TEST_F(InstallerWindowTest, TypingIntoTheEditBoxNeverChangesTheInstallFolder) {
  open();
  const installer::Text preset = installer::install_dir;
  click(centre_of(ids::kPathEdit));
  for (WORD vk : {WORD('X'), WORD('Y')}) {
    test_support::key(vk, false);
    test_support::key(vk, true);
  }
  ASSERT_TRUE(test_support::pump_until_dispatched(WM_KEYUP, 'Y')) << "the keys never came";
  // The edit box passes the mouse through: the click gives the EDIT no focus, so no key
  // reaches it.
  EXPECT_EQ(edit_shown().size(), preset.size());
  EXPECT_EQ(installer::install_dir, preset);
}

TEST_F(InstallerWindowTest, AltF4DestroysTheWindowThroughTheClosingEvent) {
  open();
  test_support::alt_f4();
  ASSERT_TRUE(test_support::pump_until([&] { return !IsWindow(hwnd); }, 3000));
  EXPECT_EQ(window_test::closing_raised, 1);
}

TEST_F(InstallerWindowTest, ProgressPageScreenshot) {
  open();
  // The page swap and a bar at 60 %, as the install shows them.
  ui::write_control_property(ids::kInstallerWindow, ids::kProgressPage, ui::kLeft, 9);
  ui::write_control_property(ids::kInstallerWindow, ids::kProgressPage, ui::kTop, 130);
  ui::write_control_property(ids::kInstallerWindow, ids::kProgressPage, ui::kGroupVisible, true);
  ui::write_control_property(ids::kInstallerWindow, ids::kOptionsPage, ui::kGroupVisible, false);
  ui::write_control_property(ids::kInstallerWindow, ids::kProgressBar, ui::kText, 60);
  test_support::pump_for(300);
  EXPECT_FALSE(IsWindowVisible(
      reinterpret_cast<HWND>(ui::window_handle_of(ids::kInstallerWindow, ids::kPathEdit))));
  CreateDirectoryW(L"D:\\screenshots", nullptr);
  EXPECT_TRUE(ui_test::save_screenshot(hwnd, L"D:\\screenshots\\installer_window_progress.png"));
  ui::write_control_property(ids::kInstallerWindow, ids::kStatusLabel, ui::kText, "安装完成");
  ui::write_control_property(ids::kInstallerWindow, ids::kProgressBar, ui::kBarVisible, false);
  ui::write_control_property(ids::kInstallerWindow, ids::kFinishButton, ui::kSuperVisible, true);
  test_support::pump_for(300);
  EXPECT_TRUE(ui_test::save_screenshot(hwnd, L"D:\\screenshots\\installer_window_finished.png"));
}

// The window's creation applies the kit's three commands: both kit-wide options on, and
// mouse pass-through on the edit box and both pages only.
TEST_F(InstallerWindowTest, CreationAppliesTheThreeKitCommands) {
  ui::kit_set_unicodeex_text_recognition(false);
  ui::kit_set_multithread_compat_level(0);
  open();
  EXPECT_TRUE(ui::detail::unicodeex_on());
  EXPECT_TRUE(ui::detail::multithread_compat_on());
  std::vector<ui::ControlId> passing,
      expected = {ids::kPathEdit, ids::kOptionsPage, ids::kProgressPage};
  {
    std::lock_guard lock(ui::detail::kit_lock());
    ui::detail::KitWindow* w = ui::detail::find_window(ids::kInstallerWindow);
    ASSERT_NE(w, nullptr);
    for (auto& [id, node] : w->nodes)
      if (node->passthrough) passing.push_back(id);
  }
  std::sort(passing.begin(), passing.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(passing, expected);
}

// The debug privilege goes to the process the snapshot lists first under the installer's
// own file name: with an older copy of that name running, to that copy, not to itself.
std::optional<bool> debug_privilege_enabled(HANDLE process) {
  platform::unique_handle token;
  if (!OpenProcessToken(process, TOKEN_QUERY, token.put())) return std::nullopt;
  LUID luid;
  LookupPrivilegeValueA(nullptr, "SeDebugPrivilege", &luid);
  DWORD size = 0;
  GetTokenInformation(token.get(), TokenPrivileges, nullptr, 0, &size);
  std::vector<std::uint8_t> buffer(size);
  if (!GetTokenInformation(token.get(), TokenPrivileges, buffer.data(), size, &size))
    return std::nullopt;
  const auto* list = reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
  for (DWORD i = 0; i < list->PrivilegeCount; ++i) {
    const LUID& l = list->Privileges[i].Luid;
    if (l.LowPart == luid.LowPart && l.HighPart == luid.HighPart)
      return (list->Privileges[i].Attributes & SE_PRIVILEGE_ENABLED) != 0;
  }
  return std::nullopt;
}

void disable_own_debug_privilege() {
  platform::unique_handle token;
  OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, token.put());
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  LookupPrivilegeValueA(nullptr, "SeDebugPrivilege", &privileges.Privileges[0].Luid);
  privileges.Privileges[0].Attributes = 0;
  AdjustTokenPrivileges(token.get(), FALSE, &privileges, sizeof privileges, nullptr, nullptr);
}

TEST(SetupProgram, WithTwoCopiesTheDebugPrivilegeGoesToTheOneListedFirst) {
  // A started program's token starts as this one's, which an earlier case's window may
  // have given the privilege: both copies start without it.
  disable_own_debug_privilege();
  CreateDirectoryW(L"C:\\twins", nullptr);
  CreateDirectoryW(L"C:\\twins\\older", nullptr);
  CreateDirectoryW(L"C:\\twins\\setup", nullptr);
  const std::wstring older = L"C:\\twins\\older\\TwinSetup.exe";
  const std::wstring setup = L"C:\\twins\\setup\\TwinSetup.exe";
  ASSERT_TRUE(CopyFileW(L"C:\\test-programs\\wait_until_killed.exe", older.c_str(), FALSE));
  ASSERT_TRUE(CopyFileW(L"C:\\test-programs\\setup_under_test.exe", setup.c_str(), FALSE));

  test_support::Started twin = test_support::start("\"C:\\twins\\older\\TwinSetup.exe\"");
  ASSERT_TRUE(twin.process);
  ASSERT_EQ(debug_privilege_enabled(twin.process.get()), std::optional<bool>(false))
      << "a new process's token should hold the debug privilege, disabled";
  test_support::Started installer = test_support::start("\"C:\\twins\\setup\\TwinSetup.exe\"");
  ASSERT_TRUE(installer.process);
  // The privilege is enabled while the window is created, before it shows.
  const bool shown = test_support::wait_until(
      [&] {
        HWND w = FindWindowW(L"TarveloSkinWindow", nullptr);
        DWORD owner = 0;
        if (w) GetWindowThreadProcessId(w, &owner);
        return w != nullptr && owner == installer.id && IsWindowVisible(w);
      },
      15000);
  ASSERT_TRUE(shown);
  EXPECT_EQ(debug_privilege_enabled(twin.process.get()), std::optional<bool>(true));
  EXPECT_EQ(debug_privilege_enabled(installer.process.get()), std::optional<bool>(false));
}

// The real program: a press of title-bar button 2 ends it at once with exit code 0.
TEST(SetupProgram, TitleBarButtonTwoEndsTheProgramWithCodeZero) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  wchar_t command[] = L"C:\\test-programs\\setup_under_test.exe";
  ASSERT_TRUE(
      CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  HWND window = nullptr;
  test_support::wait_until(
      [&] {
        window = FindWindowW(L"TarveloSkinWindow", nullptr);
        return window != nullptr && IsWindowVisible(window);
      },
      15000);
  ASSERT_NE(window, nullptr);
  Sleep(500);
  RECT r;
  GetWindowRect(window, &r);
  // Button 2, the close glyph, is the frame's rightmost title-bar button.
  test_support::move_to(window, (r.right - r.left) - 6 - 13, 6 + 11);
  Sleep(200);
  test_support::press();
  DWORD waited = WaitForSingleObject(pi.hProcess, 10000);
  test_support::release();
  DWORD code = 12345;
  GetExitCodeProcess(pi.hProcess, &code);
  if (waited != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  ASSERT_EQ(waited, WAIT_OBJECT_0) << "the program did not end on the press";
  EXPECT_EQ(code, 0u);
}

}  // namespace
