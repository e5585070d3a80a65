/*
 * Cuts picture and target along four vertical and four horizontal lines and pairs the cells
 * between them. NineSlicePieces takes its borders as given, so ClampBorders and FitBorders have to
 * be applied beforehand where borders may be too large.
 */
#include "ui/NineSlice.h"

#include <algorithm>
#include <cmath>

namespace ui {

// Left and top win: at width 10, borders 7 and 6 become 7 and 3.
Edges ClampBorders(Edges e, int w, int h) {
  e.left = std::clamp(std::round(e.left), 0.0f, static_cast<float>(w));
  e.right = std::clamp(std::round(e.right), 0.0f, static_cast<float>(w) - e.left);
  e.top = std::clamp(std::round(e.top), 0.0f, static_cast<float>(h));
  e.bottom = std::clamp(std::round(e.bottom), 0.0f, static_cast<float>(h) - e.top);
  return e;
}

void FitBorders(float& a, float& b, float length) {
  const float sum = a + b;
  // Borders 30 and 10 on a length of 20 become 15 and 5. The second test prevents a division by
  // zero when the length is negative.
  if (sum > length && sum > 0) {
    a = a * length / sum;
    b = b * length / sum;
  }
}

std::vector<SlicePiece> NineSlicePieces(int srcW, int srcH, Edges sb, const Rect& d, Edges db, bool fillCenter) {
  const int sx[4] = {0, static_cast<int>(sb.left), srcW - static_cast<int>(sb.right), srcW};
  const int sy[4] = {0, static_cast<int>(sb.top), srcH - static_cast<int>(sb.bottom), srcH};
  // Edges on whole pixels, so neighbouring pieces neither overlap nor leave a gap.
  const float dx[4] = {std::round(d.x), std::round(d.x + db.left), std::round(d.x + d.w - db.right), std::round(d.x + d.w)};
  const float dy[4] = {std::round(d.y), std::round(d.y + db.top), std::round(d.y + d.h - db.bottom), std::round(d.y + d.h)};
  const auto span = [](const int* s, int i, int size, int& from, int& len) {
    from = s[i];
    len = s[i + 1] - s[i];
    // Only the middle band is rescued: width 8 with borders 4 and 4 has cuts 0, 4, 4, 8, so column
    // 3 is stretched.
    if (i == 1 && len <= 0 && size > 0) {
      from = std::clamp(s[1] - 1, 0, size - 1);
      len = 1;
    }
  };
  std::vector<SlicePiece> pieces;
  pieces.reserve(9);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) continue;
      int x = 0, w = 0, y = 0, h = 0;
      span(sx, col, srcW, x, w);
      span(sy, row, srcH, y, h);
      const Rect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      // Drops the cells of zero borders and middles the target has no room for.
      if (w <= 0 || h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
      pieces.push_back({Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)}, dst});
    }
  }
  return pieces;
}

}  // namespace ui
