// The skin UI kit, as the installer reaches it: windows loaded from layouts, numbered
// control properties, events bound to handlers, and the kit's three commands.
//
// Controls are windowless: the kit keeps them in a tree per window, hit-tests the mouse
// itself and paints everything with GDI+ into a back buffer. Property writes are accepted
// from any thread: the value is stored at once, under the kit's lock, and the redraw is
// carried out on the thread that owns the window.
//
// This header is the kit's whole face to the installer, one header for one library; each
// part is defined in the kit's file named for it: values in value.cpp, properties in
// properties.cpp, windows and their loops in message_loops.cpp, control handles and mouse
// pass-through in control_handles.cpp, raised events in events.cpp, the kit-wide options
// in kit_state.cpp.
#pragma once

#include <windows.h>

#include <cstdint>
#include <variant>

#include "platform/bytes.h"

namespace ui {

struct WindowLayout;  // platform/ui/layout.h

using WindowId = std::uint32_t;
using ControlId = std::uint32_t;
// Addresses the window itself as a unit of its own layout.
inline constexpr ControlId kWindowItself = 0;

// Common property numbers; higher numbers belong to the control's kind.
enum Property : int {
  kLeft = 0,
  kTop = 1,
  kWidth = 2,
  kHeight = 3,
  kTag = 4,
  kVisible = 5,
  kDisabled = 6,
  kCursor = 7,
  kText = 8,           // text / caption of most kinds; position of a progress bar
  kTicked = 10,        // check box
  kBarVisible = 13,    // progress bar
  kLabelVisible = 15,  // label
  kGroupVisible = 16,  // group box
  kSuperVisible = 19,  // super button
};

// Mouse-cursor codes (the first four bytes of a cursor value, little-endian).
inline constexpr std::int32_t kCursorDefault = 0;
inline constexpr std::int32_t kCursorHand = 14;

// A property value: an integer (logicals are 0 / 1), a text or a byte set.
class Value {
 public:
  Value() = default;
  Value(std::int32_t n) : v_(n) {}
  Value(bool b) : v_(static_cast<std::int32_t>(b ? 1 : 0)) {}
  Value(platform::Text t) : v_(std::move(t)) {}
  Value(const char* t) : v_(platform::Text(t)) {}
  Value(platform::ByteSet b) : v_(std::move(b)) {}

  // An integer as it stands; a text's leading number; a byte set's first four bytes.
  std::int32_t as_int() const;
  // A text as it stands; an integer in decimal; a byte set's bytes up to the first zero.
  platform::Text as_text() const;

 private:
  std::variant<std::monostate, std::int32_t, platform::Text, platform::ByteSet> v_;
};

// A cursor value for property 7: four bytes holding `code`.
platform::ByteSet cursor_value(std::int32_t code);

// Reads / writes a numbered property of a control (or of the window itself with
// kWindowItself). For the window itself, 0 to 3 come from GetWindowRect (screen
// coordinates and outer size), 5 is visible, 7 the cursor. An unknown window, control
// or number reads as an empty value and ignores writes. Writes are safe from any thread.
Value read_control_property(WindowId window, ControlId control, int number);
void write_control_property(WindowId window, ControlId control, int number, const Value& value);

// Creates the window and its controls from `layout`, raises its event 0 (created) and
// runs that handler to its end, then shows the window. False when it cannot be created.
bool load_start_window(const WindowLayout& layout);

// Dispatches messages on the calling thread until no window of the program is left.
void run_message_loop();

// Creates and shows a window from `layout`. Modal: disables the program's other windows
// and returns once it has been destroyed.
bool load_window(const WindowLayout& layout, bool modal);

// Posts the window a request to close and be destroyed (carried out by its loop).
void destroy_window(WindowId window);

// The handle by which the kit knows a control (the HWND for kWindowItself, the edit
// box's hosted EDIT window for an edit box, a kit handle otherwise); 0 when unknown.
std::uintptr_t window_handle_of(WindowId window, ControlId control = kWindowItself);

// Raises `event` of a control on the calling thread, as the control itself would (the ZIP
// unit's progress comes this way). Nothing happens once the program has begun to end.
void raise_event(WindowId window, ControlId control, int event, std::int32_t a = 0,
                 std::int32_t b = 0);

// The kit's commands.
void kit_set_unicodeex_text_recognition(bool on);
void kit_set_multithread_compat_level(int level);
void kit_set_mouse_passthrough(std::uintptr_t handle, int on);

}  // namespace ui
