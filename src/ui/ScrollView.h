#pragma once
// A clamped scrolling view: the content moves inside the viewport when dragged (with
// inertia after release), by the mouse wheel or by setting the normalized position.
// The viewport clips its children.
#include "ui/Action.h"
#include "ui/Component.h"
#include "ui/Geometry.h"
#include "ui/NodeHandle.h"

namespace ui {

class ScrollView : public ComponentOf<ScrollView> {
 public:
  ScrollView();

  NodeHandle content;
  // Empty: the scroll view's own node.
  NodeHandle viewport;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  // Share of the velocity kept after one second of free movement.
  float decelerationRate = 0.135f;
  // Pixels per wheel step.
  float scrollSensitivity = 40;
  // Raised with the normalized position whenever the content moved.
  ActionOf<Vec2> onValueChanged;

  // x: 0 = left edge shown, 1 = right edge; y: 1 = top edge shown, 0 = bottom edge.
  // Content no larger than the viewport rests at the top-left and reads x 0, y 1.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }
  // Counts the player's own moves (a drag begun, a wheel step): a scroll tween started
  // before the latest one yields to the player and ends.
  unsigned PlayerMoves() const { return playerMoves_; }

  unsigned PointerKinds() const override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;
  void OnDisable() override;
  void Update(float dt) override;
  void LayoutPosition(LayoutContext&) override;
  void OnCloned(const NodeRemap& remap) override;

 private:
  Node* Content() const;
  Node* Viewport() const;
  // Content bounds in the viewport's own frame.
  Rect ContentBounds(const Node& content, const Node& view) const;
  // Moves the content by a vector of the viewport's frame.
  void MoveContent(Node& content, const Node& view, Vec2 delta);
  // Moves the content back inside its limits; returns the correction applied.
  Vec2 Clamp();
  void ReportIfMoved();

  bool dragging_ = false;
  unsigned playerMoves_ = 0;
  Vec2 dragStartPointer_;
  Vec2 dragStartContent_;
  Vec2 velocity_;
  Vec2 prevContentPos_;
  bool havePrev_ = false;
  Vec2 lastReported_{0, 1};  // where fresh content rests
};

}  // namespace ui
