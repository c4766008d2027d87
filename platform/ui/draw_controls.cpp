#include "platform/ui/draw_controls.h"

#include "platform/ui/draw_text.h"
#include "platform/ui/frame.h"
#include "platform/ui/surface.h"

namespace ui::detail {

namespace G = Gdiplus;

namespace {

// One control as the paint finds it.
struct Drawn {
  const KitWindow& window;
  const Node& node;
  const ControlSpec& spec;
  RECT rect;     // client coordinates
  G::RectF box;  // the same place
  bool hover, pressed;
};

using DrawKind = void (*)(Painter&, const Drawn&);

void draw_frame(Painter& p, const Drawn& d) {
  // A frame without a title (the notice) shows its icon large, beside its own heading.
  // The surface under it is in the back buffer already (paint_window).
  const bool titled = !d.node.text.empty();
  int text_left = 12;
  if (!d.spec.icon.empty()) {
    draw_fixed(p, d.spec.icon, rect_f(frame_icon_box(titled)));
    text_left = 36;
  }
  draw_text(p.g, d.node.text, d.spec.font, d.spec.color,
            G::RectF(static_cast<G::REAL>(text_left), 0, static_cast<G::REAL>(d.node.width - 140),
                     kTitleBandHeight),
            G::StringAlignmentNear);
  for (const auto& b : frame_buttons(d.window)) {
    G::RectF box = rect_f(b.rect);
    bool hover = d.window.frame_hover == b.number, pressed = d.window.frame_pressed == b.number;
    if (b.number == kFrameClose && d.spec.images.size() >= 3) {
      draw_fixed(p, d.spec.images[pressed ? 2 : hover ? 1 : 0], box);
      continue;
    }
    if (hover || pressed) {
      G::SolidBrush back(G::Color(pressed ? 110 : 60, 255, 255, 255));
      p.g.FillRectangle(&back, box);
    }
    G::Pen pen(G::Color(230, 255, 255, 255), 1.6f);
    G::REAL cx = box.X + box.Width / 2, cy = box.Y + box.Height / 2 + 4;
    p.g.DrawLine(&pen, cx - 5, cy, cx + 5, cy);
  }
}

// A picture, and the frame image of an edit box (whose EDIT draws the text).
void draw_single_image(Painter& p, const Drawn& d) {
  if (!d.spec.images.empty()) draw_fixed(p, d.spec.images[0], d.box);
}

void draw_group_box(Painter& p, const Drawn& d) {
  if (!d.spec.images.empty()) {
    draw_fixed(p, d.spec.images[0], d.box);
  } else if (d.node.parent == nullptr) {
    // A page.
    if (const PreparedImage* glass = panel(d.node.width, d.node.height))
      draw_copy(p, *glass, d.rect.left, d.rect.top);
  }
}

void draw_super_button(Painter& p, const Drawn& d) {
  if (d.spec.images.size() >= 2)
    draw_fixed(p, d.spec.images[d.hover || d.pressed ? 1 : 0], d.box);
  else if (!d.spec.images.empty())
    draw_fixed(p, d.spec.images[0], d.box);
  G::RectF text = d.box;
  if (d.pressed) text.Offset(0, 1);
  draw_text(p.g, d.node.text, d.spec.font, d.spec.color, text, G::StringAlignmentCenter);
}

void draw_button(Painter& p, const Drawn& d) {
  const G::RectF& box = d.box;
  G::GraphicsPath path;
  rounded(path, G::RectF(box.X + 0.5f, box.Y + 0.5f, box.Width - 2, box.Height - 2), 5);
  G::SolidBrush fill(d.pressed ? G::Color(255, 0x1A, 0x5C, 0xB8)
                     : d.hover ? G::Color(255, 0x2A, 0x74, 0xD8)
                               : G::Color(255, 0x1C, 0x3F, 0x7A));
  p.g.FillPath(&fill, &path);
  G::Pen edge(G::Color(200, 0x4F, 0xC3, 0xFF), 1);
  p.g.DrawPath(&edge, &path);
  draw_text(p.g, d.node.text, d.spec.font, d.spec.color, box, G::StringAlignmentCenter);
}

void draw_check_box(Painter& p, const Drawn& d) {
  const G::RectF& box = d.box;
  const int check = kCheckMarkSize;
  G::RectF mark(box.X, box.Y + (box.Height - check) / 2, check, check);
  if (d.spec.images.size() >= 2) draw_fixed(p, d.spec.images[d.node.ticked ? 1 : 0], mark);
  G::RectF text(box.X + check, box.Y, box.Width - check, box.Height);
  draw_text(p.g, d.node.text, d.spec.font, d.spec.color, text, G::StringAlignmentNear);
}

void draw_label(Painter& p, const Drawn& d) {
  const ControlSpec& s = d.spec;
  COLORREF c = s.link && d.pressed ? s.pressed_color : s.link && d.hover ? s.hover_color : s.color;
  draw_text(p.g, d.node.text, s.font, c, d.box,
            s.centered ? G::StringAlignmentCenter : G::StringAlignmentNear);
}

void draw_progress_bar(Painter& p, const Drawn& d) {
  const G::RectF& box = d.box;
  int maximum = d.spec.maximum > 0 ? d.spec.maximum : 100;
  G::REAL filled =
      box.Width * static_cast<G::REAL>(d.node.position) / static_cast<G::REAL>(maximum);
  if (filled > 0 && !d.spec.images.empty())
    draw_image(p.g, d.spec.images[0], G::RectF(box.X, box.Y, filled, box.Height));
}

DrawKind drawer_for(Kind kind) {
  switch (kind) {
    case Kind::kWindowEx:
      return draw_frame;
    case Kind::kPictureEx:
    case Kind::kEditboxEx:
      return draw_single_image;
    case Kind::kMinutesboxEx:
      return draw_group_box;
    case Kind::kSuperbuttonEx:
      return draw_super_button;
    case Kind::kButtonEx:
      return draw_button;
    case Kind::kChoiceboxEx:
      return draw_check_box;
    case Kind::kLabelEx:
      return draw_label;
    case Kind::kProgressbarEx:
      return draw_progress_bar;
    case Kind::kUnit:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

void draw_node(Painter& p, const KitWindow& w, const Node& node) {
  if (!node.visible) return;
  const RECT r = client_rect_of(node);
  const Drawn drawn{w, node, *node.spec, r, rect_f(r), w.hover == &node, w.pressed == &node};
  if (const DrawKind draw = drawer_for(node.spec->kind)) draw(p, drawn);
  if (node.children.empty()) return;
  // A group box clips what it holds.
  G::Region saved;
  p.g.GetClip(&saved);
  p.g.IntersectClip(drawn.box);
  const RECT outer = p.clip;
  IntersectRect(&p.clip, &outer, &r);
  for (const Node* child : node.children) draw_node(p, w, *child);
  p.clip = outer;
  p.g.SetClip(&saved);
}

}  // namespace ui::detail
