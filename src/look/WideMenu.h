#pragma once
// A menu screen that spreads across a landscape view: its node grows from the portrait
// column to kWideMenuWidth, and the screen lays its lists out in more columns.
#include <functional>

namespace ui {
class Node;
}

// Fits the narrowest landscape view (1600 reference px wide) with a margin on each side.
inline constexpr float kWideMenuWidth = 1500;

// Calls `arrange(wide)` whenever the view turns (and at the first layout), after the
// screen's node has taken its width for the shape.
void SpreadInLandscape(ui::Node& screenNode, std::function<void(bool wide)> arrange);

// How many cells of `cell` width with `gap` between them fit in `width` (at least one).
int ColumnsThatFit(float width, float cell, float gap);
