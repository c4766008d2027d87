// The kit's inner state: the open windows, their control trees and the values of every
// numbered property. Everything here is guarded by kit_lock(); the UI thread paints and
// hit-tests under it, and a writer on another thread stores under it and asks the window's
// thread for the redraw.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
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

// A title-bar button of a frame in a window's client coordinates.
struct FrameButton {
  int number;
  RECT rect;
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
KitWindow* find_window(WindowId id);
KitWindow* find_window(HWND hwnd);
Node* find_node(KitWindow& w, ControlId id);

// Kit-wide options.
bool unicodeex_on();
bool multithread_compat_on();

// Asks for a repaint of the window from any thread.
void request_redraw(KitWindow& w);
// Moves, shows and retexts the hosted EDIT controls; UI thread only, kit lock not held.
void sync_edits(HWND hwnd);

// True when the node and every group box above it are visible.
bool shown(const Node& node);
// The node's rectangle in client coordinates.
RECT client_rect_of(const Node& node);
// The frame's title-bar buttons (empty when the layout has no frame or shows none).
std::vector<FrameButton> frame_buttons(const KitWindow& w);

// A GBK text (or an UnicodeEX list of codes) as UTF-16.
std::wstring to_wide(const platform::Text& text);
platform::Text from_wide(const std::wstring& text);

// Paints the whole window into `dc` (back buffer, then one copy).
void paint_window(KitWindow& w, HDC dc);
// A GDI font for the hosted EDIT, with the face fallback applied; owned by the caller.
unique_hfont create_edit_font(const Font& font);
// A window icon of size x size pixels drawn from a PNG, owned by the caller; empty when
// the PNG cannot be decoded.
unique_hicon icon_from(platform::ByteView png, int size);
// Subclasses a hosted EDIT so that it honours its node's mouse pass-through. UI thread.
void host_edit(HWND edit);
// Moves the focus from the EDIT to its window when the EDIT has it (pass-through just
// turned on). On the EDIT's own thread; elsewhere it does nothing.
void release_edit_focus(HWND edit);
// What painting a window of `layout` will need that can be made before it is painted
// (image decoding and scaling, the surface, the page panels): lists of jobs, each list to
// be run in order on a thread of its own.
std::vector<std::vector<std::function<void()>>> paint_ahead_jobs(const WindowLayout& layout);
// GDI+ start-up, once per process.
void ensure_gdiplus();

}  // namespace ui::detail
