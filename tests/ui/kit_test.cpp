// The UI kit on a small layout of its own: numbered properties, writes from another
// thread, events from real mouse and keyboard input, pass-through, modal windows.
#include "platform/ui/kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/app.h"
#include "platform/ui/frame.h"
#include "platform/ui/kit_state.h"
#include "platform/ui/layout.h"
#include "platform/ui/wide_text.h"
#include "tests/ui/ui_test_support.h"

namespace {

using namespace ui;
using test_support::pump_until;

constexpr WindowId kWin = 50;
constexpr WindowId kModal = 51;
enum : ControlId { kFrame = 1, kGroup, kButton, kEdit, kLink, kCheck, kBar, kSuper, kBarLabel };

std::atomic<int> created_visible{-1};
std::vector<std::pair<int, int>> events;  // (control, event), UI thread only
std::vector<int> frame_presses;
int closing = 0;

void record(ControlId control, int event) { events.emplace_back(static_cast<int>(control), event); }

WindowLayout make_layout() {
  WindowLayout w;
  w.id = kWin;
  w.title = "kit test";
  w.width = 320;
  w.height = 220;
  ControlSpec frame;
  frame.id = kFrame;
  frame.kind = Kind::kWindowEx;
  frame.width = 320;
  frame.height = 220;
  frame.text = "kit test";
  w.controls.push_back(frame);
  ControlSpec group;
  group.id = kGroup;
  group.kind = Kind::kMinutesboxEx;
  group.left = 10, group.top = 50, group.width = 200, group.height = 110;
  w.controls.push_back(group);
  ControlSpec button;
  button.id = kButton;
  button.kind = Kind::kButtonEx;
  button.parent = kGroup;
  button.left = 10, button.top = 10, button.width = 80, button.height = 30;
  button.text = "按钮";
  w.controls.push_back(button);
  ControlSpec edit;
  edit.id = kEdit;
  edit.kind = Kind::kEditboxEx;
  edit.parent = kGroup;
  edit.left = 10, edit.top = 60, edit.width = 150, edit.height = 30;
  edit.text = "起始文字";
  edit.font = {"微软雅黑", 13};
  w.controls.push_back(edit);
  ControlSpec link;
  link.id = kLink;
  link.kind = Kind::kLabelEx;
  link.left = 220, link.top = 60, link.width = 90, link.height = 24;
  link.text = "链接";
  link.link = true;
  w.controls.push_back(link);
  ControlSpec check;
  check.id = kCheck;
  check.kind = Kind::kChoiceboxEx;
  check.left = 220, check.top = 100, check.width = 90, check.height = 24;
  check.text = " 勾选";
  check.ticked = true;
  w.controls.push_back(check);
  ControlSpec bar;
  bar.id = kBar;
  bar.kind = Kind::kProgressbarEx;
  bar.left = 10, bar.top = 170, bar.width = 200, bar.height = 10;
  bar.position = 1;
  w.controls.push_back(bar);
  ControlSpec super;
  super.id = kSuper;
  super.kind = Kind::kSuperbuttonEx;
  super.left = 220, super.top = 140, super.width = 90, super.height = 30;
  super.text = "确定";
  w.controls.push_back(super);
  ControlSpec label;
  label.id = kBarLabel;
  label.kind = Kind::kLabelEx;
  label.left = 10, label.top = 185, label.width = 200, label.height = 24;
  label.text = "正在安装";
  w.controls.push_back(label);

  w.bindings = {
      {kWindowItself, kEventCreated,
       +[] { created_visible = IsWindowVisible(reinterpret_cast<HWND>(window_handle_of(kWin))); }},
      {kWindowItself, kEventDestroying, +[] { ++closing; }},
      {kFrame, kEventFrameButton, +[](std::int32_t n) { frame_presses.push_back(n); }},
      {kButton, kEventClick, +[] { record(kButton, kEventClick); }},
      {kLink, kEventLabelEnter,
       +[](std::int32_t, std::int32_t) { record(kLink, kEventLabelEnter); }},
      {kLink, kEventLabelLeave,
       +[](std::int32_t, std::int32_t) { record(kLink, kEventLabelLeave); }},
      {kLink, kEventLabelClick,
       +[](std::int32_t, std::int32_t) { record(kLink, kEventLabelClick); }},
      {kCheck, kEventClick, +[] { record(kCheck, kEventClick); }},
      {kSuper, kEventButtonEnter,
       +[](std::int32_t, std::int32_t) { record(kSuper, kEventButtonEnter); }},
      {kSuper, kEventButtonLeave,
       +[](std::int32_t, std::int32_t) { record(kSuper, kEventButtonLeave); }},
      {kSuper, kEventClick, +[] { record(kSuper, kEventClick); }},
  };
  return w;
}

const WindowLayout& layout() {
  static const WindowLayout l = make_layout();
  return l;
}

WindowLayout make_modal() {
  WindowLayout w;
  w.id = kModal;
  w.width = 200;
  w.height = 120;
  w.in_taskbar = false;
  ControlSpec frame;
  frame.id = 1;
  frame.kind = Kind::kWindowEx;
  frame.width = 200;
  frame.height = 120;
  frame.title_buttons = false;
  w.controls.push_back(frame);
  return w;
}

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    frame_presses.clear();
    closing = 0;
    test_support::park_mouse();
    ASSERT_TRUE(load_start_window(layout()));
    hwnd = reinterpret_cast<HWND>(window_handle_of(kWin));
    ASSERT_NE(hwnd, nullptr);
    SetForegroundWindow(hwnd);
    test_support::pump_for(200);
  }
  void TearDown() override {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    test_support::pump_for(50);
  }
  // Moves the pointer to a client point and lets the window take the input.
  void move(int x, int y) {
    test_support::move_to(hwnd, x, y);
    test_support::pump_for(150);
  }
  void click(int x, int y) {
    move(x, y);
    test_support::press();
    test_support::pump_for(100);
    test_support::release();
    test_support::pump_for(150);
  }
  // Returns once every input given so far has been handled, with `events` as that input
  // left it. Input reaches the window in the order it is given: a move over the link given
  // now raises the link's enter event only after everything before it, so once that event
  // has come there is nothing left that could still raise one. The marker's own enter and
  // leave are taken out again, and the pointer is left off every control.
  void all_input_handled() {
    const std::size_t from = events.size();
    const auto raised = [&](std::pair<int, int> event) {
      return pump_until(
          [&] { return std::find(events.begin() + from, events.end(), event) != events.end(); });
    };
    test_support::move_to(hwnd, 250, 70);
    ASSERT_TRUE(raised({kLink, kEventLabelEnter})) << "the marker move over the link was lost";
    test_support::move_to(hwnd, 150, 190);
    ASSERT_TRUE(raised({kLink, kEventLabelLeave}));
    using E = std::vector<std::pair<int, int>>;
    ASSERT_EQ(E(events.end() - 2, events.end()),
              (E{{kLink, kEventLabelEnter}, {kLink, kEventLabelLeave}}));
    events.erase(events.end() - 2, events.end());
  }
  int edit_text_shown(std::wstring* out = nullptr) {
    wchar_t buffer[256] = {};
    GetWindowTextW(reinterpret_cast<HWND>(window_handle_of(kWin, kEdit)), buffer, 256);
    if (out) *out = buffer;
    return lstrlenW(buffer);
  }
  HWND hwnd = nullptr;
};

