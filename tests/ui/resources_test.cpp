// What the kit makes for a window goes with it: the window icons it draws from the frame's
// PNG are destroyed when the window is, however often a window of the layout is opened
// (the notice opens once per refused folder).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/ui/kit.h"
#include "platform/ui/layout.h"
#include "tests/ui/ui_test_support.h"

namespace {

using namespace ui;

constexpr WindowId kIconWin = 62;

// A 4 x 4 PNG of one colour.
const std::uint8_t kPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x08, 0x06, 0x00, 0x00, 0x00, 0xA9,
    0xF1, 0x9E, 0x7E, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x50,
    0x68, 0xF8, 0xFF, 0x1F, 0x19, 0x33, 0x90, 0x2E, 0x00, 0x00, 0x77, 0x6F, 0x29, 0xE1, 0x1B,
    0x66, 0xA6, 0x4B, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

const WindowLayout& layout() {
  static const WindowLayout l = [] {
    WindowLayout w;
    w.id = kIconWin;
    w.title = "icon test";
    w.width = 200;
    w.height = 100;
    ControlSpec frame;
    frame.id = 1;
    frame.kind = Kind::kWindowEx;
    frame.width = 200;
    frame.height = 100;
    frame.text = "icon test";
    frame.icon = platform::ByteView(kPng, sizeof kPng);
    w.controls.push_back(frame);
    return w;
  }();
  return l;
}

bool icon_alive(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return false;
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return true;
}

TEST(KitResources, WindowIconsAreDestroyedWithTheirWindowEachTime) {
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(load_start_window(layout())) << "round " << round;
    HWND hwnd = reinterpret_cast<HWND>(window_handle_of(kIconWin));
    // The icons come once the window has shown itself.
    test_support::pump_until([&] { return SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0) != 0; }, 2000);
    std::vector<HICON> icons;
    for (WPARAM kind : {ICON_BIG, ICON_SMALL})
      icons.push_back(reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, kind, 0)));
    for (HICON icon : icons) {
      ASSERT_NE(icon, nullptr) << "round " << round;
      EXPECT_TRUE(icon_alive(icon)) << "round " << round;
    }
    DestroyWindow(hwnd);
    test_support::pump_for(50);
    EXPECT_EQ(window_handle_of(kIconWin), 0u);
    for (HICON icon : icons) EXPECT_FALSE(icon_alive(icon)) << "round " << round;
  }
}

}  // namespace
