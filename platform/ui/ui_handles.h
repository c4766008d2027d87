// Owners of the kit's own handle kinds: window icons, GDI objects and device contexts. Each
// is released once, with its owner, in the way its kind is released.
#pragma once

#include <windows.h>

#include <utility>

#include "platform/handles.h"

namespace ui::detail {

namespace kind {
struct Icon;
struct Font;
struct Brush;
struct Bitmap;
struct MemoryDc;
}  // namespace kind

using unique_hicon = platform::Unique<platform::HandleKind<kind::Icon, HICON, &::DestroyIcon>>;
using unique_hfont = platform::Unique<platform::HandleKind<kind::Font, HFONT, &::DeleteObject>>;
using unique_hbrush = platform::Unique<platform::HandleKind<kind::Brush, HBRUSH, &::DeleteObject>>;
using unique_hbitmap =
    platform::Unique<platform::HandleKind<kind::Bitmap, HBITMAP, &::DeleteObject>>;
// A memory device context (CreateCompatibleDC), deleted with DeleteDC.
using unique_hdc = platform::Unique<platform::HandleKind<kind::MemoryDc, HDC, &::DeleteDC>>;

// A window's device context from GetDC (the screen's for a null window), given back with
// ReleaseDC to the same window. Empty (get() null) when GetDC gave none.
class unique_hdc_window {
 public:
  explicit unique_hdc_window(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  ~unique_hdc_window() { reset(); }
  unique_hdc_window(const unique_hdc_window&) = delete;
  unique_hdc_window& operator=(const unique_hdc_window&) = delete;
  unique_hdc_window(unique_hdc_window&& other) noexcept
      : hwnd_(other.hwnd_), dc_(std::exchange(other.dc_, nullptr)) {}
  unique_hdc_window& operator=(unique_hdc_window&& other) noexcept {
    if (this != &other) {
      reset();
      hwnd_ = other.hwnd_;
      dc_ = std::exchange(other.dc_, nullptr);
    }
    return *this;
  }

  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  void reset() {
    if (dc_ != nullptr) ReleaseDC(hwnd_, std::exchange(dc_, nullptr));
  }
  HWND hwnd_;
  HDC dc_;
};

// The device context of one WM_PAINT: BeginPaint when made, EndPaint when it goes. Lives in
// the handler of that message only, so it neither copies nor moves.
class unique_hdc_paint {
 public:
  explicit unique_hdc_paint(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &paint_)) {}
  ~unique_hdc_paint() { EndPaint(hwnd_, &paint_); }
  unique_hdc_paint(const unique_hdc_paint&) = delete;
  unique_hdc_paint& operator=(const unique_hdc_paint&) = delete;

  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

}  // namespace ui::detail
