// A window layout as data: the window's own settings, its controls with kind, parent,
// place, texts, font, colours, images and start state, and the bindings of events to
// handlers. The installer describes its two windows with these; the kit builds them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <variant>
#include <vector>

#include "platform/bytes.h"
#include "platform/ui/kit.h"

namespace ui {

enum class Kind {
  kWindowEx,       // skin frame: surface, title, icon, title-bar buttons
  kButtonEx,       // push button drawn without images
  kLabelEx,        // text, optionally link-styled
  kPictureEx,      // one image drawn into the box
  kSuperbuttonEx,  // push button from state images
  kChoiceboxEx,    // check box
  kProgressbarEx,  // bar from 0 to a maximum
  kEditboxEx,      // hosts a real EDIT control
  kMinutesboxEx,   // group box: hides what it holds when hidden
  kUnit,           // a non-visual unit (raises events, draws nothing)
};

// A font by face name (GBK) and size in pixels. A face that the machine lacks falls back
// to the system's UI font.
struct Font {
  const char* face = nullptr;
  int size = 12;
  bool underline = false;
};

// Handlers take no value, one value (a title-bar button number, a percentage) or the two
// values of a mouse event.
using Handler0 = void (*)();
using Handler1 = void (*)(std::int32_t);
using Handler2 = void (*)(std::int32_t, std::int32_t);
using Handler = std::variant<Handler0, Handler1, Handler2>;

// Event numbers by kind, as the kit raises them.
inline constexpr int kEventCreated = 0;      // the window itself: created
inline constexpr int kEventDestroying = 2;   // the window itself: about to be destroyed
inline constexpr int kEventFrameButton = 0;  // skin frame: a title-bar button went down
inline constexpr int kEventClick = 0;        // buttons, check boxes; edit box: changed
inline constexpr int kEventLabelEnter = 2;   // label
inline constexpr int kEventLabelLeave = 3;
inline constexpr int kEventLabelClick = 5;
inline constexpr int kEventButtonEnter = 4;  // super button
inline constexpr int kEventButtonLeave = 5;

// Title-bar buttons of a skin frame, numbered from 1 in this order.
inline constexpr int kFrameMinimise = 1;
inline constexpr int kFrameClose = 2;

struct Binding {
  ControlId control;  // kWindowItself for the window's own events
  int event;
  Handler handler;
};

struct ControlSpec {
  ControlId id = 0;
  Kind kind = Kind::kLabelEx;
  ControlId parent = kWindowItself;  // the window's client area, or a group box / frame
  int left = 0, top = 0, width = 0, height = 0;
  const char* text = "";  // caption, title, edit text, status text (GBK)
  Font font;
  COLORREF color = RGB(255, 255, 255);
  COLORREF hover_color = RGB(255, 255, 255);    // link-styled label: under the mouse
  COLORREF pressed_color = RGB(255, 255, 255);  // link-styled label: button held
  bool link = false;
  bool centered = false;  // label: text centred in its box (else from the left)
  // State images, by kind: super button normal, hover (pressed = hover); check box
  // unticked, ticked; frame close glyph normal, hover, pressed, disabled; picture, edit
  // frame, bar fill and group-box image one each.
  std::vector<platform::ByteView> images;
  platform::ByteView icon;    // frame: the window icon
  bool title_buttons = true;  // frame: show minimise and close
  bool visible = true;
  bool ticked = false;
  int position = 0;  // progress bar
  int maximum = 100;
};

struct WindowLayout {
  WindowId id = 0;
  const char* title = "";
  int width = 0, height = 0;
  bool in_taskbar = true;             // the start window; a modal window stays owned
  std::vector<ControlSpec> controls;  // parents before their children; drawn in order
  std::vector<Binding> bindings;
};

}  // namespace ui
