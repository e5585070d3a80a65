#pragma once
// The pieces a nine-sliced picture is drawn with: borders kept at their scale, the
// edges and the centre stretched. Shared by the drawing back ends.
#include <vector>

#include "ui/Geometry.h"

namespace ui {

struct SlicePiece {
  Rect src;  // picture pixels, whole
  Rect dst;  // target pixels, edges on whole pixels
};

// Borders rounded to whole pixels and kept inside a w x h picture.
Edges ClampBorders(Edges e, int w, int h);
// Shrinks a pair of borders in proportion when they do not fit the length.
void FitBorders(float& a, float& b, float length);
// The nine pieces (fewer where a border or the centre is empty). Borders that meet leave
// no middle to stretch: the pixel line where they meet is stretched instead.
std::vector<SlicePiece> NineSlicePieces(int srcW, int srcH, Edges srcBorders, const Rect& dest, Edges destBorders,
                                        bool fillCenter);

}  // namespace ui
