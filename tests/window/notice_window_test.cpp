// NoticeWindow: shown modally, placed centred over InstallerWindow with the truncation
// toward zero, closed by either button with nothing else changed, and the close glyph's
// hand cursor set on the notice itself.
#include "installer/notice_window.h"

#include <atomic>
#include <optional>
#include <thread>

#include "installer/layouts/notice_window_layout.h"
#include "platform/declared.h"
#include "tests/window/installer_fixture.h"

namespace {

using window_test::InstallerWindowTest;

struct Seen {
  RECT notice{};
  int installer_enabled = -1;
  std::int32_t notice_cursor_over = -1, installer_cursor_over = -1, notice_cursor_after = -1;
  bool hand_shape = false;
  bool watchdog_closed = false;  // the test's input did not close the notice
};

HWND notice_hwnd() { return reinterpret_cast<HWND>(ui::window_handle_of(ids::kNoticeWindow)); }

// Client point of a notice control's centre.
POINT notice_centre(ui::ControlId c) {
  auto p = [&](int n) { return ui::read_control_property(ids::kNoticeWindow, c, n).as_int(); };
  return {p(ui::kLeft) + p(ui::kWidth) / 2, p(ui::kTop) + p(ui::kHeight) / 2};
}

void click_on_notice(ui::ControlId c) {
  POINT p = notice_centre(c);
  test_support::move_to(notice_hwnd(), p.x, p.y);
  Sleep(250);
  test_support::press();
  Sleep(100);
  test_support::release();
}

class NoticeTest : public InstallerWindowTest {
 protected:
  // Places InstallerWindow, opens the notice modally and lets `drive` (on another thread)
  // look at it and close it. Returns when the notice is gone.
  void show_notice(int left, int top, void (*drive)(Seen&)) {
    ui::write_control_property(ids::kInstallerWindow, ui::kWindowItself, ui::kLeft, left);
    ui::write_control_property(ids::kInstallerWindow, ui::kWindowItself, ui::kTop, top);
    test_support::pump_for(200);
    L = prop(ui::kWindowItself, ui::kLeft).as_int();
    T = prop(ui::kWindowItself, ui::kTop).as_int();
    std::thread driver([&] {
      test_support::wait_until(
          [] { return notice_hwnd() != nullptr && IsWindowVisible(notice_hwnd()); });
      Sleep(300);
      GetWindowRect(notice_hwnd(), &seen.notice);
      seen.installer_enabled = IsWindowEnabled(hwnd) ? 1 : 0;
      drive(seen);
      // A lost click would leave the modal loop running to ctest's timeout: end it and
      // fail at once instead.
      if (!test_support::wait_until([] { return notice_hwnd() == nullptr; }, 5000)) {
        seen.watchdog_closed = true;
        ui::destroy_window(ids::kNoticeWindow);
      }
    });
    returned = ui::load_window(layouts::notice_window(), true);
    driver.join();
    EXPECT_FALSE(seen.watchdog_closed) << "the notice stayed open after the test's input";
  }
  Seen seen;
  int L = 0, T = 0;
  bool returned = false;
};

TEST_F(NoticeTest, OpensModallyCentredOverTheInstallerWindowAndOkClosesIt) {
  open();
  const installer::Text dir = installer::install_dir;
  const std::wstring shown = edit_shown();
  show_notice(100, 200, [](Seen& s) {
    CreateDirectoryW(L"D:\\screenshots", nullptr);
    ui_test::save_screenshot(notice_hwnd(), L"D:\\screenshots\\notice_window.png");
    (void)s;
    click_on_notice(ids::kNoticeOk);
  });
  EXPECT_TRUE(returned);
  EXPECT_EQ(seen.installer_enabled, 0);
  EXPECT_EQ(seen.notice.left, L + 67);
  EXPECT_EQ(seen.notice.top, T + 52);
  EXPECT_EQ(seen.notice.right - seen.notice.left, 423);
  EXPECT_EQ(seen.notice.bottom - seen.notice.top, 252);
  // Nothing else changed.
  EXPECT_EQ(notice_hwnd(), nullptr);
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_TRUE(IsWindowEnabled(hwnd));
  EXPECT_EQ(installer::install_dir, dir);
  EXPECT_EQ(edit_shown(), shown);
  EXPECT_EQ(window_test::closing_raised, 0);
}

TEST_F(NoticeTest, FarUpInstallerWindowPutsTheNoticeOnePixelLower) {
  open();
  show_notice(100, -100, [](Seen&) { ui::destroy_window(ids::kNoticeWindow); });
  ASSERT_LE(T, -53) << "the window manager kept the window from going that far up";
  EXPECT_EQ(seen.notice.left, L + 67);
  EXPECT_EQ(seen.notice.top, T + 53);
}

TEST_F(NoticeTest, CloseGlyphSetsTheHandOnTheNoticeAndClosesIt) {
  open();
  show_notice(100, 200, [](Seen& s) {
    POINT p = notice_centre(ids::kNoticeClose);
    test_support::move_to(notice_hwnd(), 200, 120);
    Sleep(200);
    test_support::move_to(notice_hwnd(), p.x, p.y);
    Sleep(300);
    s.notice_cursor_over =
        ui::read_control_property(ids::kNoticeWindow, ui::kWindowItself, ui::kCursor).as_int();
    s.installer_cursor_over =
        ui::read_control_property(ids::kInstallerWindow, ui::kWindowItself, ui::kCursor).as_int();
    s.hand_shape = ui_test::current_cursor() == LoadCursor(nullptr, IDC_HAND);
    test_support::move_to(notice_hwnd(), 200, 120);
    Sleep(300);
    s.notice_cursor_after =
        ui::read_control_property(ids::kNoticeWindow, ui::kWindowItself, ui::kCursor).as_int();
    click_on_notice(ids::kNoticeClose);
  });
  EXPECT_TRUE(returned);
  EXPECT_EQ(seen.notice_cursor_over, ui::kCursorHand);
  EXPECT_EQ(seen.installer_cursor_over, ui::kCursorDefault);
  EXPECT_TRUE(seen.hand_shape);
  EXPECT_EQ(seen.notice_cursor_after, ui::kCursorDefault);
  EXPECT_EQ(notice_hwnd(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(hwnd));
}

// reposition_window takes every omitted value from the window's current rectangle, and a
// zero rectangle when GetWindowRect fails.
struct MoveCall {
  int x, y, w, h;
};
std::optional<MoveCall> last_move;
BOOL WINAPI fake_move(HWND, int x, int y, int w, int h, BOOL) {
  last_move = MoveCall{x, y, w, h};
  return TRUE;
}
BOOL WINAPI failing_rect(HWND, LPRECT) { return FALSE; }

TEST(RepositionWindow, OmittedValuesComeFromTheCurrentRectangle) {
  HWND w = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 30, 40, 200, 100, nullptr, nullptr, nullptr,
                           nullptr);
  ASSERT_NE(w, nullptr);
  EXPECT_NE(installer::reposition_window(w, 5, 6), 0);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 6);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 100);
  {
    declared::ScopedOverride move(declared::MoveWindow, fake_move);
    installer::reposition_window(w, std::nullopt, 9);
    ASSERT_TRUE(last_move);
    EXPECT_EQ(last_move->x, 5);
    EXPECT_EQ(last_move->y, 9);
    EXPECT_EQ(last_move->w, 200);
    declared::ScopedOverride rect(declared::GetWindowRect, failing_rect);
    installer::reposition_window(w, 1, 2);
    EXPECT_EQ(last_move->w, 0);
    EXPECT_EQ(last_move->h, 0);
  }
  DestroyWindow(w);
}

}  // namespace
