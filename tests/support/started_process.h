// Processes that a test starts for real and must not leave behind.
#pragma once

#include <windows.h>

#include <string>

#include "platform/handles.h"

namespace test_support {

// A started process; ended (exit code 99) when the owner goes, if it still runs.
struct Started {
  platform::unique_handle process;
  DWORD id = 0;

  bool running() const;
  bool ends_within(DWORD ms) const;
  // The exit code, or 0xDEAD when it cannot be read.
  DWORD exit_code() const;

  Started() = default;
  Started(Started&&) = default;
  Started& operator=(Started&&) = default;
  ~Started();
};

// CreateProcessA of `command_line`; an empty Started when that fails.
Started start(const std::string& command_line);

// Runs `command_line` to its end (at most `timeout_ms`) and returns its exit code, or
// 0xDEAD when it could not be started or did not end in time.
DWORD run(const std::string& command_line, DWORD timeout_ms = 60000);

}  // namespace test_support
