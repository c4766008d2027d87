#include "tests/support/scoped_environment.h"

#include <windows.h>

#include <algorithm>

#include "tests/support/files.h"

namespace test_support {

namespace {

std::optional<std::wstring> variable(const std::wstring& name) {
  // An environment variable holds at most 32767 characters.
  std::wstring value(32768, L'\0');
  // An empty variable also gives 0: only the error code tells it from a missing one.
  SetLastError(ERROR_SUCCESS);
  const DWORD n = GetEnvironmentVariableW(name.c_str(), value.data(),
                                          static_cast<DWORD>(value.size()));
  if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
  value.resize(n < value.size() ? n : 0);
  return value;
}

}  // namespace

ScopedEnvironment::~ScopedEnvironment() {
  // Wide, so that a value the ANSI code page cannot hold comes back as it was.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    SetEnvironmentVariableW(it->name.c_str(), it->value ? it->value->c_str() : nullptr);
  }
}

bool ScopedEnvironment::set(const std::string& name, const std::string& value) {
  return set(wide(name), wide(value));
}

bool ScopedEnvironment::set(const std::wstring& name, const std::wstring& value) {
  const bool known = std::any_of(saved_.begin(), saved_.end(),
                                 [&name](const Saved& s) { return s.name == name; });
  if (!known) saved_.push_back({name, variable(name)});
  return SetEnvironmentVariableW(name.c_str(), value.c_str()) != FALSE;
}

bool ScopedEnvironment::set_temp(const std::string& folder) { return set_temp(wide(folder)); }

bool ScopedEnvironment::set_temp(const std::wstring& folder) {
  const bool tmp = set(L"TMP", folder);
  const bool temp = set(L"TEMP", folder);
  return tmp && temp;
}

}  // namespace test_support
