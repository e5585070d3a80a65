/*
 * Chooses the reference size and arrangement for a view's shape and moves registered nodes to
 * match. On each layout pass ShapeLayout compares the root's size and touch scale with those it
 * last arranged for; on a difference it applies each live node's portrait or landscape Placement,
 * then calls the listeners. SizeWatch separately reports size changes of its own node.
 */
#include "ui/ViewShape.h"

#include <algorithm>
#include <cmath>

#include "ui/Node.h"

namespace ui {

// A 1080 x 2400 view has h / w of 2.22, above 1.78, and gets 720 x 1600; 1920 x 1080 gets 2276 x
// 1280. The negated tests also send NaN to the portrait default.
Vec2 ReferenceSizeFor(float w, float h) {
  if (!(w > 0) || !(h > 0)) return kPortraitReference;
  const float tall = h / w;
  const float portraitTall = kPortraitReference.y / kPortraitReference.x;
  if (tall >= portraitTall)
    return {kPortraitReference.x, std::round(kPortraitReference.x * std::min(tall, kTallestAspect))};
  return {std::round(kPortraitReference.y * std::min(w / h, kWidestAspect)), kPortraitReference.y};
}

Arrangement ArrangementOf(Vec2 referenceSize) {
  return referenceSize.y > 0 && referenceSize.x / referenceSize.y >= kLandscapeAspect ? Arrangement::Landscape
                                                                                       : Arrangement::Portrait;
}

float TouchScaleFor(float referencePixelsPerInch) {
  if (!(referencePixelsPerInch > 0)) return 1;
  // At 400 reference pixels per inch a finger is 110 px, giving 110 / 88 = 1.25; at 320 or less
  // the result is 1.
  return std::max(1.0f, kFingerInches * referencePixelsPerInch / kControlSize);
}

void TouchScale::Set(Node& root, float scale) {
  auto* t = root.Get<TouchScale>();
  if (!t) t = &root.Add<TouchScale>();
  t->scale = std::max(1.0f, scale);
}

float TouchScale::Of(const Node& n) {
  const auto* t = n.GetInParents<TouchScale>();
  return t ? t->scale : 1.0f;
}

Placement Placement::Of(const Node& n) {
  return {n.AnchorMin(), n.AnchorMax(), n.Pivot(), n.AnchoredPosition(), n.SizeDelta()};
}

Placement Placement::Stretch(Edges e) {
  // Insets shift the centre by half their difference: left 20 alone gives x 10 and a width delta
  // of -20.
  return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {(e.left - e.right) / 2, (e.top - e.bottom) / 2}, {-e.left - e.right, -e.top - e.bottom}};
}

Placement Placement::Column(float width, float x) {
  return {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {x, 0}, {width, 0}};
}

Placement Placement::At(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
  return {anchorAndPivot, anchorAndPivot, anchorAndPivot, position, size};
}

void Placement::ApplyTo(Node& n) const {
  n.SetAnchors(anchorMin, anchorMax);
  n.SetPivot(pivot);
  n.SetAnchoredPosition(position);
  n.SetSizeDelta(size);
}

ShapeLayout& ShapeLayout::On(Node& n) {
  if (auto* s = n.Get<ShapeLayout>()) return *s;
  return n.Add<ShapeLayout>();
}

// Takes the node's present place as portrait, so call it before a landscape arrangement has moved
// the node.
void ShapeLayout::Place(Node& n, const Placement& landscape) { Place(n, Placement::Of(n), landscape); }

void ShapeLayout::Place(Node& n, const Placement& portrait, const Placement& landscape) {
  for (Entry& e : entries_)
    if (e.node.Get() == &n) {
      e.portrait = portrait;
      e.landscape = landscape;
      Invalidate();
      return;
    }
  entries_.push_back({n.Handle(), portrait, landscape});
  Invalidate();
}

void ShapeLayout::LayoutSize(LayoutContext&) {
  const Node* root = GetNode().Root();
  const Vec2 view{root->LocalRect().w, root->LocalRect().h};
  const float scale = TouchScale::Of(GetNode());
  if (view == arranged_ && scale == arrangedScale_) return;
  // Stored before the listeners run, so an Invalidate or Place call from one of them leads to
  // another pass instead of being overwritten.
  arranged_ = view;
  arrangedScale_ = scale;
  current_ = ArrangementOf(view);
  for (const Entry& e : entries_)
    if (Node* n = e.node.Get()) (current_ == Arrangement::Landscape ? e.landscape : e.portrait).ApplyTo(*n);
  for (const Listener& l : listeners_) l(current_, view);
}

}  // namespace ui

namespace ui {

void SizeWatch::LayoutPosition(LayoutContext&) {
  const Rect& r = GetNode().LocalRect();
  const Vec2 size{r.w, r.h};
  if (size == size_) return;
  const bool first = size_.x < 0;
  size_ = size;
  if (!first && onResized) onResized();
}

}  // namespace ui
