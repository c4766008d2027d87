// One owner per kind of Windows handle: non-copyable, movable, closed once. Each kind
// names its empty value (null for most handles, INVALID_HANDLE_VALUE for files and
// snapshots). Handles that the installer's own routines open are closed through the
// declared CloseHandle, as every other call of theirs goes through the table.
#pragma once

#include <windows.h>

#include <utility>

#include "platform/declared.h"

namespace platform {

// Traits: `type`, `static type empty()`, `static void close(type)`.
template <typename Traits>
class Unique {
  using T = typename Traits::type;

 public:
  Unique() = default;
  explicit Unique(T value) : value_(value) {}
  ~Unique() { reset(); }
  Unique(const Unique&) = delete;
  Unique& operator=(const Unique&) = delete;
  Unique(Unique&& other) noexcept : value_(other.release()) {}
  Unique& operator=(Unique&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  T get() const { return value_; }
  explicit operator bool() const { return value_ != Traits::empty(); }
  // For out-parameters: closes what is held and hands out the slot to fill.
  T* put() {
    reset();
    return &value_;
  }
  T release() { return std::exchange(value_, Traits::empty()); }
  void reset() { reset(Traits::empty()); }
  void reset(T value) {
    T old = std::exchange(value_, value);
    if (old != Traits::empty()) Traits::close(old);
  }

 private:
  T value_ = Traits::empty();
};

namespace traits {
template <bool Invalid>
struct DeclaredHandle {
  using type = HANDLE;
  static HANDLE empty() { return Invalid ? INVALID_HANDLE_VALUE : nullptr; }
  static void close(HANDLE h) { declared::CloseHandle(h); }
};
template <bool Invalid>
struct PlainHandle {
  using type = HANDLE;
  static HANDLE empty() { return Invalid ? INVALID_HANDLE_VALUE : nullptr; }
  static void close(HANDLE h) { ::CloseHandle(h); }
};
struct Key {
  using type = HKEY;
  static HKEY empty() { return nullptr; }
  static void close(HKEY k) { ::RegCloseKey(k); }
};
struct FindHandle {
  using type = HANDLE;
  static HANDLE empty() { return INVALID_HANDLE_VALUE; }
  static void close(HANDLE h) { ::FindClose(h); }
};
}  // namespace traits

// Handles of the installer's own routines (closed through the declared CloseHandle).
using unique_snapshot = Unique<traits::DeclaredHandle<true>>;
using unique_process = Unique<traits::DeclaredHandle<false>>;
using unique_token = Unique<traits::DeclaredHandle<false>>;
using unique_timer = Unique<traits::DeclaredHandle<false>>;

// Handles of the run time's own operations.
using unique_handle = Unique<traits::PlainHandle<false>>;
using unique_file = Unique<traits::PlainHandle<true>>;
using unique_find = Unique<traits::FindHandle>;
using unique_hkey = Unique<traits::Key>;

}  // namespace platform
