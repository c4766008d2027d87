// The kit's windows: creation from a layout, the window procedure (mouse, cursor, paint,
// closing), events raised to the layout's handlers, and the message loops.
#include <windowsx.h>

#include <optional>
#include <utility>

#include "platform/app.h"
#include "platform/ui/image_cache.h"
#include "platform/ui/kit.h"
#include "platform/ui/kit_state.h"

namespace ui {

using detail::KitWindow;
using detail::Node;

namespace {

constexpr wchar_t kClassName[] = L"TarveloSkinWindow";
constexpr int kTitleBand = 36;  // the frame's title area, which drags the window
constexpr int kEditInsetX = 8;  // the EDIT inside the edit box's frame image
constexpr COLORREF kEditBackground = RGB(0x10, 0x22, 0x48);

LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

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

// Hit-testing: the topmost control under the point that takes mouse input. Children are
// drawn over their parents, and later siblings over earlier ones.
bool takes_mouse(const KitWindow& w, const Node& n) {
  switch (n.spec->kind) {
    case Kind::kWindowEx:
    case Kind::kUnit:
    case Kind::kEditboxEx:
      return false;
    case Kind::kLabelEx:
      // A plain label is decoration; a link or a label with bound events takes the mouse.
      if (n.spec->link) return true;
      for (const Binding& b : w.layout->bindings)
        if (b.control == n.spec->id) return true;
      return false;
    default:
      return true;
  }
}

Node* hit_in(const KitWindow& w, const std::vector<Node*>& list, POINT p) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    Node* n = *it;
    if (!n->visible) continue;
    RECT r = detail::client_rect_of(*n);
    if (n->spec->kind == Kind::kMinutesboxEx && !PtInRect(&r, p)) continue;  // clips children
    if (Node* child = hit_in(w, n->children, p)) return child;
    if (PtInRect(&r, p) && !n->passthrough && !n->disabled && takes_mouse(w, *n)) return n;
  }
  return nullptr;
}

int frame_button_at(const KitWindow& w, POINT p) {
  for (const auto& b : detail::frame_buttons(w))
    if (PtInRect(&b.rect, p)) return b.number;
  return 0;
}

int enter_event(Kind kind) { return kind == Kind::kLabelEx ? kEventLabelEnter : kEventButtonEnter; }
int leave_event(Kind kind) { return kind == Kind::kLabelEx ? kEventLabelLeave : kEventButtonLeave; }
int click_event(Kind kind) { return kind == Kind::kLabelEx ? kEventLabelClick : kEventClick; }

void create_edits(KitWindow& w) {
  for (auto& [id, node] : w.nodes) {
    if (node->spec->kind != Kind::kEditboxEx) continue;
    if (!w.edit_font) w.edit_font = detail::create_edit_font(node->spec->font);
    node->edit = CreateWindowExW(0, L"EDIT", detail::to_wide(node->text).c_str(),
                                 WS_CHILD | ES_LEFT | ES_AUTOHSCROLL, 0, 0, 10, 10, w.hwnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
    detail::host_edit(node->edit);
    SendMessageW(node->edit, WM_SETFONT, reinterpret_cast<WPARAM>(w.edit_font.get()), FALSE);
  }
  if (!w.edit_brush) w.edit_brush.reset(CreateSolidBrush(kEditBackground));
}

KitWindow* create_window(const WindowLayout& layout, HWND owner) {
  detail::ensure_gdiplus();
  for (auto& jobs : detail::paint_ahead_jobs(layout)) detail::work_ahead(std::move(jobs));
  register_class();
  KitWindow* w = nullptr;
  {
    std::lock_guard lock(detail::kit_lock());
    if (detail::find_window(layout.id) != nullptr) return nullptr;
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
        if (Node* parent = detail::find_node(*fresh, spec.parent)) {
          node->parent = parent;
          parent->children.push_back(node.get());
        }
      }
      if (node->parent == nullptr) fresh->roots.push_back(node.get());
      fresh->nodes[spec.id] = std::move(node);
    }
    w = fresh.get();
    detail::windows()[layout.id] = std::move(fresh);
  }
  const int x = (GetSystemMetrics(SM_CXSCREEN) - layout.width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - layout.height) / 2;
  DWORD ex = layout.in_taskbar ? WS_EX_APPWINDOW : 0;
  HWND hwnd =
      CreateWindowExW(ex, kClassName, detail::to_wide(layout.title).c_str(),
                      WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, x, y, layout.width,
                      layout.height, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  std::lock_guard lock(detail::kit_lock());
  if (hwnd == nullptr) {
    detail::windows().erase(layout.id);
    return nullptr;
  }
  w->hwnd = hwnd;
  create_edits(*w);
  // The taskbar and Alt+Tab icons wait until the window has shown itself: handing them to
  // the system is no part of what the user first sees.
  PostMessageW(hwnd, detail::kMsgSetIcons, 0, 0);
  return w;
}

