// The installer's module-level state, shared by its handlers and the install worker.
//
// install_dir is written on the UI thread before the worker starts and only read after
// that; drive_letters is used by one thread at a time; install_done is written by the
// worker and read on the UI thread, so it is an atomic flag behind a text-valued accessor.
#pragma once

#include <atomic>
#include <vector>

#include "platform/bytes.h"

namespace installer {

using platform::Text;

extern Text install_dir;                 // the install folder, no trailing "\"
extern Text main_exe_name;               // "Tarvelo.exe" once the window is created
extern std::vector<Text> drive_letters;  // one upper-case letter per logical drive

// "真" once unpacking has reached 100 %, "" before. Set in one step, after the uninstall
// entry, the data file and the page switch.
Text install_done();
void set_install_done();

// True from the worker's start until its last step; the exit routine leaves the globals
// to the end of the process while a worker may still read them.
extern std::atomic<bool> worker_running;

// For tests that run several installs in one process, between cases: install_done back
// to "", install_dir, main_exe_name and drive_letters back to their start values. The
// program itself never calls it; a worker must not be running.
void reset_globals_for_testing();

// Start values; free_globals releases them (the exit routine).
void init_globals();
void free_globals();

}  // namespace installer
