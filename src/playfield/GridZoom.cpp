/*
 * Zooms and pans a set of layers inside a view by giving each the same scale and anchored
 * position. ZoomAt, PanBy and Reset change the zoom or pan and end in Apply, which limits the pan
 * and writes both to the layers; Reveal goes through PanBy. SetCellSize sets the largest zoom.
 */
#include "playfield/GridZoom.h"

#include <algorithm>
#include <cmath>

#include "ui/Node.h"

GridZoom::GridZoom(ui::Node& view, std::vector<ui::Node*> layers) : view_(view) {
  for (ui::Node* n : layers)
    if (n) layers_.push_back(n->Handle());
}

void GridZoom::SetCellSize(float cellSize, float pixelsPerMm) {
  const float mm = pixelsPerMm > 0 ? cellSize / pixelsPerMm : 0;
  // A 40-pixel cell at 8 pixels per millimetre is 5 mm, below the 7 mm limit, so the largest zoom
  // is 10 / 5 = 2. An unknown pixel density gives mm 0 and no zoom.
  maxZoom_ = mm > 0 && mm < kComfortMm ? std::clamp(kTargetMm / mm, 1.0f, kMaxZoom) : 1.0f;
  if (zoom_ > maxZoom_) ZoomAt(view_.WorldRect().Center(), maxZoom_ / zoom_);
}

float GridZoom::WorldScale() const {
  const float w = view_.LocalRect().w;
  return w > 0 ? view_.WorldRect().w / w : 1.0f;
}

void GridZoom::ZoomAt(ui::Vec2 screenPoint, float factor) {
  if (!std::isfinite(factor) || factor <= 0 || !std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) return;
  const float next = std::clamp(zoom_ * factor, 1.0f, std::max(1.0f, maxZoom_));
  if (next == zoom_) return;
  // The point under the pointer, from the layers' centre, in the view's frame.
  const ui::Vec2 p = (screenPoint - view_.WorldRect().Center()) * (1.0f / WorldScale());
  // With p at 100, no pan and zoom going from 1 to 2, the pan becomes 100 - 100 * 2 = -100, which
  // leaves the same spot under the pointer unless Apply limits it.
  pan_ = p - (p - pan_) * (next / zoom_);
  zoom_ = next;
  Apply();
}

void GridZoom::PanBy(ui::Vec2 screenDelta) {
  if (!Zoomed() || !std::isfinite(screenDelta.x) || !std::isfinite(screenDelta.y)) return;
  pan_ = pan_ + screenDelta * (1.0f / WorldScale());
  Apply();
}

void GridZoom::Reveal(ui::Vec2 screenPoint, float margin) {
  if (!Zoomed()) return;
  const ui::Rect r = view_.WorldRect();
  ui::Vec2 d{0, 0};
  if (screenPoint.x - margin < r.x) d.x = r.x - (screenPoint.x - margin);
  else if (screenPoint.x + margin > r.x + r.w) d.x = r.x + r.w - (screenPoint.x + margin);
  if (screenPoint.y - margin < r.y) d.y = r.y - (screenPoint.y - margin);
  else if (screenPoint.y + margin > r.y + r.h) d.y = r.y + r.h - (screenPoint.y + margin);
  if (d.x != 0 || d.y != 0) PanBy(d);
}

void GridZoom::Reset() {
  zoom_ = 1;
  pan_ = {0, 0};
  Apply();
}

void GridZoom::Apply() {
  // The layers cover the view at every zoom: their centre moves at most (zoom - 1) / 2
  // of the view's size.
  const ui::Rect local = view_.LocalRect();
  const ui::Vec2 limit{(zoom_ - 1) * local.w / 2, (zoom_ - 1) * local.h / 2};
  pan_ = {std::clamp(pan_.x, -limit.x, limit.x), std::clamp(pan_.y, -limit.y, limit.y)};
  for (const ui::NodeHandle& h : layers_)
    if (ui::Node* n = h.Get()) {
      n->SetScale(zoom_);
      n->SetAnchoredPosition(pan_);
    }
  view_.SetClipChildren(Zoomed());
}