void set_icons(KitWindow& w) {
  platform::ByteView png;
  {
    std::lock_guard lock(detail::kit_lock());
    for (auto* root : w.roots)
      if (root->spec->kind == Kind::kWindowEx && !root->spec->icon.empty()) png = root->spec->icon;
  }
  if (png.empty() || w.big_icon) return;
  // The window keeps both icons and destroys them with itself.
  w.big_icon = detail::icon_from(png, 32);
  w.small_icon = detail::icon_from(png, 16);
  SendMessageW(w.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(w.big_icon.get()));
  SendMessageW(w.hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(w.small_icon.get()));
}

// Creates, raises "created", shows. Returns the window's id or 0.
HWND open_window(const WindowLayout& layout, HWND owner) {
  KitWindow* w = create_window(layout, owner);
  if (w == nullptr) return nullptr;
  HWND hwnd = w->hwnd;
  detail::sync_edits(hwnd);
  raise_event(layout.id, kWindowItself, kEventCreated);
  if (!IsWindow(hwnd)) return nullptr;
  detail::sync_edits(hwnd);
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  return hwnd;
}

void set_hover(KitWindow& w, Node* now) {
  if (w.hover == now) return;
  Node* before = w.hover;
  w.hover = now;
  WindowId id = w.layout->id;
  InvalidateRect(w.hwnd, nullptr, FALSE);
  // Handlers run without the lock; the nodes live as long as the window.
  if (before) raise_event(id, before->spec->id, leave_event(before->spec->kind));
  if (now) raise_event(id, now->spec->id, enter_event(now->spec->kind));
}

void on_mouse_move(KitWindow& w, POINT p) {
  if (!w.tracking) {
    TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, w.hwnd, 0};
    w.tracking = TrackMouseEvent(&t) != FALSE;
  }
  int frame = frame_button_at(w, p);
  if (frame != w.frame_hover) {
    w.frame_hover = frame;
    InvalidateRect(w.hwnd, nullptr, FALSE);
  }
  Node* hit;
  {
    std::lock_guard lock(detail::kit_lock());
    hit = frame ? nullptr : hit_in(w, w.roots, p);
  }
  set_hover(w, hit);
}

ControlId frame_id(const KitWindow& w) {
  for (auto* root : w.roots)
    if (root->spec->kind == Kind::kWindowEx) return root->spec->id;
  return kWindowItself;
}

bool frame_present(const KitWindow& w) { return frame_id(w) != kWindowItself; }

void on_button_down(KitWindow& w, POINT p) {
  SetCapture(w.hwnd);
  if (int frame = frame_button_at(w, p)) {
    w.frame_pressed = frame;
    InvalidateRect(w.hwnd, nullptr, FALSE);
    UpdateWindow(w.hwnd);
    // The press is reported before the button acts; the handler may end the program.
    raise_event(w.layout->id, frame_id(w), kEventFrameButton, frame);
    return;
  }
  std::lock_guard lock(detail::kit_lock());
  w.pressed = hit_in(w, w.roots, p);
  InvalidateRect(w.hwnd, nullptr, FALSE);
}

