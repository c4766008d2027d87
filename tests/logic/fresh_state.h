// A fixture for the installer's own logic: every case starts and ends with the installer's
// state as a new process has it, so that a whole test program passes run as one process,
// in any order.
#pragma once

#include <gtest/gtest.h>

#include "installer/globals.h"
#include "installer/install_worker.h"
#include "installer/picked_folder.h"

namespace logic_test {

// install_done "", install_started() false, the text globals empty, no folder picked. A
// case that starts the worker waits for it before it ends.
inline void reset_installer_state() {
  installer::reset_globals_for_testing();
  installer::reset_install_started_for_testing();
  installer::release_picked_folder();
}

class FreshInstallerState : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(installer::worker_running.load()) << "a worker of an earlier case still runs";
    reset_installer_state();
  }
  void TearDown() override {
    if (!installer::worker_running.load()) reset_installer_state();
  }
};

}  // namespace logic_test
