// The fixtures of the tests that drive the installer's logic in its window stand-in: the
// stand-in open around each case, and for the install's steps the ZIP unit's progress
// bound and the uninstall entry cleared around each case.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <gtest/gtest.h>
#include <shlwapi.h>

#include "installer/completion.h"
#include "installer/globals.h"
#include "installer/layouts/ids.h"
#include "platform/ui/kit.h"
#include "fresh_state.h"
#include "test_window.h"
#include "tests/support/pump.h"

namespace logic_test {

inline constexpr char kUninstallKey[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarvelo加速器";

inline bool uninstall_entry_exists() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

// The window stand-in open (hidden) for the length of a case, on the installer's start
// state; the case opens it, with the options it needs.
class StandInWindowTest : public FreshInstallerState {
 protected:
  void open(const WindowOptions& options) {
    layout_ = installer_window_stand_in(options);
    ASSERT_TRUE(ui::load_window(layout_, false));
  }
  void TearDown() override {
    ui::destroy_window(ids::kInstallerWindow);
    test_support::pump_for(100);
    FreshInstallerState::TearDown();
  }
  ui::WindowLayout layout_;
};

// The stand-in open with the ZIP unit's progress bound to `progress_handler()` (the
// completion's own unless a case watches it), no uninstall entry, the product's program
// file named.
class InstallWindowTest : public StandInWindowTest {
 protected:
  virtual ui::Handler1 progress_handler() { return &installer::on_extract_progress; }
  void SetUp() override {
    StandInWindowTest::SetUp();
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, kUninstallKey);
    installer::main_exe_name = "Tarvelo.exe";
    WindowOptions options;
    options.bindings = {{ids::kZip, 1, progress_handler()}};
    open(options);
  }
  void TearDown() override {
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, kUninstallKey);
    StandInWindowTest::TearDown();
  }
};

}  // namespace logic_test
