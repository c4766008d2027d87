#include "test_window.h"

#include <windows.h>

#include <mutex>

#include "installer/layouts/ids.h"

namespace logic_test {

namespace {

std::mutex g_box_mutex;
std::vector<ShownBox> g_boxes;

int record_box(const platform::Text& text, UINT style, const platform::Text& title) {
  std::lock_guard lock(g_box_mutex);
  g_boxes.push_back({text, style, title});
  return IDOK;
}

ui::ControlSpec control(ui::ControlId id, ui::Kind kind, ui::ControlId parent, int left, int top,
                        int width, int height) {
  ui::ControlSpec c;
  c.id = id;
  c.kind = kind;
  c.parent = parent;
  c.left = left, c.top = top, c.width = width, c.height = height;
  return c;
}

}  // namespace

ui::WindowLayout installer_window_stand_in(const WindowOptions& options) {
  using ui::Kind;
  ui::WindowLayout w;
  w.id = ids::kInstallerWindow;
  w.title = "Tarvelo加速器";
  w.width = 557, w.height = 357;

  w.controls.push_back(
      control(ids::kOptionsPage, Kind::kMinutesboxEx, ui::kWindowItself, 9, 165, 539, 180));
  w.controls.push_back(
      control(ids::kQuickInstall, Kind::kSuperbuttonEx, ids::kOptionsPage, 189, 31, 160, 44));
  ui::ControlSpec edit =
      control(ids::kPathEdit, Kind::kEditboxEx, ids::kOptionsPage, 60, 100, 330, 24);
  edit.text = options.path_text;
  w.controls.push_back(edit);
  w.controls.push_back(control(ids::kBrowse, Kind::kButtonEx, ids::kOptionsPage, 400, 100, 60, 24));
  ui::ControlSpec desktop =
      control(ids::kDesktopBox, Kind::kChoiceboxEx, ids::kOptionsPage, 60, 148, 140, 16);
  desktop.ticked = options.desktop_ticked;
  w.controls.push_back(desktop);
  ui::ControlSpec agree =
      control(ids::kAgreeBox, Kind::kChoiceboxEx, ids::kOptionsPage, 343, 148, 60, 16);
  agree.ticked = options.agree_ticked;
  w.controls.push_back(agree);

  ui::ControlSpec progress =
      control(ids::kProgressPage, Kind::kMinutesboxEx, ui::kWindowItself, 0, 0, 539, 180);
  progress.visible = false;
  w.controls.push_back(progress);
  ui::ControlSpec status =
      control(ids::kStatusLabel, Kind::kLabelEx, ids::kProgressPage, 20, 20, 200, 20);
  status.text = "正在安装";
  w.controls.push_back(status);
  ui::ControlSpec bar =
      control(ids::kProgressBar, Kind::kProgressbarEx, ids::kProgressPage, 20, 60, 500, 12);
  bar.position = 1;
  w.controls.push_back(bar);
  ui::ControlSpec finish =
      control(ids::kFinishButton, Kind::kSuperbuttonEx, ids::kProgressPage, 189, 96, 160, 44);
  finish.visible = false;
  w.controls.push_back(finish);
  w.controls.push_back(control(ids::kZip, Kind::kUnit, ui::kWindowItself, 0, 0, 0, 0));

  w.bindings = options.bindings;
  return w;
}

BoxRecorder::BoxRecorder() : hook_(&record_box) {
  std::lock_guard lock(g_box_mutex);
  g_boxes.clear();
}

BoxRecorder::~BoxRecorder() = default;

std::vector<ShownBox> BoxRecorder::boxes() const {
  std::lock_guard lock(g_box_mutex);
  return g_boxes;
}

}  // namespace logic_test
