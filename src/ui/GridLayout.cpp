/*
 * Sizes and places a node's active children as equal cells of a grid. LayoutSize may first fit the
 * node's own size to the block of cells; LayoutPosition, through Apply, then reads the node's
 * rectangle and writes each active child's anchors, size and position. Both get their columns and
 * rows from CountsFor, and nothing is kept between calls.
 */
#include "ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "ui/Node.h"

namespace ui {

GridLayout::GridLayout() { WantHooks(kLayoutSize | kLayoutPosition); }

int GridLayout::ActiveChildren() const {
  const Node& node = GetNode();
  int n = 0;
  for (size_t i = 0; i < node.ChildCount(); ++i)
    if (node.Child(i)->ActiveSelf()) ++n;
  return n;
}

GridLayout::Counts GridLayout::CountsFor(int n) const {
  const Rect r = GetNode().LocalRect();
  const int fixed = std::max(1, constraintCount);
  int cx = 1, cy = 1;
  // N cells need N * cell + (N - 1) * gap, so one extra gap in the room lets a plain division
  // count them: room 320, cell 100 and gap 10 give 330.001 / 110, thus 3. The 0.001 keeps rounding
  // errors from losing an exact fit.
  auto fitting = [](float room, float cell, float gap) {
    const float pitch = cell + gap;
    if (pitch <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / pitch)));
  };
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      cx = fixed;
      cy = n > cx ? (n + cx - 1) / cx : 1;
      break;
    case GridConstraint::FixedRowCount:
      cy = fixed;
      cx = n > cy ? (n + cy - 1) / cy : 1;
      break;
    case GridConstraint::Flexible:
      cx = fitting(r.w - padding.left - padding.right, cellSize.x, spacing.x);
      cy = fitting(r.h - padding.top - padding.bottom, cellSize.y, spacing.y);
      break;
  }
  // Must come before the clamps below, whose upper bound would be 0 under a lower bound of 1.
  if (n <= 0) return {0, 0};
  // Only as many columns and rows as the children fill.
  if (startAxis == StartAxis::Horizontal) {
    const int perRow = cx;
    return {std::clamp(cx, 1, n), std::clamp(cy, 1, (n + perRow - 1) / perRow)};
  }
  const int perColumn = cy;
  return {std::clamp(cx, 1, (n + perColumn - 1) / perColumn), std::clamp(cy, 1, n)};
}

GridLayout::Counts GridLayout::CellCounts() const { return CountsFor(ActiveChildren()); }

Vec2 GridLayout::RequiredSize() const {
  const Counts c = CellCounts();
  const float w = c.columns > 0 ? c.columns * cellSize.x + (c.columns - 1) * spacing.x : 0;
  const float h = c.rows > 0 ? c.rows * cellSize.y + (c.rows - 1) * spacing.y : 0;
  return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayout::LayoutSize(LayoutContext&) {
  if (!fitWidth && !fitHeight) return;
  // Measured once before either axis is written, so a new width cannot change the counts behind
  // the height.
  const Vec2 need = RequiredSize();
  Node& node = GetNode();
  if (fitWidth) node.SetSizeAxis(0, need.x);
  if (fitHeight) node.SetSizeAxis(1, need.y);
}

void GridLayout::Apply() {
  Node& node = GetNode();
  const int n = ActiveChildren();
  if (n == 0) return;
  const Counts c = CountsFor(n);
  const Rect r = node.LocalRect();
  const float blockW = c.columns * cellSize.x + (c.columns - 1) * spacing.x;
  const float blockH = c.rows * cellSize.y + (c.rows - 1) * spacing.y;
  // Alignment lists three values per row, so MiddleRight, 5, gives 5 % 3 = 2 and 5 / 3 = 1: alignX
  // 1, alignY 0.5.
  const int a = static_cast<int>(childAlignment);
  const float alignX = (a % 3) * 0.5f;
  const float alignY = (a / 3) * 0.5f;
  const float startX = padding.left + (r.w - padding.left - padding.right - blockW) * alignX;
  const float startY = padding.top + (r.h - padding.top - padding.bottom - blockH) * alignY;
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  const int perMain = startAxis == StartAxis::Horizontal ? c.columns : c.rows;

  int i = 0;
  for (size_t k = 0; k < node.ChildCount(); ++k) {
    Node& child = *node.Child(k);
    if (!child.ActiveSelf()) continue;
    int col = startAxis == StartAxis::Horizontal ? i % perMain : i / perMain;
    int row = startAxis == StartAxis::Horizontal ? i / perMain : i % perMain;
    if (fromRight) col = c.columns - 1 - col;
    if (fromBottom) row = c.rows - 1 - row;
    const Vec2 topLeft{startX + col * (cellSize.x + spacing.x), startY + row * (cellSize.y + spacing.y)};
    // With both anchors on the parent's upper left corner, the size delta is the cell size itself
    // and positions count from that corner.
    child.SetAnchors({0, 0}, {0, 0});
    child.SetSizeDelta(cellSize);
    // The anchored position names the pivot: a cell 100 wide starting at 110 with pivot 0.5 gets
    // 160.
    child.SetAnchoredPosition(topLeft + child.Pivot().Scaled(cellSize));
    ++i;
  }
}

}  // namespace ui
