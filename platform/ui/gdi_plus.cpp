#include "platform/ui/gdi_plus.h"

namespace ui::detail {

void ensure_gdiplus() {
  static ULONG_PTR token = 0;
  if (token != 0) return;
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
}

}  // namespace ui::detail
