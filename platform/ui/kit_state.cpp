// The kit's shared state, the small queries over it and the kit-wide options.
#include "platform/ui/kit_state.h"

#include <atomic>

#include "platform/ui/kit.h"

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

}  // namespace ui
