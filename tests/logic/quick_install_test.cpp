// "快速安装": refused without the agreement, otherwise the page swap and the worker.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <set>

#include "install_fixture.h"
#include "installer/completion.h"
#include "installer/globals.h"
#include "installer/install_worker.h"
#include "installer/layouts/ids.h"
#include "installer/quick_install.h"
#include "platform/ui/kit.h"
#include "test_window.h"
#include "tests/support/pump.h"

namespace {

using ui::read_control_property;

int page(ui::ControlId id, int number) {
  return read_control_property(ids::kInstallerWindow, id, number).as_int();
}

class QuickInstall : public logic_test::StandInWindowTest {
 protected:
  void open(bool agree) {
    logic_test::WindowOptions options;
    options.agree_ticked = agree;
    options.bindings = {{ids::kZip, 1, ui::Handler1(&installer::on_extract_progress)}};
    StandInWindowTest::open(options);
  }
};

// The ids of this process's threads now, as Windows lists them.
std::set<DWORD> own_thread_ids() {
  std::set<DWORD> ids;
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL ok = Thread32First(snapshot, &entry); ok; ok = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ids.insert(entry.th32ThreadID);
  }
  CloseHandle(snapshot);
  return ids;
}

TEST_F(QuickInstall, UntickedAgreementOnlyPrompts) {
  open(false);
  logic_test::BoxRecorder boxes;
  const std::set<DWORD> threads = own_thread_ids();
  ASSERT_FALSE(threads.empty());
  installer::on_quick_install_click();
  // A thread the click started would be listed by now: CreateThread returns once it
  // exists. (One of an earlier case may have ended meanwhile.)
  for (DWORD id : own_thread_ids()) EXPECT_EQ(threads.count(id), 1u) << "a new thread " << id;
  const auto shown = boxes.boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "请勾选阅读并同意许可用户服务协议");
  EXPECT_EQ(shown[0].title, "提示");
  EXPECT_EQ(shown[0].style, 0x2040u);
  EXPECT_EQ(page(ids::kOptionsPage, ui::kGroupVisible), 1);
  EXPECT_EQ(page(ids::kProgressPage, ui::kGroupVisible), 0);
  EXPECT_FALSE(installer::install_started());
  EXPECT_FALSE(installer::worker_running.load());
  EXPECT_EQ(installer::install_done(), "");
}

TEST_F(QuickInstall, TickedAgreementSwapsPagesAndStartsTheWorker) {
  open(true);
  installer::install_dir = "D:\\logic-quick\\Tarvelo";
  installer::main_exe_name = "Tarvelo.exe";
  logic_test::BoxRecorder boxes;
  installer::on_quick_install_click();
  // Set on this thread before the worker starts: the exit routine reads it meanwhile.
  EXPECT_TRUE(installer::worker_running.load());

  EXPECT_EQ(page(ids::kProgressPage, ui::kLeft), 9);
  EXPECT_EQ(page(ids::kProgressPage, ui::kTop), 130);
  EXPECT_EQ(page(ids::kProgressPage, ui::kGroupVisible), 1);
  EXPECT_EQ(page(ids::kOptionsPage, ui::kGroupVisible), 0);
  EXPECT_TRUE(installer::install_started());

  // The worker runs on its own thread; this one keeps the window going meanwhile.
  bool seen_running = false;
  for (int i = 0; i < 600 && installer::install_done().empty(); ++i) {
    seen_running = seen_running || installer::worker_running.load();
    test_support::pump_for(100);
  }
  EXPECT_EQ(installer::install_done(), "真");
  for (int i = 0; i < 50 && installer::worker_running.load(); ++i) test_support::pump_for(100);
  EXPECT_FALSE(installer::worker_running.load());
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_NE(GetFileAttributesA("D:\\logic-quick\\Tarvelo\\Tarvelo.exe"), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
