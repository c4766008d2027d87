#include "tests/support/scoped_environment.h"

#include <windows.h>

#include <algorithm>

namespace test_support {

namespace {

std::optional<std::string> variable(const std::string& name) {
  // An environment variable holds at most 32767 characters.
  std::string value(32768, '\0');
  // An empty variable also gives 0: only the error code tells it from a missing one.
  SetLastError(ERROR_SUCCESS);
  const DWORD n = GetEnvironmentVariableA(name.c_str(), value.data(),
                                          static_cast<DWORD>(value.size()));
  if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
  value.resize(n < value.size() ? n : 0);
  return value;
}

}  // namespace

ScopedEnvironment::~ScopedEnvironment() {
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    SetEnvironmentVariableA(it->name.c_str(), it->value ? it->value->c_str() : nullptr);
  }
}

bool ScopedEnvironment::set(const std::string& name, const std::string& value) {
  const bool known = std::any_of(saved_.begin(), saved_.end(),
                                 [&name](const Saved& s) { return s.name == name; });
  if (!known) saved_.push_back({name, variable(name)});
  return SetEnvironmentVariableA(name.c_str(), value.c_str()) != FALSE;
}

}  // namespace test_support
