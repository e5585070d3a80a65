#pragma once
// Zoom and pan of a big board: the grid's two layers (letters, and the capsules beneath
// them) scaled together about their centre and moved, so every cell, capsule, cursor and
// hint stays on its letter and the pointer maps through the zoom as the view tree maps
// any point. Offered only where the cells would be smaller than a comfortable touch
// target on the device; the zoomed layers never leave a gap at the grid's edges.
#include <vector>

#include "ui/Geometry.h"
#include "ui/NodeHandle.h"

namespace ui {
class Node;
}

class GridZoom {
 public:
  // Cells smaller than this on the device are offered a zoom.
  static constexpr float kComfortMm = 7;
  // The most zoom brings cells to about this size, within kMaxZoom.
  static constexpr float kTargetMm = 10;
  static constexpr float kMaxZoom = 4;
  // How much one wheel notch (or Ctrl +/-) zooms, and pans in reference pixels.
  static constexpr float kStepFactor = 1.25f;
  static constexpr float kPanStep = 40;

  // view: the grid's rectangle, which clips the layers while zoomed; layers: its children
  // that zoom (stretched over it, pivot at the centre).
  GridZoom(ui::Node& view, std::vector<ui::Node*> layers);

  // The board's cell side in reference pixels and the view's reference pixels per
  // millimetre on the device: whether a zoom is offered, and how far. A zoom no longer
  // offered goes.
  void SetCellSize(float cellSize, float pixelsPerMm);
  bool Offered() const { return maxZoom_ > 1; }
  float MaxZoom() const { return maxZoom_; }
  float Zoom() const { return zoom_; }
  bool Zoomed() const { return zoom_ > 1.0f; }
  // Scales by factor about a point on the screen, which keeps what lay under it.
  void ZoomAt(ui::Vec2 screenPoint, float factor);
  // Moves the zoomed layers by a vector on the screen.
  void PanBy(ui::Vec2 screenDelta);
  // Pans the least that shows a point on the screen with the margin around it.
  void Reveal(ui::Vec2 screenPoint, float margin);
  void Reset();

 private:
  // Screen pixels per reference pixel of the view's own frame.
  float WorldScale() const;
  void Apply();

  ui::Node& view_;
  std::vector<ui::NodeHandle> layers_;
  float zoom_ = 1;
  ui::Vec2 pan_{0, 0};  // of the layers' centre, in the view's frame
  float maxZoom_ = 1;
};
