// The click on "快速安装": the agreement check, the page swap and the worker's start.
#include "installer/quick_install.h"

#include "installer/globals.h"
#include "installer/install_failure.h"
#include "installer/install_worker.h"
#include "installer/layouts/ids.h"
#include "installer/picked_folder.h"
#include "platform/app.h"

namespace installer {

namespace {
constexpr int kProgressPageTop = 130;
constexpr unsigned kPromptStyle = 0x40;  // MB_OK | MB_ICONINFORMATION
}  // namespace

void on_quick_install_click() {
  using ui::read_control_property;
  using ui::write_control_property;

  if (read_control_property(ids::kInstallerWindow, ids::kAgreeBox, ui::kTicked).as_int() == 0) {
    platform::message_box("请勾选阅读并同意许可用户服务协议", kPromptStyle, "提示");
    return;
  }

  const std::int32_t left =
      read_control_property(ids::kInstallerWindow, ids::kOptionsPage, ui::kLeft).as_int();
  write_control_property(ids::kInstallerWindow, ids::kProgressPage, ui::kLeft, left);
  write_control_property(ids::kInstallerWindow, ids::kProgressPage, ui::kTop, kProgressPageTop);
  write_control_property(ids::kInstallerWindow, ids::kProgressPage, ui::kGroupVisible, true);
  write_control_property(ids::kInstallerWindow, ids::kOptionsPage, ui::kGroupVisible, false);

  // Before the worker exists: a folder dialog still open must not change install_dir now,
  // and the exit routine must leave the globals to the worker from its very first step.
  mark_install_started();
  // A picked folder that another program has renamed away since, with a link put under
  // its name, would take all the install writes, with our rights, wherever that link
  // points: nothing is stopped, deleted or written then.
  if (!picked_folder_unchanged()) show_install_failure_and_end();
  worker_running.store(true, std::memory_order_release);
  if (!platform::spawn_thread(&install_worker)) {
    worker_running.store(false, std::memory_order_release);
    show_install_failure_and_end();
  }
}

}  // namespace installer
