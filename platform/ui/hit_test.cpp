#include "platform/ui/hit_test.h"

#include <vector>

#include "platform/ui/events.h"

namespace ui::detail {

namespace {

bool takes_mouse(const KitWindow& w, const Node& n) {
  switch (n.spec->kind) {
    case Kind::kWindowEx:
    case Kind::kUnit:
    case Kind::kEditboxEx:
      return false;
    case Kind::kLabelEx:
      return n.spec->link || has_bindings(*w.layout, n.spec->id);
    default:
      return true;
  }
}

Node* hit_in(const KitWindow& w, const std::vector<Node*>& list, POINT p) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    Node* n = *it;
    if (!n->visible) continue;
    RECT r = client_rect_of(*n);
    if (n->spec->kind == Kind::kMinutesboxEx && !PtInRect(&r, p)) continue;  // clips children
    if (Node* child = hit_in(w, n->children, p)) return child;
    if (PtInRect(&r, p) && !n->passthrough && !n->disabled && takes_mouse(w, *n)) return n;
  }
  return nullptr;
}

}  // namespace

Node* control_at(const KitWindow& w, POINT p) { return hit_in(w, w.roots, p); }

}  // namespace ui::detail
