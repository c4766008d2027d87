// The kit's face fallback. Run twice by ctest: in the usual sandbox and in one without the
// font replacements, where GDI+ knows neither the layouts' faces nor the UI font nor a
// generic sans-serif, so that only the fallback through GDI can find a face.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/edit_font.h"
#include "platform/ui/font_face.h"
#include "platform/ui/gdi_plus.h"
#include "platform/ui/kit.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_handles.h"
#include "tests/ui/ui_test_support.h"

namespace {

using namespace ui;

constexpr WindowId kFontWin = 60;

struct FaceCase {
  const char* face;  // GBK; null: no face given
  ControlId label;
};
// The installer's own faces, a face no machine has, and none at all.
const std::vector<FaceCase> kFaces = {
    {"微软雅黑", 1}, {"宋体", 2}, {"NoSuchFaceOnThisMachine", 3}, {nullptr, 4}};

WindowLayout make_layout() {
  WindowLayout w;
  w.id = kFontWin;
  w.title = "font test";
  w.width = 300;
  w.height = 40 * static_cast<int>(kFaces.size()) + 20;
  for (const FaceCase& c : kFaces) {
    ControlSpec label;
    label.id = c.label;
    label.kind = Kind::kLabelEx;
    label.left = 10;
    label.top = 10 + 40 * static_cast<int>(c.label - 1);
    label.width = 280;
    label.height = 30;
    label.text = "正在安装";
    label.font = {c.face, 14};
    w.controls.push_back(label);
  }
  return w;
}

// The window's client pixels as the screen shows them.
std::vector<COLORREF> client_pixels(HWND hwnd, const RECT& r) {
  std::vector<COLORREF> pixels;
  const detail::unique_hdc_window dc(hwnd);
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) pixels.push_back(GetPixel(dc.get(), x, y));
  return pixels;
}

std::string face_name(const char* face) { return face ? face : "(none)"; }

// Run only by the ctest entry of the sandbox without font replacements: there the tests
// below must meet a GDI+ that knows neither of the layouts' Chinese faces, or they prove
// no more than their run in the usual sandbox.
TEST(KitFont, ThisSandboxHasNoFontReplacements) {
  char flag[8] = {};
  if (GetEnvironmentVariableA("TARVELO_NO_FONT_REPLACEMENTS", flag, sizeof flag) == 0)
    GTEST_SKIP() << "runs only in the sandbox without font replacements";
  detail::ensure_gdiplus();
  for (const wchar_t* face : {L"\u5FAE\u8F6F\u96C5\u9ED1", L"\u5B8B\u4F53"}) {  // 微软雅黑, 宋体
    Gdiplus::FontFamily family(face);
    EXPECT_NE(family.GetLastStatus(), Gdiplus::Ok)
        << "GDI+ finds a family for a Chinese face: the sandbox has font replacements";
  }
}

TEST(KitFont, EveryFaceOfTheLayoutsFindsAFamily) {
  detail::ensure_gdiplus();
  for (const FaceCase& c : kFaces) {
    const Gdiplus::FontFamily* family = detail::font_family(c.face);
    ASSERT_NE(family, nullptr) << face_name(c.face);
    WCHAR name[LF_FACESIZE] = {};
    EXPECT_EQ(family->GetFamilyName(name), Gdiplus::Ok) << face_name(c.face);
    EXPECT_NE(name[0], L'\0') << face_name(c.face);
  }
}

// The face GDI selects for a font of `face` with the Chinese character set, as Wine or
// Windows itself reports it.
std::wstring selected_by_gdi(const wchar_t* face) {
  const detail::unique_hfont font(
      CreateFontW(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face));
  const detail::unique_hdc dc(CreateCompatibleDC(nullptr));
  HGDIOBJ old = SelectObject(dc.get(), font.get());
  WCHAR name[LF_FACESIZE] = {};
  GetTextFaceW(dc.get(), LF_FACESIZE, name);
  SelectObject(dc.get(), old);
  return name;
}

TEST(KitFont, AFaceGdiPlusLacksIsDrawnInTheFaceGdiSelectsForIt) {
  detail::ensure_gdiplus();
  struct Case {
    const char* face;
    const wchar_t* wide;
  };
  for (const Case& c :
       {Case{"微软雅黑", L"\u5FAE\u8F6F\u96C5\u9ED1"}, Case{"宋体", L"\u5B8B\u4F53"}}) {
    Gdiplus::FontFamily direct(c.wide);
    const Gdiplus::FontFamily* family = detail::font_family(c.face);
    ASSERT_NE(family, nullptr) << c.face;
    WCHAR name[LF_FACESIZE] = {};
    family->GetFamilyName(name);
    // Where GDI+ has the face (font replacements, a Chinese Windows) it is used as it is.
    WCHAR direct_name[LF_FACESIZE] = {};
    direct.GetFamilyName(direct_name);
    const std::wstring expected =
        direct.GetLastStatus() == Gdiplus::Ok ? direct_name : selected_by_gdi(c.wide);
    EXPECT_EQ(std::wstring(name), expected) << c.face;
  }
}

TEST(KitFont, GdiNamesARealFaceForAMissingChineseOne) {
  // Whatever the machine has, GDI maps a Chinese face it lacks to one it has.
  const std::wstring selected = detail::gdi_selected_face(L"NoSuchFaceOnThisMachine");
  EXPECT_FALSE(selected.empty());
  EXPECT_NE(selected, L"NoSuchFaceOnThisMachine");
}

TEST(KitFont, MissingFaceFallsBackToAnInstalledOne) {
  detail::ensure_gdiplus();
  detail::unique_hfont font = detail::create_edit_font(Font{"NoSuchFaceOnThisMachine", 13});
  ASSERT_TRUE(font);
  LOGFONTW lf{};
  GetObjectW(font.get(), sizeof lf, &lf);
  EXPECT_STRNE(lf.lfFaceName, L"NoSuchFaceOnThisMachine");
  EXPECT_NE(lf.lfFaceName[0], L'\0');
}

TEST(KitFont, TheWindowOpensAndDrawsItsChineseTextsInEveryFace) {
  static const WindowLayout layout = make_layout();
  ASSERT_TRUE(load_start_window(layout));
  HWND hwnd = reinterpret_cast<HWND>(window_handle_of(kFontWin));
  ASSERT_NE(hwnd, nullptr);
  test_support::pump_for(200);
  UpdateWindow(hwnd);
  std::vector<std::vector<COLORREF>> with_text;
  for (const FaceCase& c : kFaces) {
    RECT r{10, 10 + 40 * static_cast<int>(c.label - 1), 290,
           40 + 40 * static_cast<int>(c.label - 1)};
    with_text.push_back(client_pixels(hwnd, r));
  }
  // The same boxes without their texts: what differs is the text drawn.
  for (const FaceCase& c : kFaces) write_control_property(kFontWin, c.label, kText, "");
  test_support::pump_for(100);
  UpdateWindow(hwnd);
  for (const FaceCase& c : kFaces) {
    RECT r{10, 10 + 40 * static_cast<int>(c.label - 1), 290,
           40 + 40 * static_cast<int>(c.label - 1)};
    const std::vector<COLORREF> without = client_pixels(hwnd, r);
    const std::vector<COLORREF>& with = with_text[c.label - 1];
    int differing = 0;
    for (std::size_t i = 0; i < with.size(); ++i) differing += with[i] != without[i];
    // Four characters of 14 pixels leave well over a hundred pixels of ink.
    EXPECT_GT(differing, 100) << face_name(c.face);
  }
  DestroyWindow(hwnd);
  test_support::pump_for(50);
}

}  // namespace
