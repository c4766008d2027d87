#include "platform/ui/events.h"

#include <optional>
#include <variant>

#include "platform/app.h"
#include "platform/ui/kit.h"
#include "platform/ui/kit_state.h"

namespace ui {

namespace detail {

namespace {

std::optional<Handler> binding_for(const WindowLayout& layout, ControlId control, int event) {
  for (const Binding& b : layout.bindings)
    if (b.control == control && b.event == event) return b.handler;
  return std::nullopt;
}

void call(const Handler& handler, std::int32_t a, std::int32_t b) {
  if (auto h0 = std::get_if<Handler0>(&handler))
    (*h0)();
  else if (auto h1 = std::get_if<Handler1>(&handler))
    (*h1)(a);
  else if (auto h2 = std::get_if<Handler2>(&handler))
    (*h2)(a, b);
}

}  // namespace

int enter_event(Kind kind) { return kind == Kind::kLabelEx ? kEventLabelEnter : kEventButtonEnter; }
int leave_event(Kind kind) { return kind == Kind::kLabelEx ? kEventLabelLeave : kEventButtonLeave; }
int click_event(Kind kind) { return kind == Kind::kLabelEx ? kEventLabelClick : kEventClick; }

bool has_bindings(const WindowLayout& layout, ControlId control) {
  for (const Binding& b : layout.bindings)
    if (b.control == control) return true;
  return false;
}

}  // namespace detail

void raise_event(WindowId window, ControlId control, int event, std::int32_t a, std::int32_t b) {
  if (platform::is_ending()) return;
  std::optional<Handler> handler;
  {
    std::lock_guard lock(detail::kit_lock());
    detail::KitWindow* w = detail::find_window(window);
    if (w == nullptr) return;
    handler = detail::binding_for(*w->layout, control, event);
  }
  // Without the lock: a handler may write properties, open windows or end the program.
  if (handler && !platform::is_ending()) detail::call(*handler, a, b);
}

}  // namespace ui
