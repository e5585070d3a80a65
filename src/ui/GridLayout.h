#pragma once
// Places the node's active children in a grid of equal cells, in child order.
#include "ui/Component.h"
#include "ui/Geometry.h"

namespace ui {

enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class StartAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
enum class Alignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class GridLayout : public ComponentOf<GridLayout> {
 public:
  GridLayout();

  Vec2 cellSize{100, 100};
  Vec2 spacing;
  Edges padding;
  // Where the first cell sits, and whether cells fill rows (Horizontal) or columns first.
  Corner startCorner = Corner::UpperLeft;
  StartAxis startAxis = StartAxis::Horizontal;
  // Where the block of cells sits when the rectangle is larger than it.
  Alignment childAlignment = Alignment::UpperLeft;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  // The node's own size follows the block of cells (plus padding) on these axes.
  bool fitWidth = false;
  bool fitHeight = false;

  // Columns and rows the active children take with the current rectangle.
  struct Counts {
    int columns = 0;
    int rows = 0;
  };
  Counts CellCounts() const;
  // Size of the block of cells plus padding.
  Vec2 RequiredSize() const;
  // Lays the children out now, for code that reads their places within the same frame.
  void Apply();

  void LayoutSize(LayoutContext&) override;
  void LayoutPosition(LayoutContext&) override { Apply(); }

 private:
  int ActiveChildren() const;
  Counts CountsFor(int n) const;
};

}  // namespace ui
