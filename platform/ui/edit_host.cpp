// The edit box's hosted EDIT control. The kit's own controls are windowless and its
// hit-test honours mouse pass-through; the EDIT is a real window that Windows hands the
// mouse to directly, so it is subclassed here to honour the same property: while it is
// on, the EDIT is transparent to the mouse (the click reaches whatever the kit has under
// it) and never keeps the focus, so no caret shows and no key reaches it.
#include "platform/ui/kit_state.h"

namespace ui::detail {

namespace {

WNDPROC g_edit_proc = nullptr;  // the EDIT class's own procedure

bool passes_through(HWND edit) {
  std::lock_guard lock(kit_lock());
  KitWindow* w = find_window(GetParent(edit));
  if (w == nullptr) return false;
  for (auto& [id, node] : w->nodes)
    if (node->edit == edit) return node->passthrough;
  return false;
}

LRESULT CALLBACK edit_proc(HWND edit, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCHITTEST:
      if (passes_through(edit)) return HTTRANSPARENT;
      break;
    case WM_MOUSEACTIVATE:
      if (passes_through(edit)) return MA_NOACTIVATE;
      break;
    case WM_SETFOCUS:
      // Focus that arrives anyway (a tab, a program's SetFocus) goes on to the window.
      if (passes_through(edit)) {
        SetFocus(GetParent(edit));
        return 0;
      }
      break;
    default:
      break;
  }
  return CallWindowProcW(g_edit_proc, edit, msg, wp, lp);
}

}  // namespace

void host_edit(HWND edit) {
  WNDPROC previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(edit_proc)));
  if (g_edit_proc == nullptr) g_edit_proc = previous;
}

void release_edit_focus(HWND edit) {
  if (GetFocus() == edit) SetFocus(GetParent(edit));
}

}  // namespace ui::detail