TEST(KitValue, CursorValuesAndConversions) {
  EXPECT_EQ(cursor_value(kCursorHand), (platform::ByteSet{14, 0, 0, 0}));
  EXPECT_EQ(Value(cursor_value(kCursorHand)).as_int(), 14);
  EXPECT_EQ(Value(platform::ByteSet{1}).as_int(), 1);  // fewer than four bytes
  EXPECT_EQ(Value("12 px").as_int(), 12);
  EXPECT_EQ(Value(std::int32_t{-7}).as_text(), "-7");
  EXPECT_EQ(Value(true).as_int(), 1);
  EXPECT_EQ(Value().as_text(), "");
}

TEST(KitText, UnicodeExMarkerIsAListOfCodes) {
  EXPECT_EQ(detail::to_wide("&#UnicodeEX;&#20013;&#25991;"), L"\u4E2D\u6587");
  EXPECT_EQ(detail::to_wide("中文"), L"\u4E2D\u6587");  // GBK otherwise
  kit_set_unicodeex_text_recognition(false);
  EXPECT_EQ(detail::to_wide("&#UnicodeEX;&#65"), L"&#UnicodeEX;&#65");
  kit_set_unicodeex_text_recognition(true);
}

TEST_F(KitTest, CreatedIsRaisedBeforeTheWindowIsShown) {
  EXPECT_EQ(created_visible.load(), 0);
  EXPECT_TRUE(IsWindowVisible(hwnd));
}

