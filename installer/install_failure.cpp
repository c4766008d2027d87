#include "installer/install_failure.h"

#include <atomic>

#include "installer/install_worker.h"
#include "platform/app.h"
#include "platform/held_open.h"
#include "platform/ui_thread.h"

namespace installer {

namespace {
std::atomic<bool> g_failed{false};

[[noreturn]] void show_and_end() {
  platform::message_box(platform::Text(kInstallFailedText), kInstallFailedStyle, platform::Text());
  platform::exit_program(1);
}
}  // namespace

void report_install_failure() {
  // Set before the hand-over: a close that the UI thread handles before the message is up
  // must already end with code 1.
  g_failed.store(true, std::memory_order_release);
  // The worker owns no window: a box of its own would leave the installer window taking
  // input, and closable, under the message.
  if (platform::run_on_ui_thread(&show_install_failure_and_end)) return;
  show_and_end();
}

bool install_failed() { return g_failed.load(std::memory_order_acquire); }

void show_install_failure_and_end() {
  g_failed.store(true, std::memory_order_release);
  // The box disables the windows against the user; this keeps another program's close
  // (the taskbar's, a WM_CLOSE) from destroying the installer window under the message.
  platform::WindowsHeldOpen held;
  show_and_end();
}

}  // namespace installer
