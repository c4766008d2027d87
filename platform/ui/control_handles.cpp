// The handles by which the installer knows the kit's controls, and mouse pass-through,
// which the installer sets by such a handle. A windowless control's handle is made from
// its window's and its own id, so that it stays the same for as long as the window lives.
#include "platform/ui/edit_host.h"
#include "platform/ui/kit.h"
#include "platform/ui/kit_state.h"

namespace ui {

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