TEST_F(KitTest, StartStateReadsAsTheLayoutSetsIt) {
  EXPECT_EQ(read_control_property(kWin, kCheck, kTicked).as_int(), 1);
  EXPECT_EQ(read_control_property(kWin, kBar, kText).as_int(), 1);
  EXPECT_EQ(read_control_property(kWin, kBarLabel, kLabelVisible).as_int(), 1);
  EXPECT_EQ(read_control_property(kWin, kEdit, kText).as_text(), "起始文字");
  std::wstring shown;
  edit_text_shown(&shown);
  EXPECT_EQ(shown, L"\u8D77\u59CB\u6587\u5B57");
  EXPECT_EQ(read_control_property(kWin, kWindowItself, kCursor).as_int(), kCursorDefault);
}

TEST_F(KitTest, UnknownTargetsReadEmptyAndIgnoreWrites) {
  EXPECT_EQ(read_control_property(kWin, 999, kText).as_text(), "");
  EXPECT_EQ(read_control_property(777, kEdit, kText).as_text(), "");
  EXPECT_EQ(read_control_property(kWin, kCheck, 42).as_text(), "");
  write_control_property(kWin, 999, kText, "x");
  write_control_property(kWin, kCheck, 42, 5);
  EXPECT_EQ(window_handle_of(kWin, 999), 0u);
  EXPECT_EQ(window_handle_of(777), 0u);
}

TEST_F(KitTest, WindowItselfIsItsOuterRectangle) {
  RECT r;
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(read_control_property(kWin, kWindowItself, kLeft).as_int(), r.left);
  EXPECT_EQ(read_control_property(kWin, kWindowItself, kTop).as_int(), r.top);
  EXPECT_EQ(read_control_property(kWin, kWindowItself, kWidth).as_int(), 320);
  EXPECT_EQ(read_control_property(kWin, kWindowItself, kHeight).as_int(), 220);
  write_control_property(kWin, kWindowItself, kLeft, 40);
  write_control_property(kWin, kWindowItself, kTop, 60);
  pump_until([&] { return read_control_property(kWin, kWindowItself, kTop).as_int() == 60; }, 2000);
  EXPECT_EQ(read_control_property(kWin, kWindowItself, kLeft).as_int(), 40);
  EXPECT_EQ(read_control_property(kWin, kWindowItself, kTop).as_int(), 60);
  EXPECT_EQ(read_control_property(kWin, kWindowItself, kWidth).as_int(), 320);
  write_control_property(kWin, kWindowItself, kVisible, false);
  EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(KitTest, EditTextWrittenIsShownInTheRealEditControl) {
  write_control_property(kWin, kEdit, kText, "D:\\Tarvelo");
  std::wstring shown;
  edit_text_shown(&shown);
  EXPECT_EQ(shown, L"D:\\Tarvelo");
  wchar_t cls[32] = {};
  GetClassNameW(reinterpret_cast<HWND>(window_handle_of(kWin, kEdit)), cls, 32);
  EXPECT_STREQ(cls, L"Edit");
}

TEST_F(KitTest, HiddenGroupHidesWhatItHolds) {
  HWND edit = reinterpret_cast<HWND>(window_handle_of(kWin, kEdit));
  EXPECT_TRUE(IsWindowVisible(edit));
  write_control_property(kWin, kGroup, kGroupVisible, false);
  EXPECT_FALSE(IsWindowVisible(edit));
  EXPECT_EQ(read_control_property(kWin, kEdit, kVisible).as_int(), 1);  // its own flag stays
  // Nothing on a hidden group takes a click.
  click(10 + 10 + 40, 50 + 10 + 15);
  all_input_handled();
  EXPECT_TRUE(events.empty());
  write_control_property(kWin, kGroup, kGroupVisible, true);
  EXPECT_TRUE(IsWindowVisible(edit));
  click(10 + 10 + 40, 50 + 10 + 15);
  EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{kButton, kEventClick}}));
}

