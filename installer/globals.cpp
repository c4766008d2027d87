#include "installer/globals.h"

namespace installer {

Text install_dir;
Text main_exe_name;
std::vector<Text> drive_letters;
std::atomic<bool> worker_running{false};

namespace {
// One word, written once by the worker after everything the finish relies on.
std::atomic<bool> done_flag{false};
}  // namespace

Text install_done() { return done_flag.load(std::memory_order_acquire) ? Text(platform::kTrueText) : Text(); }

void set_install_done() { done_flag.store(true, std::memory_order_release); }

void reset_globals_for_testing() {
  done_flag.store(false, std::memory_order_release);
  install_dir.clear();
  main_exe_name.clear();
  drive_letters.clear();
}

void init_globals() { drive_letters.clear(); }

void free_globals() {
  // A worker that still runs reads install_dir and drive_letters: leave them to the end
  // of the process then.
  if (worker_running.load(std::memory_order_acquire)) return;
  drive_letters.clear();
  drive_letters.shrink_to_fit();
  install_dir.clear();
  main_exe_name.clear();
}

}  // namespace installer
