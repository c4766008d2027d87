// The edit box's hosted EDIT under mouse pass-through, driven with the real mouse and
// keyboard: with pass-through on, a click there leaves it without the focus and the caret,
// and what is typed afterwards does not reach it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/ui/kit.h"
#include "platform/ui/layout.h"
#include "tests/ui/ui_test_support.h"

namespace {

using namespace ui;

constexpr WindowId kEditWin = 61;
constexpr ControlId kBox = 1;
constexpr ControlId kPathEdit = 2;

const WindowLayout& layout() {
  static const WindowLayout l = [] {
    WindowLayout w;
    w.id = kEditWin;
    w.title = "edit test";
    w.width = 300;
    w.height = 120;
    ControlSpec box;
    box.id = kBox;
    box.kind = Kind::kMinutesboxEx;
    box.left = 10, box.top = 20, box.width = 280, box.height = 80;
    w.controls.push_back(box);
    ControlSpec edit;
    edit.id = kPathEdit;
    edit.kind = Kind::kEditboxEx;
    edit.parent = kBox;
    edit.left = 20, edit.top = 25, edit.width = 240, edit.height = 30;
    edit.text = "D:\\Tarvelo";
    w.controls.push_back(edit);
    return w;
  }();
  return l;
}

std::wstring text_of(HWND edit) {
  wchar_t buffer[128] = {};
  GetWindowTextW(edit, buffer, 128);
  return buffer;
}

HWND caret_window() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetCurrentThreadId(), &info);
  return info.hwndCaret;
}

struct Case {
  int passthrough;
  bool takes_input;
};

void PrintTo(const Case& c, std::ostream* os) { *os << "pass-through " << c.passthrough; }

class EditPassThrough : public ::testing::TestWithParam<Case> {};

TEST_P(EditPassThrough, ClickAndTypingReachTheEditOnlyWithoutIt) {
  ASSERT_TRUE(load_start_window(layout()));
  HWND hwnd = reinterpret_cast<HWND>(window_handle_of(kEditWin));
  const std::uintptr_t handle = window_handle_of(kEditWin, kPathEdit);
  HWND edit = reinterpret_cast<HWND>(handle);
  ASSERT_NE(edit, nullptr);
  kit_set_mouse_passthrough(handle, GetParam().passthrough);
  SetForegroundWindow(hwnd);
  test_support::pump_for(200);

  // The middle of the edit box, over the EDIT's text.
  test_support::move_to(hwnd, 10 + 20 + 120, 20 + 25 + 15);
  test_support::pump_for(150);
  test_support::press();
  test_support::pump_for(100);
  test_support::release();
  ASSERT_TRUE(test_support::pump_until_dispatched(WM_LBUTTONUP, 0)) << "the click never came";
  const HWND focus = GetFocus();
  const HWND caret = caret_window();
  for (WORD vk : {WORD{'X'}, WORD{'Y'}}) {
    test_support::key(vk, false);
    test_support::key(vk, true);
  }
  ASSERT_TRUE(test_support::pump_until_dispatched(WM_KEYUP, 'Y')) << "the keys never came";

  if (GetParam().takes_input) {
    EXPECT_EQ(focus, edit);
    EXPECT_EQ(caret, edit);
    EXPECT_NE(text_of(edit), L"D:\\Tarvelo");
  } else {
    EXPECT_NE(focus, edit);
    EXPECT_NE(caret, edit);
    EXPECT_EQ(text_of(edit), L"D:\\Tarvelo");
    EXPECT_EQ(read_control_property(kEditWin, kPathEdit, kText).as_text(), "D:\\Tarvelo");
  }
  DestroyWindow(hwnd);
  test_support::pump_for(50);
}

INSTANTIATE_TEST_SUITE_P(Kit, EditPassThrough, ::testing::Values(Case{1, false}, Case{0, true}),
                         [](const auto& param_info) {
                           return param_info.param.passthrough ? std::string("On")
                                                               : std::string("Off");
                         });

}  // namespace
