/*
 * Moves a content node inside a viewport by drag, wheel, inertia or a set position. Offsets are
 * worked out in the viewport's local frame and applied by MoveContent; Clamp then pulls the
 * content back to the edges, and ReportIfMoved tells listeners. Update measures the speed during a
 * drag and spends it as a glide after release. LayoutPosition clamps again, because sizes can
 * change without any scrolling.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "ui/Node.h"
#include "ui/PointerEvent.h"

namespace ui {

ScrollView::ScrollView() { WantHooks(kUpdate | kLayoutPosition); }

Node* ScrollView::Content() const { return content.Get(); }

// Without a viewport of its own, the view's node serves as one.
Node* ScrollView::Viewport() const {
  Node* v = viewport.Get();
  return v ? v : &GetNode();
}

unsigned ScrollView::PointerKinds() const { return pointer::kDrag | pointer::kScroll; }

// Bounds in the viewport's local frame can be compared directly with its LocalRect, whatever scale
// either node has.
Rect ScrollView::ContentBounds(const Node& c, const Node& view) const {
  const Affine toView = view.WorldMatrix().Inverse() * c.WorldMatrix();
  return toView.MapRect(c.LocalRect());
}

void ScrollView::MoveContent(Node& c, const Node& view, Vec2 delta) {
  if (delta == Vec2{}) return;
  // From the viewport's frame through the screen into the frame the content is laid out in.
  const Vec2 world = view.WorldMatrix().ApplyVector(delta);
  Vec2 local = world;
  if (const Node* p = c.Parent()) local = p->WorldMatrix().Inverse().ApplyVector(world);
  c.SetAnchoredPosition(c.AnchoredPosition() + local);
}

// x runs from 0 at the left to 1 at the right, y from 1 at the top to 0 at the bottom. Content 300
// high in a viewport of 100, shifted up by 50, gives 1 - 50 / 200 = 0.75. An axis that fits
// reports its start, 0 or 1.
Vec2 ScrollView::NormalizedPosition() const {
  const Node* c = Content();
  if (!c) return {0, 1};
  const Node* view = Viewport();
  const Rect cb = ContentBounds(*c, *view);
  const Rect vb = view->LocalRect();
  const float rx = cb.w - vb.w;
  const float ry = cb.h - vb.h;
  const float x = rx > 0 ? (vb.x - cb.x) / rx : 0;
  const float y = ry > 0 ? 1 - (vb.y - cb.y) / ry : 1;
  return {x, y};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  Node* c = Content();
  // Clamping does not remove a NaN, which would end up in the content's position.
  if (!c || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
  const Node* view = Viewport();
  const Rect cb = ContentBounds(*c, *view);
  const Rect vb = view->LocalRect();
  Vec2 delta;
  if (horizontal) {
    const float rx = std::max(0.0f, cb.w - vb.w);
    delta.x = (vb.x - std::clamp(position.x, 0.0f, 1.0f) * rx) - cb.x;
    velocity_.x = 0;
  }
  if (vertical) {
    const float ry = std::max(0.0f, cb.h - vb.h);
    // The reverse of NormalizedPosition: 0.75 with 200 to scroll puts the content's top 50 above
    // the viewport's, and delta is that target minus the present place.
    delta.y = (vb.y - (1 - std::clamp(position.y, 0.0f, 1.0f)) * ry) - cb.y;
    velocity_.y = 0;
  }
  MoveContent(*c, *view, delta);
  ReportIfMoved();
}

// Returns the correction, so Update can tell which axis hit an edge. Content 300 long at -230 in a
// viewport of 100 ends at 70, so it moves by 30.
Vec2 ScrollView::Clamp() {
  Node* c = Content();
  if (!c) return {};
  const Node* view = Viewport();
  const Rect cb = ContentBounds(*c, *view);
  const Rect vb = view->LocalRect();
  auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    if (cSize <= vSize) return vMin - cMin;           // rests at the start
    if (cMin > vMin) return vMin - cMin;              // gap before the content
    if (cMin + cSize < vMin + vSize) return (vMin + vSize) - (cMin + cSize);  // gap after it
    return 0.0f;
  };
  Vec2 fix;
  if (horizontal) fix.x = axis(cb.x, cb.w, vb.x, vb.w);
  if (vertical) fix.y = axis(cb.y, cb.h, vb.y, vb.h);
  MoveContent(*c, *view, fix);
  return fix;
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
  Node* c = Content();
  if (!c) return;
  dragging_ = true;
  // Counts drags begun and wheel events, not glides or positions set by code.
  ++playerMoves_;
  velocity_ = {};
  dragStartPointer_ = Viewport()->WorldToLocal(e.position);
  dragStartContent_ = c->AnchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& e) {
  Node* c = Content();
  if (!dragging_ || !c) return;
  const Node* view = Viewport();
  Vec2 delta = view->WorldToLocal(e.position) - dragStartPointer_;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  // Each move starts again from where the drag began, so distance cut off by Clamp does not add up
  // and the content stays tied to the hand.
  c->SetAnchoredPosition(dragStartContent_);
  MoveContent(*c, *view, delta);
  Clamp();
  ReportIfMoved();
}

// velocity_ is kept, as the glide starts from it.
void ScrollView::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollView::OnScroll(const PointerEvent& e) {
  Node* c = Content();
  if (!c) return;
  // Wheel up (positive) shows what lies above; a view that scrolls only sideways takes it sideways.
  Vec2 delta{e.delta.x, e.delta.y};
  if (!vertical && horizontal && delta.x == 0) delta = {delta.y, 0};
  delta = delta * scrollSensitivity;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  ++playerMoves_;
  velocity_ = {};
  MoveContent(*c, *Viewport(), delta);
  Clamp();
  ReportIfMoved();
}

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  // The first speed after enabling must not be measured from an old position.
  havePrev_ = false;
}

void ScrollView::Update(float dt) {
  Node* c = Content();
  if (!c || dt <= 0) return;
  const Node* view = Viewport();
  const Vec2 pos = view->WorldToLocal(c->LocalToWorld(c->LocalPivot()));
  if (dragging_) {
    // Smoothed speed of the hand, handed over to inertia on release.
    if (havePrev_) {
      const Vec2 now = (pos - prevContentPos_) / dt;
      // At dt 0.02 the new speed weighs 0.2; from 0.1 seconds up it replaces the old one.
      velocity_ = Lerp(velocity_, now, std::min(1.0f, dt * 10));
    }
  } else if (inertia && (velocity_.x != 0 || velocity_.y != 0)) {
    // A power of dt makes the slowing independent of frame rate: a rate of 0.1 leaves a tenth of
    // the speed after one second.
    const float keep = std::pow(decelerationRate, dt);
    velocity_ = velocity_ * keep;
    // The decay alone would only creep towards zero, so slow motion is stopped here.
    if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
    if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
    MoveContent(*c, *view, {horizontal ? velocity_.x * dt : 0, vertical ? velocity_.y * dt : 0});
    const Vec2 fix = Clamp();
    // Only the axis that hit an edge stops; the other glides on.
    if (fix.x != 0) velocity_.x = 0;
    if (fix.y != 0) velocity_.y = 0;
    ReportIfMoved();
  } else if (!inertia) {
    velocity_ = {};
  }
  // Read again because the glide may have moved the content since pos was taken.
  prevContentPos_ = view->WorldToLocal(c->LocalToWorld(c->LocalPivot()));
  havePrev_ = true;
}

void ScrollView::LayoutPosition(LayoutContext&) {
  Viewport()->SetClipChildren(true);
  if (!Content()) return;
  // The content may have grown or shrunk this frame.
  Clamp();
  ReportIfMoved();
}

void ScrollView::ReportIfMoved() {
  const Vec2 now = NormalizedPosition();
  if (now == lastReported_) return;
  // Stored before the call, so a listener that sets the same position again does not cause another
  // report.
  lastReported_ = now;
  onValueChanged.Invoke(now);
}

void ScrollView::OnCloned(const NodeRemap& remap) {
  content = remap.Map(content);
  viewport = remap.Map(viewport);
  onValueChanged.Clear();
  dragging_ = false;
  velocity_ = {};
  havePrev_ = false;
  // The same value NormalizedPosition gives without content or when all of it fits.
  lastReported_ = {0, 1};
}

}  // namespace ui