TEST_F(KitTest, WritesFromAnotherThreadAreStoredAtOnceAndShownByTheUiThread) {
  std::atomic<bool> done{false};
  std::vector<int> seen;
  std::thread worker([&] {
    for (int p = 0; p <= 100; p += 10) {
      write_control_property(kWin, kBar, kText, p);
      seen.push_back(read_control_property(kWin, kBar, kText).as_int());
    }
    write_control_property(kWin, kBarLabel, kText, "安装完成");
    write_control_property(kWin, kBar, kBarVisible, false);
    write_control_property(kWin, kEdit, kText, "from the worker");
    done = true;
  });
  ASSERT_TRUE(pump_until([&] { return done.load(); }));
  worker.join();
  EXPECT_EQ(seen, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
  EXPECT_EQ(read_control_property(kWin, kBarLabel, kText).as_text(), "安装完成");
  EXPECT_EQ(read_control_property(kWin, kBar, kBarVisible).as_int(), 0);
  // The EDIT belongs to the UI thread: it takes the text when that thread runs.
  ASSERT_TRUE(pump_until([&] { return edit_text_shown() == 15; }, 2000));
  write_control_property(kWin, kBar, kText, 250);  // beyond the range: held at the maximum
  EXPECT_EQ(read_control_property(kWin, kBar, kText).as_int(), 100);
}

TEST_F(KitTest, LinkLabelRaisesEnterLeaveAndClick) {
  move(250, 70);
  move(250, 30 + 170);  // off every control
  click(250, 70);
  move(150, 190);
  using E = std::vector<std::pair<int, int>>;
  EXPECT_EQ(events, (E{{kLink, kEventLabelEnter},
                       {kLink, kEventLabelLeave},
                       {kLink, kEventLabelEnter},
                       {kLink, kEventLabelClick},
                       {kLink, kEventLabelLeave}}));
}

TEST_F(KitTest, SuperButtonRaisesItsOwnNumbers) {
  click(260, 155);
  move(150, 190);
  using E = std::vector<std::pair<int, int>>;
  EXPECT_EQ(events,
            (E{{kSuper, kEventButtonEnter}, {kSuper, kEventClick}, {kSuper, kEventButtonLeave}}));
}

TEST_F(KitTest, ClickTogglesTheCheckBoxBeforeItsEvent) {
  click(240, 112);
  EXPECT_EQ(read_control_property(kWin, kCheck, kTicked).as_int(), 0);
  click(240, 112);
  EXPECT_EQ(read_control_property(kWin, kCheck, kTicked).as_int(), 1);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(KitTest, PressReleasedElsewhereIsNoClick) {
  move(50, 75);
  test_support::press();
  test_support::pump_for(100);
  move(150, 190);
  test_support::release();
  all_input_handled();
  EXPECT_TRUE(events.empty());
}

TEST_F(KitTest, PassThroughLeavesAControlOutOfTheMouseSearch) {
  kit_set_mouse_passthrough(window_handle_of(kWin, kButton), 1);
  click(50, 75);
  all_input_handled();
  EXPECT_TRUE(events.empty());
  kit_set_mouse_passthrough(window_handle_of(kWin, kButton), 0);
  click(50, 75);
  EXPECT_EQ(events.size(), 1u);
  // Pass-through on a group leaves what it holds reachable; an unknown handle is ignored.
  kit_set_mouse_passthrough(window_handle_of(kWin, kGroup), 1);
  kit_set_mouse_passthrough(0x12345, 1);
  click(50, 75);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(KitTest, WindowCursorHandIsThePointerOverTheWindow) {
  move(150, 190);
  write_control_property(kWin, kWindowItself, kCursor, cursor_value(kCursorHand));
  move(160, 195);
  EXPECT_EQ(ui_test::current_cursor(), LoadCursor(nullptr, IDC_HAND));
  write_control_property(kWin, kWindowItself, kCursor, cursor_value(kCursorDefault));
  move(150, 190);
  EXPECT_EQ(ui_test::current_cursor(), LoadCursor(nullptr, IDC_ARROW));
}

TEST_F(KitTest, FrameReportsThePressWithItsNumberThenCloseActsOnRelease) {
  auto buttons = detail::frame_buttons(*detail::find_window(kWin));
  ASSERT_EQ(buttons.size(), 2u);
  const RECT& close = buttons[1].rect;
  move((close.left + close.right) / 2, (close.top + close.bottom) / 2);
  test_support::press();
  test_support::pump_for(150);
  EXPECT_EQ(frame_presses, std::vector<int>{kFrameClose});
  EXPECT_TRUE(IsWindow(hwnd));  // nothing happens before the release
  test_support::release();
  ASSERT_TRUE(pump_until([&] { return !IsWindow(hwnd); }, 3000));
  EXPECT_EQ(closing, 1);
}

TEST_F(KitTest, MinimiseIsButtonOne) {
  auto buttons = detail::frame_buttons(*detail::find_window(kWin));
  const RECT& r = buttons[0].rect;
  click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  EXPECT_EQ(frame_presses, std::vector<int>{kFrameMinimise});
  ASSERT_TRUE(pump_until([&] { return IsIconic(hwnd) != FALSE; }, 3000));
  EXPECT_EQ(closing, 0);
}

TEST_F(KitTest, AltF4DestroysTheWindowAndRaisesItsClosingEvent) {
  test_support::alt_f4();
  ASSERT_TRUE(pump_until([&] { return !IsWindow(hwnd); }, 3000));
  EXPECT_EQ(closing, 1);
  EXPECT_TRUE(frame_presses.empty());
}

TEST_F(KitTest, TitleAreaDragsTheWindow) {
  const RECT close = detail::frame_buttons(*detail::find_window(kWin))[1].rect;
  struct Spot {
    const char* what;
    POINT at;
    LRESULT hit;
  };
  const Spot spots[] = {
      {"title", {120, 15}, HTCAPTION},
      {"last row of the drag band", {120, detail::kDragBandHeight - 1}, HTCAPTION},
      {"first row below it", {120, detail::kDragBandHeight}, HTCLIENT},
      {"close button", {(close.left + close.right) / 2, (close.top + close.bottom) / 2}, HTCLIENT},
      {"body", {120, 120}, HTCLIENT},
  };
  for (const Spot& spot : spots) {
    POINT p = spot.at;
    ClientToScreen(hwnd, &p);
    EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), spot.hit) << spot.what;
  }
}

TEST_F(KitTest, DraggingTheTitleAreaMovesTheWindow) {
  RECT before;
  GetWindowRect(hwnd, &before);
  std::atomic<bool> done{false};
  // The move runs in Windows' own loop inside the press: the input comes from another thread.
  std::thread hand([&] {
    test_support::move_to(hwnd, 120, 15);
    Sleep(200);
    test_support::press();
    Sleep(200);
    POINT start{120, 15};
    ClientToScreen(hwnd, &start);
    for (int step = 1; step <= 4; ++step) {
      test_support::move_to_screen({start.x + 10 * step, start.y + 8 * step});
      Sleep(100);
    }
    test_support::release();
    Sleep(300);
    done = true;
  });
  test_support::pump_until([&] { return done.load(); }, 8000);
  hand.join();
  test_support::pump_for(200);
  RECT after;
  GetWindowRect(hwnd, &after);
  EXPECT_EQ(after.left - before.left, 40);
  EXPECT_EQ(after.top - before.top, 32);
  EXPECT_TRUE(frame_presses.empty());
}

TEST_F(KitTest, ModalWindowDisablesTheOthersUntilItIsDestroyed) {
  static const WindowLayout modal = make_modal();
  std::atomic<int> others_enabled_while_modal{-1};
  std::thread closer([&] {
    test_support::wait_until([] { return window_handle_of(kModal) != 0; });
    test_support::wait_until([&] { return !IsWindowEnabled(hwnd); }, 2000);
    others_enabled_while_modal = IsWindowEnabled(hwnd) ? 1 : 0;
    destroy_window(kModal);
  });
  EXPECT_TRUE(load_window(modal, true));
  closer.join();
  EXPECT_EQ(others_enabled_while_modal.load(), 0);
  EXPECT_EQ(window_handle_of(kModal), 0u);
  EXPECT_TRUE(IsWindowEnabled(hwnd));
}

TEST_F(KitTest, RaisedEventReachesItsHandlerWithItsValues) {
  raise_event(kWin, kFrame, kEventFrameButton, 7);
  raise_event(kWin, kFrame, 99);  // unbound: nothing
  EXPECT_EQ(frame_presses, std::vector<int>{7});
}

int last_style = 0;
TEST(AppMessageBox, TaskModalIsAddedUnlessSystemModal) {
  platform::ScopedMessageBoxHook hook(
      +[](const platform::Text&, UINT style, const platform::Text&) {
        last_style = static_cast<int>(style);
        return IDOK;
      });
  EXPECT_EQ(platform::message_box("请勾选阅读并同意许可用户服务协议", MB_OK, "提示"), IDOK);
  EXPECT_EQ(last_style, MB_TASKMODAL);
  platform::message_box("x", MB_SYSTEMMODAL | MB_ICONERROR, "");
  EXPECT_EQ(last_style, MB_SYSTEMMODAL | MB_ICONERROR);
}

TEST(AppRuntime, OwnNameHasNoFolderAndProcessEventsLeavesQuit) {
  platform::runtime_initialise();
  // This program's file, as the build names it.
  EXPECT_EQ(platform::own_exe_name(), "ui_kit_test.exe");
  PostThreadMessageW(GetCurrentThreadId(), WM_USER, 0, 0);
  PostQuitMessage(3);
  platform::process_events();
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
}

TEST(AppThreads, SpawnedRoutineRuns) {
  static std::atomic<bool> ran{false};
  ASSERT_TRUE(platform::spawn_thread(+[] { ran = true; }));
  EXPECT_TRUE(test_support::wait_until([] { return ran.load(); }));
}

}  // namespace
