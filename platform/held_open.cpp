#include "platform/held_open.h"

namespace platform {

namespace {

// The window procedure each held window had before, kept on the window itself.
constexpr wchar_t kPreviousProc[] = L"TarveloHeldOpenPrevious";

bool is_close_request(UINT msg, WPARAM wp) {
  return msg == WM_CLOSE || (msg == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_CLOSE);
}

LRESULT CALLBACK held_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  const auto previous = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kPreviousProc));
  if (is_close_request(msg, wp)) return 0;
  if (previous == nullptr) return DefWindowProcW(hwnd, msg, wp, lp);
  return CallWindowProcW(previous, hwnd, msg, wp, lp);
}

BOOL CALLBACK collect(HWND hwnd, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
  return TRUE;
}

}  // namespace

WindowsHeldOpen::WindowsHeldOpen() {
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&windows));
  for (HWND hwnd : windows) {
    const LONG_PTR previous = GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
    // Held already, by a scope further out: that one lets go of it.
    if (previous == 0 || previous == reinterpret_cast<LONG_PTR>(&held_proc)) continue;
    if (!SetPropW(hwnd, kPreviousProc, reinterpret_cast<HANDLE>(previous))) continue;
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&held_proc));
    held_.push_back(hwnd);
  }
}

WindowsHeldOpen::~WindowsHeldOpen() {
  for (HWND hwnd : held_) {
    // Put back only where nobody has put a procedure of their own over ours meanwhile:
    // theirs still hands its messages on to ours, which needs the previous one kept.
    if (!IsWindow(hwnd) ||
        GetWindowLongPtrW(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&held_proc))
      continue;
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(GetPropW(hwnd, kPreviousProc)));
    RemovePropW(hwnd, kPreviousProc);
  }
}

}  // namespace platform
