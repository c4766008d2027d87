// NoticeWindow's handlers: placed centred over InstallerWindow, closed by either button,
// the hand cursor on the notice while the mouse is over its close glyph.
#include "installer/notice_window.h"

#include "installer/layouts/ids.h"
#include "platform/declared.h"

namespace installer {

int reposition_window(HWND hwnd, std::optional<int> left, std::optional<int> top,
                      std::optional<int> width, std::optional<int> height) {
  RECT r{0, 0, 0, 0};
  declared::GetWindowRect(hwnd, &r);
  int x = left.value_or(r.left);
  int y = top.value_or(r.top);
  int cx = width.value_or(static_cast<int>(static_cast<double>(r.right) - r.left));
  int cy = height.value_or(static_cast<int>(static_cast<double>(r.bottom) - r.top));
  return declared::MoveWindow(hwnd, x, y, cx, cy, TRUE);
}

void on_notice_window_created() {
  auto hwnd = reinterpret_cast<HWND>(ui::window_handle_of(ids::kNoticeWindow));
  auto read = [](ui::WindowId window, int number) {
    return ui::read_control_property(window, ui::kWindowItself, number).as_int();
  };
  const int wm = read(ids::kInstallerWindow, ui::kWidth);
  const int wn = read(ids::kNoticeWindow, ui::kWidth);
  const int lm = read(ids::kInstallerWindow, ui::kLeft);
  const int hm = read(ids::kInstallerWindow, ui::kHeight);
  const int hn = read(ids::kNoticeWindow, ui::kHeight);
  const int tm = read(ids::kInstallerWindow, ui::kTop);
  // Double precision, then truncation toward zero: a window far up lands one pixel lower.
  const double x = lm + (wm - wn) / 2.0;
  const double y = tm + (hm - hn) / 2.0;
  reposition_window(hwnd, static_cast<int>(x), static_cast<int>(y));
}

void on_notice_ok_click() { ui::destroy_window(ids::kNoticeWindow); }

void on_close_button_click() { ui::destroy_window(ids::kNoticeWindow); }

void on_close_button_enter(std::int32_t, std::int32_t) {
  ui::write_control_property(ids::kNoticeWindow, ui::kWindowItself, ui::kCursor,
                             ui::cursor_value(ui::kCursorHand));
}

void on_close_button_leave(std::int32_t, std::int32_t) {
  ui::write_control_property(ids::kNoticeWindow, ui::kWindowItself, ui::kCursor,
                             ui::cursor_value(ui::kCursorDefault));
}

}  // namespace installer
