// One owner per kind of Windows handle: non-copyable, movable, closed once. Each kind is one
// line below: the handle's type, the function that closes it and its empty value (null for
// most handles, INVALID_HANDLE_VALUE for files, snapshots and searches). Each kind is a type
// of its own, so that a token cannot be handed where a process is wanted. Handles that the
// installer's own routines open are closed through the declared CloseHandle, as every other
// call of theirs goes through the table.
#pragma once

#include <windows.h>

#include <type_traits>
#include <utility>

#include "platform/declared.h"

namespace platform {

// Traits: `type`, `static type empty()`, `static void close(type)`.
template <typename Traits>
class Unique {
  using T = typename Traits::type;
  static constexpr bool kObject = std::is_class_v<std::remove_pointer_t<T>>;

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
  // An owned COM object's members; only for pointers to objects.
  T operator->() const requires kObject { return value_; }
  // For out-parameters: closes what is held and hands out the slot to fill.
  T* put() {
    reset();
    return &value_;
  }
  // put() for the functions that fill a void** (CoCreateInstance, QueryInterface).
  void** put_void() requires kObject { return reinterpret_cast<void**>(put()); }
  T release() { return std::exchange(value_, Traits::empty()); }
  void reset() { reset(Traits::empty()); }
  void reset(T value) {
    T old = std::exchange(value_, value);
    if (old != Traits::empty()) Traits::close(old);
  }

 private:
  T value_ = Traits::empty();
};

// What a handle of a kind holds when it holds nothing.
enum class Empty { kNull, kInvalid };

// The traits of one handle kind for Unique. `Tag` only names the kind: kinds alike in type,
// close function and empty value (a process, a token, a timer) stay distinct types.
template <typename Tag, typename T, auto Close, Empty kEmpty = Empty::kNull>
struct HandleKind {
  using type = T;
  static T empty() {
    if constexpr (kEmpty == Empty::kNull)
      return nullptr;
    else
      return INVALID_HANDLE_VALUE;
  }
  static void close(T value) { Close(value); }
};

namespace kind {
struct Snapshot;
struct Process;
struct Token;
struct Timer;
struct Handle;
struct File;
struct Find;
struct Key;
}  // namespace kind

// The declared CloseHandle is a table slot, not a function whose address a kind can name.
inline void close_declared(HANDLE handle) { declared::CloseHandle(handle); }
template <typename Interface>
void release_com(Interface* object) {
  object->Release();
}

// Handles of the installer's own routines (closed through the declared CloseHandle).
using unique_snapshot = Unique<HandleKind<kind::Snapshot, HANDLE, close_declared, Empty::kInvalid>>;
using unique_process = Unique<HandleKind<kind::Process, HANDLE, close_declared>>;
using unique_token = Unique<HandleKind<kind::Token, HANDLE, close_declared>>;
using unique_timer = Unique<HandleKind<kind::Timer, HANDLE, close_declared>>;

// Handles of the run time's own operations.
using unique_handle = Unique<HandleKind<kind::Handle, HANDLE, &::CloseHandle>>;
using unique_file = Unique<HandleKind<kind::File, HANDLE, &::CloseHandle, Empty::kInvalid>>;
using unique_find = Unique<HandleKind<kind::Find, HANDLE, &::FindClose, Empty::kInvalid>>;
using unique_hkey = Unique<HandleKind<kind::Key, HKEY, &::RegCloseKey>>;

// One reference to a COM object of `Interface` (IUnknown's Release when it goes).
template <typename Interface>
using unique_com = Unique<HandleKind<Interface, Interface*, &release_com<Interface>>>;

static_assert(!std::is_same_v<unique_process, unique_token> &&
                  !std::is_same_v<unique_process, unique_timer> &&
                  !std::is_same_v<unique_token, unique_timer>,
              "each handle kind is a type of its own");

}  // namespace platform
