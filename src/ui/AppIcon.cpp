#include "ui/AppIcon.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
Color Hex(const char* text) { return Color::FromHex(text).value_or(Color::White()); }
}  // namespace

Pixmap PaintAppIcon(int size) {
  size = std::max(size, 16);
  Pixmap pm(size, size);
  const float s = static_cast<float>(size) / 256.0f;  // drawn on a 256-unit square
  const Rect all{0, 0, static_cast<float>(size), static_cast<float>(size)};
  auto R = [&](float x, float y, float w, float h) { return Rect{x * s, y * s, w * s, h * s}; };

  // The tile: a darker rim under the menu's soft blue.
  FillShape(pm, all, sdf::RoundedRect(R(8, 8, 240, 240), 52 * s), Hex("#4C6EF5"));
  FillShape(pm, all, sdf::RoundedRect(R(14, 14, 228, 228), 47 * s), Hex("#748FFC"));
  // A 3 x 3 board of white cells.
  const float cell = 58, gap = 12, origin = 128 - (3 * cell + 2 * gap) / 2;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      FillShape(pm, all, sdf::RoundedRect(R(origin + c * (cell + gap), origin + r * (cell + gap), cell, cell), 12 * s),
                Color::White());
  // The found word: a capsule along the diagonal, as the board highlights one.
  const Vec2 a{(origin + cell / 2) * s, (origin + cell / 2) * s};
  const Vec2 b{(origin + 2 * (cell + gap) + cell / 2) * s, (origin + 2 * (cell + gap) + cell / 2) * s};
  FillShape(pm, all, sdf::Segment(a, b, 30 * s), Hex("#FCC419").WithAlpha(0.85f));
  // Its letters: a dark dot in every cell, bolder on the word.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const Vec2 centre{(origin + c * (cell + gap) + cell / 2) * s, (origin + r * (cell + gap) + cell / 2) * s};
      FillShape(pm, all, sdf::Disc(centre, (r == c ? 12.0f : 8.0f) * s), Hex("#364FC7"));
    }
  return pm;
}

}  // namespace ui
