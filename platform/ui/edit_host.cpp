// The edit box's hosted EDIT control. The kit's own controls are windowless and its
// hit-test honours mouse pass-through; the EDIT is a real window that Windows hands the
// mouse to directly, so it is subclassed here to honour the same property: while it is
// on, the EDIT is transparent to the mouse (the click reaches whatever the kit has under
// it) and never keeps the focus, so no caret shows and no key reaches it.
#include "platform/ui/edit_host.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/edit_font.h"
#include "platform/ui/wide_text.h"

namespace ui::detail {

namespace {

constexpr int kEditInsetX = 8;  // the EDIT inside the edit box's frame image
constexpr int kEditLine = 20;   // the EDIT's height: one line, in the middle of the frame
constexpr COLORREF kEditBackground = RGB(0x10, 0x22, 0x48);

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

void host_edit(HWND edit) {
  WNDPROC previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(edit_proc)));
  if (g_edit_proc == nullptr) g_edit_proc = previous;
}

}  // namespace

void create_edits(KitWindow& w) {
  for (auto& [id, node] : w.nodes) {
    if (node->spec->kind != Kind::kEditboxEx) continue;
    if (!w.edit_font) w.edit_font = create_edit_font(node->spec->font);
    node->edit = CreateWindowExW(0, L"EDIT", to_wide(node->text).c_str(),
                                 WS_CHILD | ES_LEFT | ES_AUTOHSCROLL, 0, 0, 10, 10, w.hwnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
    host_edit(node->edit);
    SendMessageW(node->edit, WM_SETFONT, reinterpret_cast<WPARAM>(w.edit_font.get()), FALSE);
  }
  if (!w.edit_brush) w.edit_brush.reset(CreateSolidBrush(kEditBackground));
}

void sync_edits(HWND hwnd) {
  struct Step {
    HWND edit;
    RECT rect;
    bool show;
    std::optional<std::wstring> text;
  };
  std::vector<Step> steps;
  {
    std::lock_guard lock(kit_lock());
    KitWindow* w = find_window(hwnd);
    if (w == nullptr || GetCurrentThreadId() != w->thread) return;
    for (auto& [id, n] : w->nodes) {
      if (n->edit == nullptr) continue;
      Step s{n->edit, client_rect_of(*n), shown(*n), std::nullopt};
      if (std::exchange(n->edit_dirty, false)) s.text = to_wide(n->text);
      steps.push_back(std::move(s));
    }
  }
  for (auto& s : steps) {
    const int top = s.rect.top + (s.rect.bottom - s.rect.top - kEditLine) / 2;
    SetWindowPos(s.edit, nullptr, s.rect.left + kEditInsetX, top,
                 s.rect.right - s.rect.left - 2 * kEditInsetX, kEditLine,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (s.text) SetWindowTextW(s.edit, s.text->c_str());
    ShowWindow(s.edit, s.show ? SW_SHOWNA : SW_HIDE);
  }
}

HBRUSH edit_colors(const KitWindow& w, HDC dc) {
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkColor(dc, kEditBackground);
  return w.edit_brush.get();
}

void release_edit_focus(HWND edit) {
  if (GetFocus() == edit) SetFocus(GetParent(edit));
}

}  // namespace ui::detail
