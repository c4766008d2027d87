// The Windows functions that the installer declares itself and calls through one table of
// function pointers. Each slot is resolved by library and function name on its first call
// (LoadLibraryA + GetProcAddress) and then kept. A test can put its own function into one
// slot for the length of a scope with ScopedOverride; the real one comes back afterwards.
#pragma once

#include <windows.h>
#include <shlobj.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <atomic>

namespace declared {

// One slot of the table. Fn is the function's pointer type, calling convention included.
template <typename Fn>
class Slot {
 public:
  constexpr Slot(const char* library, const char* name) : library_(library), name_(name) {}
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;

  // Calls the function in the slot, resolving it first if needed. A function that cannot
  // be resolved is a broken installation of Windows: the process ends with code -1, as
  // the run time reports an unresolvable declared function.
  template <typename... Args>
  auto operator()(Args&&... args) const {
    return get()(static_cast<Args&&>(args)...);
  }

  // The function the slot holds now, resolved on first use.
  Fn get() const {
    Fn fn = current_.load(std::memory_order_acquire);
    if (fn == nullptr) {
      fn = resolve();
      Fn expected = nullptr;
      current_.compare_exchange_strong(expected, fn, std::memory_order_acq_rel);
      fn = current_.load(std::memory_order_acquire);
    }
    return fn;
  }

  // Replaces the function; returns the previous one (null when never resolved).
  Fn exchange(Fn fn) const { return current_.exchange(fn, std::memory_order_acq_rel); }

  const char* library() const { return library_; }
  const char* name() const { return name_; }

 private:
  Fn resolve() const {
    HMODULE module = LoadLibraryA(library_);
    FARPROC proc = module ? GetProcAddress(module, name_) : nullptr;
    if (proc == nullptr) {
      FatalAppExitA(0, name_);
      ExitProcess(static_cast<UINT>(-1));
    }
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
  }

  const char* library_;
  const char* name_;
  mutable std::atomic<Fn> current_{nullptr};
};

// Puts `replacement` into `slot` until the end of the scope, then restores what was there.
template <typename Fn>
class ScopedOverride {
 public:
  ScopedOverride(const Slot<Fn>& slot, Fn replacement) : slot_(slot), previous_(slot.get()) {
    slot_.exchange(replacement);
  }
  ~ScopedOverride() { slot_.exchange(previous_); }
  ScopedOverride(const ScopedOverride&) = delete;
  ScopedOverride& operator=(const ScopedOverride&) = delete;

  // The function that was in the slot before: a fake may forward to it.
  Fn original() const { return previous_; }

 private:
  const Slot<Fn>& slot_;
  Fn previous_;
};

// The C functions of msvcrt.dll and ntdll.dll that the installer calls, with their
// cdecl signatures spelt out (the C++ headers overload some of them).
using StrlenFn = size_t(__cdecl*)(const char*);
using StrlwrFn = char*(__cdecl*)(char*);
using StrstrFn = char*(__cdecl*)(const char*, const char*);

// The table: library, name, pointer type.
#define DECLARED_WINDOWS_FUNCTIONS(X)                                   \
  X("kernel32.dll", CreateToolhelp32Snapshot, decltype(&::CreateToolhelp32Snapshot)) \
  X("kernel32.dll", Process32First, decltype(&::Process32First))        \
  X("kernel32.dll", Process32Next, decltype(&::Process32Next))          \
  X("kernel32.dll", GetCurrentProcess, decltype(&::GetCurrentProcess))  \
  X("kernel32.dll", OpenProcess, decltype(&::OpenProcess))              \
  X("kernel32.dll", TerminateProcess, decltype(&::TerminateProcess))    \
  X("kernel32.dll", CloseHandle, decltype(&::CloseHandle))              \
  X("kernel32.dll", CreateWaitableTimerA, decltype(&::CreateWaitableTimerA)) \
  X("kernel32.dll", SetWaitableTimer, decltype(&::SetWaitableTimer))    \
  X("kernel32.dll", GetLogicalDriveStringsA, decltype(&::GetLogicalDriveStringsA)) \
  X("kernel32.dll", MultiByteToWideChar, decltype(&::MultiByteToWideChar)) \
  X("kernel32.dll", WideCharToMultiByte, decltype(&::WideCharToMultiByte)) \
  X("kernel32.dll", lstrlenW, decltype(&::lstrlenW))                    \
  X("kernel32.dll", LocalAlloc, decltype(&::LocalAlloc))                \
  X("kernel32.dll", LocalFree, decltype(&::LocalFree))                  \
  X("kernel32.dll", WaitForSingleObject, decltype(&::WaitForSingleObject)) \
  X("kernel32.dll", GetCurrentDirectoryW, decltype(&::GetCurrentDirectoryW)) \
  X("user32.dll", MsgWaitForMultipleObjects, decltype(&::MsgWaitForMultipleObjects)) \
  X("user32.dll", SendMessageW, decltype(&::SendMessageW))              \
  X("user32.dll", GetWindowRect, decltype(&::GetWindowRect))            \
  X("user32.dll", MoveWindow, decltype(&::MoveWindow))                  \
  X("advapi32.dll", OpenProcessToken, decltype(&::OpenProcessToken))    \
  X("advapi32.dll", LookupPrivilegeValueA, decltype(&::LookupPrivilegeValueA)) \
  X("advapi32.dll", AdjustTokenPrivileges, decltype(&::AdjustTokenPrivileges)) \
  X("shell32.dll", SHBrowseForFolderW, decltype(&::SHBrowseForFolderW)) \
  X("shell32.dll", SHGetPathFromIDListW, decltype(&::SHGetPathFromIDListW)) \
  X("shell32.dll", ShellExecuteExW, decltype(&::ShellExecuteExW))       \
  X("shell32.dll", ShellExecuteA, decltype(&::ShellExecuteA))           \
  X("shlwapi.dll", PathIsDirectoryW, BOOL(WINAPI*)(LPCWSTR))            \
  X("ole32.dll", CoInitialize, decltype(&::CoInitialize))               \
  X("ole32.dll", CoUninitialize, decltype(&::CoUninitialize))           \
  X("ole32.dll", CoTaskMemFree, decltype(&::CoTaskMemFree))             \
  X("msvcrt.dll", strlen, StrlenFn)                                     \
  X("ntdll.dll", _strlwr, StrlwrFn)                                     \
  X("ntdll.dll", strstr, StrstrFn)

#define DECLARED_SLOT(library, name, type) inline constinit const Slot<type> name{library, #name};
DECLARED_WINDOWS_FUNCTIONS(DECLARED_SLOT)
#undef DECLARED_SLOT

}  // namespace declared
