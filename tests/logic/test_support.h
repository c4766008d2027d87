// Files and processes for the tests, through the real Windows functions.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/handles.h"

namespace logic_test {

// The file's bytes; nullopt when it cannot be read.
std::optional<std::string> read_file(const std::string& path);
bool write_file(const std::string& path, const std::string& bytes);
bool exists(const std::string& path);
// Creates the folder with every missing folder above it.
void make_folders(const std::string& path);
// Deletes a folder tree (test clean-up; read-only files included).
void remove_tree(const std::string& path);

// A started process; ended when the owner goes, if it still runs.
struct Started {
  platform::unique_handle process;
  DWORD id = 0;
  bool running() const;
  bool ends_within(DWORD ms) const;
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

// The count of running processes with this executable name (letter case ignored).
int count_processes(const char* exe_name);

}  // namespace logic_test
