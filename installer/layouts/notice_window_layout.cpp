#include "installer/layouts/notice_window_layout.h"

#include "installer/layouts/ids.h"
#include "installer/layouts/images.h"
#include "installer/notice_window.h"

namespace layouts {

namespace {

using ui::Kind;

constexpr const char* kYaHei = "微软雅黑";

ui::WindowLayout make() {
  namespace img = images;
  ui::WindowLayout w;
  w.id = ids::kNoticeWindow;
  w.title = "";
  w.width = 423;
  w.height = 252;
  w.in_taskbar = false;

  // The notice closes from its own glyph; its frame shows no title-bar buttons.
  ui::ControlSpec frame;
  frame.id = ids::kNoticeFrame;
  frame.kind = Kind::kWindowEx;
  frame.width = 423;
  frame.height = 252;
  frame.icon = img::notice_icon();
  frame.title_buttons = false;
  w.controls.push_back(frame);

  ui::ControlSpec heading;
  heading.id = ids::kNoticeHeading;
  heading.kind = Kind::kLabelEx;
  heading.left = 66, heading.top = 12, heading.width = 290, heading.height = 35;
  heading.text = "提示";
  heading.font = {kYaHei, 14};
  heading.color = RGB(0xC0, 0xC0, 0xC0);
  w.controls.push_back(heading);

  ui::ControlSpec message;
  message.id = ids::kNoticeMessage;
  message.kind = Kind::kLabelEx;
  message.left = 69, message.top = 76, message.width = 290, message.height = 96;
  message.text = "推荐默认安装\r\n\r\n加速器不能安装到，带有中文的文件夹内";
  message.font = {kYaHei, 14};
  message.centered = true;
  w.controls.push_back(message);

  ui::ControlSpec ok;
  ok.id = ids::kNoticeOk;
  ok.kind = Kind::kSuperbuttonEx;
  ok.left = 134, ok.top = 197, ok.width = 160, ok.height = 33;
  ok.text = "确定";
  ok.font = {kYaHei, 14};
  ok.images = {img::button_normal(), img::button_hover()};
  w.controls.push_back(ok);

  ui::ControlSpec close;
  close.id = ids::kNoticeClose;
  close.kind = Kind::kSuperbuttonEx;
  close.left = 384, close.top = 14, close.width = 21, close.height = 21;
  close.images = {img::close_normal(), img::close_hover()};
  w.controls.push_back(close);

  using namespace installer;
  w.bindings = {
      {ui::kWindowItself, ui::kEventCreated, on_notice_window_created},
      {ids::kNoticeOk, ui::kEventClick, on_notice_ok_click},
      {ids::kNoticeClose, ui::kEventClick, on_close_button_click},
      {ids::kNoticeClose, ui::kEventButtonEnter, on_close_button_enter},
      {ids::kNoticeClose, ui::kEventButtonLeave, on_close_button_leave},
  };
  return w;
}

}  // namespace

const ui::WindowLayout& notice_window() {
  static const ui::WindowLayout layout = make();
  return layout;
}

}  // namespace layouts
