#include "look/WideMenu.h"

#include <algorithm>
#include <cmath>

#include "ui/Node.h"
#include "ui/ViewShape.h"

void SpreadInLandscape(ui::Node& screenNode, std::function<void(bool wide)> arrange) {
  // Runs after the screen controller's own listener, which makes the node a column.
  ui::ShapeLayout::On(screenNode).OnShape([&screenNode, arrange = std::move(arrange)](ui::Arrangement a, ui::Vec2) {
    const bool wide = a == ui::Arrangement::Landscape;
    if (wide) screenNode.SetSizeDelta({kWideMenuWidth, 0});
    arrange(wide);
  });
}

int ColumnsThatFit(float width, float cell, float gap) {
  return std::max(1, static_cast<int>(std::floor((width + gap) / (cell + gap))));
}
