// The kit's inner state: the open windows, their control trees and the values of every
// numbered property. Everything here is guarded by kit_lock(); the UI thread paints and
// hit-tests under it, and a writer on another thread stores under it and asks the window's
// thread for the redraw. What each part of the kit does with it is declared in the header
// named for that part.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/ui/layout.h"
#include "platform/ui/ui_handles.h"

namespace ui::detail {

// Messages the kit posts to its own windows.
inline constexpr UINT kMsgRedraw = WM_APP + 1;    // repaint (a property changed)
inline constexpr UINT kMsgSyncEdit = WM_APP + 2;  // move / show / retext the hosted EDITs
inline constexpr UINT kMsgClose = WM_APP + 3;     // destroy_window
inline constexpr UINT kMsgSetIcons = WM_APP + 4;  // the window's icons, once it is shown

struct Node {
  const ControlSpec* spec = nullptr;
  int left = 0, top = 0, width = 0, height = 0;
  platform::Text text;
  platform::Text tag;
  bool visible = true;
  bool disabled = false;
  bool ticked = false;
  bool passthrough = false;
  int position = 0;
  std::int32_t cursor = 0;
  Node* parent = nullptr;
  std::vector<Node*> children;
  HWND edit = nullptr;      // edit box: the hosted EDIT control
  bool edit_dirty = false;  // its text or place must be brought up to date
};

struct KitWindow {
  const WindowLayout* layout = nullptr;
  HWND hwnd = nullptr;
  DWORD thread = 0;
  std::map<ControlId, std::unique_ptr<Node>> nodes;
  std::vector<Node*> roots;  // in layout order
  std::int32_t cursor = 0;
  Node* hover = nullptr;
  Node* pressed = nullptr;
  int frame_hover = 0;    // title-bar button under the mouse (0: none)
  int frame_pressed = 0;  // title-bar button held down
  bool tracking = false;  // TrackMouseEvent asked for WM_MOUSELEAVE
  bool destroyed = false;
  // Made for this window and released with it.
  unique_hfont edit_font;
  unique_hbrush edit_brush;
  unique_hicon big_icon, small_icon;
};

std::recursive_mutex& kit_lock();
// Open windows by id (one instance per id at a time).
std::map<WindowId, std::unique_ptr<KitWindow>>& windows();
// The open window with that id or handle; null when there is none. A window on its way out
// (destroyed) is not found by its id.
KitWindow* find_window(WindowId id);
KitWindow* find_window(HWND hwnd);
// The window's control with that id; null when it has none.
Node* find_node(KitWindow& w, ControlId id);

// Kit-wide options (the kit's commands set them; any thread).
bool unicodeex_on();
bool multithread_compat_on();

// Asks for a repaint of the window from any thread.
void request_redraw(KitWindow& w);

// True when the node and every group box above it are visible.
bool shown(const Node& node);
// The node's rectangle in client coordinates.
RECT client_rect_of(const Node& node);

}  // namespace ui::detail