void on_button_up(KitWindow& w, POINT p) {
  // Taken before ReleaseCapture, whose WM_CAPTURECHANGED forgets the press.
  const int frame = std::exchange(w.frame_pressed, 0);
  Node* pressed = std::exchange(w.pressed, nullptr);
  ReleaseCapture();
  HWND hwnd = w.hwnd;
  if (frame != 0) {
    InvalidateRect(hwnd, nullptr, FALSE);
    if (frame_button_at(w, p) != frame) return;
    if (frame == kFrameMinimise) ShowWindow(hwnd, SW_MINIMIZE);
    if (frame == kFrameClose) PostMessageW(hwnd, WM_CLOSE, 0, 0);
    return;
  }
  InvalidateRect(hwnd, nullptr, FALSE);
  Node* hit;
  {
    std::lock_guard lock(detail::kit_lock());
    hit = hit_in(w, w.roots, p);
    if (pressed == nullptr || hit != pressed) return;
    if (pressed->spec->kind == Kind::kChoiceboxEx) pressed->ticked = !pressed->ticked;
  }
  raise_event(w.layout->id, pressed->spec->id, click_event(pressed->spec->kind));
}

void enable_others(HWND except, bool enable) {
  std::vector<HWND> list;
  {
    std::lock_guard lock(detail::kit_lock());
    for (auto& [id, w] : detail::windows())
      if (w->hwnd != except && !w->destroyed) list.push_back(w->hwnd);
  }
  for (HWND h : list) EnableWindow(h, enable);
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  KitWindow* w;
  {
    std::lock_guard lock(detail::kit_lock());
    w = detail::find_window(hwnd);
  }
  if (w == nullptr) return DefWindowProcW(hwnd, msg, wp, lp);
  POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      {
        std::lock_guard lock(detail::kit_lock());
        detail::paint_window(*w, dc);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case detail::kMsgRedraw:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case detail::kMsgSyncEdit:
      detail::sync_edits(hwnd);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case detail::kMsgSetIcons:
      set_icons(*w);
      return 0;
    case detail::kMsgClose:
      DestroyWindow(hwnd);
      return 0;
    case WM_NCHITTEST: {
      LRESULT hit = DefWindowProcW(hwnd, msg, wp, lp);
      if (hit != HTCLIENT || !frame_present(*w)) return hit;
      POINT c = p;
      ScreenToClient(hwnd, &c);
      if (c.y >= kTitleBand || frame_button_at(*w, c)) return hit;
      std::lock_guard lock(detail::kit_lock());
      return hit_in(*w, w->roots, c) ? hit : HTCAPTION;
    }
    case WM_SETCURSOR: {
      std::int32_t code;
      {
        std::lock_guard lock(detail::kit_lock());
        code = w->cursor;
        if (code == kCursorDefault && w->hover) code = w->hover->cursor;
      }
      if (code == kCursorHand) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
      }
      return DefWindowProcW(hwnd, msg, wp, lp);
    }
    case WM_MOUSEMOVE:
      on_mouse_move(*w, p);
      return 0;
    case WM_MOUSELEAVE:
      w->tracking = false;
      w->frame_hover = 0;
      set_hover(*w, nullptr);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
      on_button_down(*w, p);
      return 0;
    case WM_LBUTTONUP:
      on_button_up(*w, p);
      return 0;
    case WM_CAPTURECHANGED:
      w->frame_pressed = 0;
      w->pressed = nullptr;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_CTLCOLOREDIT: {
      HDC dc = reinterpret_cast<HDC>(wp);
      SetTextColor(dc, RGB(255, 255, 255));
      SetBkColor(dc, kEditBackground);
      return reinterpret_cast<LRESULT>(w->edit_brush.get());
    }
    case WM_COMMAND:
      if (HIWORD(wp) == EN_CHANGE)
        raise_event(w->layout->id, static_cast<ControlId>(LOWORD(wp)), kEventClick);
      return 0;
    case WM_DESTROY: {
      // A modal window gives the others back before it goes, so that activation returns.
      if (!w->layout->in_taskbar) enable_others(hwnd, true);
      raise_event(w->layout->id, kWindowItself, kEventDestroying);
      return 0;
    }
    case WM_NCDESTROY: {
      bool last = true;
      {
        std::lock_guard lock(detail::kit_lock());
        w->destroyed = true;
        WindowId id = w->layout->id;
        detail::windows().erase(id);
        last = detail::windows().empty();
      }
      if (last) PostQuitMessage(0);
      return DefWindowProcW(hwnd, msg, wp, lp);
    }
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

}  // namespace

