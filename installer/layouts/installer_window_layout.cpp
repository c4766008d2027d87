#include "installer/layouts/installer_window_layout.h"

#include "installer/completion.h"
#include "installer/finish.h"
#include "installer/folder_choice.h"
#include "installer/installer_window.h"
#include "installer/layouts/ids.h"
#include "installer/layouts/images.h"
#include "installer/quick_install.h"
#include "installer/start.h"

namespace layouts {

namespace {

using ui::Kind;

constexpr const char* kYaHei = "微软雅黑";
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);

ui::WindowLayout make() {
  namespace img = images;
  ui::WindowLayout w;
  w.id = ids::kInstallerWindow;
  w.title = "Morvani加速器安装";
  w.width = 557;
  w.height = 357;

  ui::ControlSpec frame;
  frame.id = ids::kFrame;
  frame.kind = Kind::kWindowEx;
  frame.width = 557;
  frame.height = 357;
  frame.text = "Morvani加速器安装";
  frame.font = {kYaHei, 15};
  frame.color = kWhite;
  frame.icon = img::product_icon();
  frame.images = {img::frame_close_normal(), img::frame_close_hover(), img::frame_close_pressed(),
                  img::frame_close_disabled()};
  w.controls.push_back(frame);

  ui::ControlSpec logo;
  logo.id = ids::kLogo;
  logo.kind = Kind::kPictureEx;
  logo.left = 188, logo.top = 82, logo.width = 180, logo.height = 37;
  logo.images = {img::logo()};
  w.controls.push_back(logo);

  ui::ControlSpec options;
  options.id = ids::kOptionsPage;
  options.kind = Kind::kMinutesboxEx;
  options.left = 9, options.top = 165, options.width = 539, options.height = 181;
  w.controls.push_back(options);

  ui::ControlSpec quick;
  quick.id = ids::kQuickInstall;
  quick.kind = Kind::kSuperbuttonEx;
  quick.parent = ids::kOptionsPage;
  quick.left = 189, quick.top = 31, quick.width = 160, quick.height = 33;
  quick.text = "快速安装";
  quick.font = {kYaHei, 14};
  quick.color = kWhite;
  quick.images = {img::button_normal(), img::button_hover()};
  w.controls.push_back(quick);

  ui::ControlSpec edit;
  edit.id = ids::kPathEdit;
  edit.kind = Kind::kEditboxEx;
  edit.parent = ids::kOptionsPage;
  edit.left = 51, edit.top = 96, edit.width = 358, edit.height = 30;
  edit.text = "选择安装位置";
  edit.font = {kYaHei, 13};
  edit.images = {img::edit_frame()};
  w.controls.push_back(edit);

  ui::ControlSpec browse;
  browse.id = ids::kBrowse;
  browse.kind = Kind::kButtonEx;
  browse.parent = ids::kOptionsPage;
  browse.left = 411, browse.top = 96, browse.width = 90, browse.height = 30;
  browse.text = "浏览";
  browse.font = {kYaHei, 12};
  browse.color = kWhite;
  w.controls.push_back(browse);

  ui::ControlSpec desktop;
  desktop.id = ids::kDesktopBox;
  desktop.kind = Kind::kChoiceboxEx;
  desktop.parent = ids::kOptionsPage;
  desktop.left = 51, desktop.top = 148, desktop.width = 152, desktop.height = 26;
  desktop.text = " 创建桌面快捷方式";
  desktop.font = {kYaHei, 14};
  desktop.color = kWhite;
  desktop.images = {img::check_off_15(), img::check_on_17()};
  desktop.ticked = true;
  w.controls.push_back(desktop);

  ui::ControlSpec agree = desktop;
  agree.id = ids::kAgreeBox;
  agree.left = 343, agree.width = 56;
  agree.text = " 同意";
  agree.images = {img::check_off_16(), img::check_on_16()};
  w.controls.push_back(agree);

  ui::ControlSpec link;
  link.id = ids::kAgreementLink;
  link.kind = Kind::kLabelEx;
  link.parent = ids::kOptionsPage;
  link.left = 399, link.top = 148, link.width = 111, link.height = 26;
  link.text = "用户服务协议";
  link.font = {kYaHei, 14, true};
  link.color = 0xFE955C;
  link.hover_color = 0xFEAB7E;
  link.pressed_color = 0xFE7830;
  link.link = true;
  w.controls.push_back(link);

  ui::ControlSpec progress;
  progress.id = ids::kProgressPage;
  progress.kind = Kind::kMinutesboxEx;
  progress.left = 225, progress.top = 74, progress.width = 539, progress.height = 143;
  progress.visible = false;
  w.controls.push_back(progress);

  ui::ControlSpec status;
  status.id = ids::kStatusLabel;
  status.kind = Kind::kLabelEx;
  status.parent = ids::kProgressPage;
  status.left = 145, status.top = 56, status.width = 248, status.height = 26;
  status.text = "正在安装";
  status.font = {"宋体", 14};
  status.color = RGB(0xC0, 0xC0, 0xC0);
  status.centered = true;
  w.controls.push_back(status);

  ui::ControlSpec bar_frame;
  bar_frame.id = ids::kBarFrame;
  bar_frame.kind = Kind::kMinutesboxEx;
  bar_frame.parent = ids::kProgressPage;
  bar_frame.left = 56, bar_frame.top = 86, bar_frame.width = 450, bar_frame.height = 10;
  bar_frame.images = {img::bar_track()};
  w.controls.push_back(bar_frame);

  ui::ControlSpec bar;
  bar.id = ids::kProgressBar;
  bar.kind = Kind::kProgressbarEx;
  bar.parent = ids::kBarFrame;
  bar.left = -6, bar.top = -5, bar.width = 445, bar.height = 20;
  bar.images = {img::bar_fill()};
  bar.position = 1;
  bar.maximum = 100;
  w.controls.push_back(bar);

  ui::ControlSpec finish = quick;
  finish.id = ids::kFinishButton;
  finish.parent = ids::kProgressPage;
  finish.left = 189, finish.top = 96;
  finish.text = "安装完成";
  finish.visible = false;
  w.controls.push_back(finish);

  ui::ControlSpec zip;
  zip.id = ids::kZip;
  zip.kind = Kind::kUnit;
  w.controls.push_back(zip);

  using namespace installer;
  w.bindings = {
      {ui::kWindowItself, ui::kEventCreated, on_installer_window_created},
      {ui::kWindowItself, ui::kEventDestroying, on_installer_window_closing},
      {ids::kFrame, ui::kEventFrameButton, on_skin_frame_event},
      {ids::kQuickInstall, ui::kEventClick, on_quick_install_click},
      {ids::kPathEdit, ui::kEventClick, on_path_edit_event0},
      {ids::kBrowse, ui::kEventClick, on_browse_click},
      {ids::kAgreementLink, ui::kEventLabelEnter, on_agreement_link_enter},
      {ids::kAgreementLink, ui::kEventLabelLeave, on_agreement_link_leave},
      {ids::kAgreementLink, ui::kEventLabelClick, on_agreement_link_click},
      {ids::kFinishButton, ui::kEventClick, finish_install},
      {ids::kZip, 1, on_extract_progress},
  };
  return w;
}

}  // namespace

const ui::WindowLayout& installer_window() {
  static const ui::WindowLayout layout = make();
  return layout;
}

}  // namespace layouts
