// InstallerWindow opened in the test process from the installer's own layout. The window's
// "about to be destroyed" handler ends the program, so the copy used here binds that
// event to a counter instead; everything else is the layout as the program has it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "installer/globals.h"
#include "installer/layouts/ids.h"
#include "installer/layouts/installer_window_layout.h"
#include "platform/ui/kit.h"
#include "tests/ui/ui_test_support.h"

namespace window_test {

inline int closing_raised = 0;

inline const ui::WindowLayout& installer_layout_for_tests() {
  static const ui::WindowLayout copy = [] {
    ui::WindowLayout l = layouts::installer_window();
    for (auto& b : l.bindings)
      if (b.control == ui::kWindowItself && b.event == ui::kEventDestroying)
        b.handler = ui::Handler0{+[] { ++closing_raised; }};
    return l;
  }();
  return copy;
}

class InstallerWindowTest : public ::testing::Test {
 protected:
  void open() {
    installer::install_dir.clear();
    installer::drive_letters.clear();
    closing_raised = 0;
    test_support::park_mouse();
    ASSERT_TRUE(ui::load_start_window(installer_layout_for_tests()));
    hwnd = reinterpret_cast<HWND>(ui::window_handle_of(ids::kInstallerWindow));
    SetForegroundWindow(hwnd);
    test_support::pump_for(300);
  }
  void TearDown() override {
    if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
    test_support::pump_for(50);
  }
  ui::Value prop(ui::ControlId control, int number) {
    return ui::read_control_property(ids::kInstallerWindow, control, number);
  }
  std::wstring edit_shown() {
    wchar_t buffer[300] = {};
    GetWindowTextW(
        reinterpret_cast<HWND>(ui::window_handle_of(ids::kInstallerWindow, ids::kPathEdit)), buffer,
        300);
    return buffer;
  }
  // Client point of a control's centre.
  POINT centre_of(ui::ControlId control) {
    int x = 0, y = 0;
    for (ui::ControlId c : {control}) {
      x = prop(c, ui::kLeft).as_int() + prop(c, ui::kWidth).as_int() / 2;
      y = prop(c, ui::kTop).as_int() + prop(c, ui::kHeight).as_int() / 2;
    }
    // Every control these tests point at lies on the options page.
    x += prop(ids::kOptionsPage, ui::kLeft).as_int();
    y += prop(ids::kOptionsPage, ui::kTop).as_int();
    return {x, y};
  }
  void move(POINT p) {
    test_support::move_to(hwnd, p.x, p.y);
    test_support::pump_for(200);
  }
  void click(POINT p) {
    move(p);
    test_support::press();
    test_support::pump_for(100);
    test_support::release();
    test_support::pump_for(200);
  }
  HWND hwnd = nullptr;
};

}  // namespace window_test
