// What the tests that run the install worker's steps share: the window stand-in with the
// ZIP unit's progress bound to the completion, the installer's start state and the
// uninstall entry cleared around each test.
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

class InstallWindowTest : public FreshInstallerState {
 protected:
  void SetUp() override {
    FreshInstallerState::SetUp();
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, kUninstallKey);
    installer::main_exe_name = "Tarvelo.exe";
    WindowOptions options;
    options.bindings = {{ids::kZip, 1, ui::Handler1(&installer::on_extract_progress)}};
    layout_ = installer_window_stand_in(options);
    ASSERT_TRUE(ui::load_window(layout_, false));
  }
  void TearDown() override {
    ui::destroy_window(ids::kInstallerWindow);
    pump_for(100);
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, kUninstallKey);
    FreshInstallerState::TearDown();
  }
  ui::WindowLayout layout_;
};

}  // namespace logic_test
