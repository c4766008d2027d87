// Environment variables of this process changed for the length of a scope: whatever a
// test sets (TMP for the temporary folder, say) is put back when the scope ends, also when
// an assertion returns early, so that later tests see the environment they started with.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace test_support {

class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  // Puts back every variable set through this object as it was before its first set:
  // its old value, or no variable at all when there was none.
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  // Sets `name` to `value` (the narrow form in the ANSI code page); false when Windows
  // refuses.
  bool set(const std::string& name, const std::string& value);
  bool set(const std::wstring& name, const std::wstring& value);

  // Sets both TMP and TEMP to `folder` (GetTempPath reads TMP first, then TEMP); false
  // when Windows refuses either.
  bool set_temp(const std::string& folder);
  bool set_temp(const std::wstring& folder);

 private:
  struct Saved {
    std::wstring name;
    std::optional<std::wstring> value;
  };
  std::vector<Saved> saved_;
};

}  // namespace test_support