namespace detail {

void sync_edits(HWND hwnd) {
  struct Step {
    HWND edit;
    RECT rect;
    bool show;
    std::optional<std::wstring> text;
  };
  std::vector<Step> steps;
  {
    std::lock_guard lock(kit_lock());
    KitWindow* w = find_window(hwnd);
    if (w == nullptr || GetCurrentThreadId() != w->thread) return;
    for (auto& [id, n] : w->nodes) {
      if (n->edit == nullptr) continue;
      Step s{n->edit, client_rect_of(*n), shown(*n), std::nullopt};
      if (std::exchange(n->edit_dirty, false)) s.text = to_wide(n->text);
      steps.push_back(std::move(s));
    }
  }
  for (auto& s : steps) {
    // The text sits in the middle of the frame image, one line high.
    int line = 20;
    int top = s.rect.top + (s.rect.bottom - s.rect.top - line) / 2;
    SetWindowPos(s.edit, nullptr, s.rect.left + kEditInsetX, top,
                 s.rect.right - s.rect.left - 2 * kEditInsetX, line, SWP_NOZORDER | SWP_NOACTIVATE);
    if (s.text) SetWindowTextW(s.edit, s.text->c_str());
    ShowWindow(s.edit, s.show ? SW_SHOWNA : SW_HIDE);
  }
}

}  // namespace detail

void raise_event(WindowId window, ControlId control, int event, std::int32_t a, std::int32_t b) {
  if (platform::is_ending()) return;
  std::optional<Handler> handler;
  {
    std::lock_guard lock(detail::kit_lock());
    KitWindow* w = detail::find_window(window);
    if (w == nullptr) return;
    handler = binding_for(*w->layout, control, event);
  }
  if (handler && !platform::is_ending()) call(*handler, a, b);
}

bool load_start_window(const WindowLayout& layout) {
  return open_window(layout, nullptr) != nullptr;
}

void run_message_loop() {
  {
    std::lock_guard lock(detail::kit_lock());
    if (detail::windows().empty()) {
      platform::run_exit_routine_once();
      return;
    }
  }
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  detail::wait_for_work_ahead();
  platform::run_exit_routine_once();
}

bool load_window(const WindowLayout& layout, bool modal) {
  HWND owner = nullptr;
  if (modal) {
    std::lock_guard lock(detail::kit_lock());
    for (auto& [id, w] : detail::windows())
      if (!w->destroyed && IsWindowVisible(w->hwnd)) owner = w->hwnd;
  }
  // The window's "created" handler runs before it is shown, with the others still enabled.
  HWND hwnd = open_window(layout, modal ? owner : nullptr);
  if (hwnd == nullptr) return false;
  if (!modal) return true;
  enable_others(hwnd, false);
  MSG msg;
  while (IsWindow(hwnd)) {
    int r = GetMessageW(&msg, nullptr, 0, 0);
    if (r <= 0) {
      if (r == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // for the outer loop
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  enable_others(hwnd, true);
  if (owner && IsWindow(owner)) SetForegroundWindow(owner);
  return true;
}

void destroy_window(WindowId window) {
  std::lock_guard lock(detail::kit_lock());
  if (KitWindow* w = detail::find_window(window)) PostMessageW(w->hwnd, detail::kMsgClose, 0, 0);
}

}  // namespace ui
