// The kit's shared state and the small queries over it.
#include <atomic>

#include "platform/ui/kit_state.h"

namespace ui::detail {

namespace {
// On from the kit's own start, as the kit has always behaved.
std::atomic<bool> g_unicodeex{true};
std::atomic<bool> g_multithread{false};
}  // namespace

std::recursive_mutex& kit_lock() {
  static std::recursive_mutex lock;
  return lock;
}

std::map<WindowId, std::unique_ptr<KitWindow>>& windows() {
  static std::map<WindowId, std::unique_ptr<KitWindow>> all;
  return all;
}

KitWindow* find_window(WindowId id) {
  auto it = windows().find(id);
  return it == windows().end() || it->second->destroyed ? nullptr : it->second.get();
}

KitWindow* find_window(HWND hwnd) {
  for (auto& [id, w] : windows())
    if (w->hwnd == hwnd) return w.get();
  return nullptr;
}

Node* find_node(KitWindow& w, ControlId id) {
  auto it = w.nodes.find(id);
  return it == w.nodes.end() ? nullptr : it->second.get();
}

bool unicodeex_on() { return g_unicodeex.load(); }
bool multithread_compat_on() { return g_multithread.load(); }

bool shown(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->parent)
    if (!n->visible) return false;
  return true;
}

RECT client_rect_of(const Node& node) {
  int x = 0, y = 0;
  for (const Node* n = &node; n != nullptr; n = n->parent) {
    x += n->left;
    y += n->top;
  }
  return RECT{x, y, x + node.width, y + node.height};
}

std::vector<FrameButton> frame_buttons(const KitWindow& w) {
  for (auto* root : w.roots) {
    if (root->spec->kind != Kind::kWindowEx) continue;
    if (!root->spec->title_buttons) return {};
    // The close glyph's images fix the buttons' size; minimise sits to its left.
    const int width = 27, height = 22, right = root->width - 6, top = 6;
    return {FrameButton{kFrameMinimise, RECT{right - 2 * width, top, right - width, top + height}},
            FrameButton{kFrameClose, RECT{right - width, top, right, top + height}}};
  }
  return {};
}

void request_redraw(KitWindow& w) {
  if (w.hwnd == nullptr) return;
  if (GetCurrentThreadId() == w.thread) {
    InvalidateRect(w.hwnd, nullptr, FALSE);
  } else if (multithread_compat_on()) {
    // The window's own thread repaints when it takes the message.
    PostMessageW(w.hwnd, kMsgRedraw, 0, 0);
  } else {
    InvalidateRect(w.hwnd, nullptr, FALSE);
  }
}

}  // namespace ui::detail

namespace ui {

void kit_set_unicodeex_text_recognition(bool on) { detail::g_unicodeex.store(on); }

void kit_set_multithread_compat_level(int level) { detail::g_multithread.store(level != 0); }

namespace {
constexpr std::uintptr_t kKitHandleMark = 0x40000000;
std::uintptr_t kit_handle(WindowId window, ControlId control) {
  return kKitHandleMark | (static_cast<std::uintptr_t>(window & 0x3FFF) << 16) | (control & 0xFFFF);
}
}  // namespace

std::uintptr_t window_handle_of(WindowId window, ControlId control) {
  std::lock_guard lock(detail::kit_lock());
  detail::KitWindow* w = detail::find_window(window);
  if (w == nullptr) return 0;
  if (control == kWindowItself) return reinterpret_cast<std::uintptr_t>(w->hwnd);
  detail::Node* node = detail::find_node(*w, control);
  if (node == nullptr) return 0;
  if (node->edit != nullptr) return reinterpret_cast<std::uintptr_t>(node->edit);
  return kit_handle(window, control);
}

void kit_set_mouse_passthrough(std::uintptr_t handle, int on) {
  // Stored under the lock; the hosted EDIT, if it is the control, is told after it.
  const auto store = [&]() -> HWND {
    std::lock_guard lock(detail::kit_lock());
    for (auto& [id, w] : detail::windows()) {
      for (auto& [control, node] : w->nodes) {
        bool match = node->edit != nullptr ? reinterpret_cast<std::uintptr_t>(node->edit) == handle
                                           : kit_handle(id, control) == handle;
        if (match) {
          node->passthrough = on != 0;
          return node->edit;
        }
      }
    }
    return nullptr;
  };
  HWND edit = store();
  // An EDIT that has the focus already gives it up, so that its caret goes.
  if (edit != nullptr && on != 0) detail::release_edit_focus(edit);
}

}  // namespace ui
