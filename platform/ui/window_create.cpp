#include "platform/ui/window_create.h"

#include <memory>
#include <utility>

#include "platform/ui/edit_host.h"
#include "platform/ui/gdi_plus.h"
#include "platform/ui/kit.h"
#include "platform/ui/kit_state.h"
#include "platform/ui/paint_ahead.h"
#include "platform/ui/wide_text.h"
#include "platform/ui/window_proc.h"
#include "platform/ui/work_ahead.h"

namespace ui::detail {

namespace {

constexpr wchar_t kClassName[] = L"TarveloSkinWindow";

void register_class() {
  static bool done = false;
  if (done) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = window_proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);
  done = true;
}

// The window's state with one node per control, in the start state the layout gives. A
// control whose parent is not (yet) in the tree stands at the top level.
std::unique_ptr<KitWindow> make_tree(const WindowLayout& layout) {
  auto fresh = std::make_unique<KitWindow>();
  fresh->layout = &layout;
  fresh->thread = GetCurrentThreadId();
  for (const ControlSpec& spec : layout.controls) {
    auto node = std::make_unique<Node>();
    node->spec = &spec;
    node->left = spec.left;
    node->top = spec.top;
    node->width = spec.width;
    node->height = spec.height;
    node->text = spec.text ? spec.text : "";
    node->visible = spec.visible;
    node->ticked = spec.ticked;
    node->position = spec.position;
    if (spec.parent != kWindowItself) {
      if (Node* parent = find_node(*fresh, spec.parent)) {
        node->parent = parent;
        parent->children.push_back(node.get());
      }
    }
    if (node->parent == nullptr) fresh->roots.push_back(node.get());
    fresh->nodes[spec.id] = std::move(node);
  }
  return fresh;
}

KitWindow* create_window(const WindowLayout& layout, HWND owner) {
  ensure_gdiplus();
  for (auto& jobs : paint_ahead_jobs(layout)) work_ahead(std::move(jobs));
  register_class();
  KitWindow* w = nullptr;
  {
    std::lock_guard lock(kit_lock());
    if (find_window(layout.id) != nullptr) return nullptr;
    auto fresh = make_tree(layout);
    w = fresh.get();
    windows()[layout.id] = std::move(fresh);
  }
  const int x = (GetSystemMetrics(SM_CXSCREEN) - layout.width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - layout.height) / 2;
  DWORD ex = layout.in_taskbar ? WS_EX_APPWINDOW : 0;
  HWND hwnd =
      CreateWindowExW(ex, kClassName, to_wide(layout.title).c_str(),
                      WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, x, y, layout.width,
                      layout.height, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  std::lock_guard lock(kit_lock());
  if (hwnd == nullptr) {
    windows().erase(layout.id);
    return nullptr;
  }
  w->hwnd = hwnd;
  create_edits(*w);
  // The taskbar and Alt+Tab icons wait until the window has shown itself: handing them to
  // the system is no part of what the user first sees.
  PostMessageW(hwnd, kMsgSetIcons, 0, 0);
  return w;
}

}  // namespace

HWND open_window(const WindowLayout& layout, HWND owner) {
  KitWindow* w = create_window(layout, owner);
  if (w == nullptr) return nullptr;
  HWND hwnd = w->hwnd;
  sync_edits(hwnd);
  raise_event(layout.id, kWindowItself, kEventCreated);
  if (!IsWindow(hwnd)) return nullptr;
  sync_edits(hwnd);
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  return hwnd;
}

}  // namespace ui::detail
