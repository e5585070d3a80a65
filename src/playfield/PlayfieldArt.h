#pragma once
// Pictures the play field draws, and the geometry of the highlight capsule that the
// highlight maths depends on. The renderer paints "capsule" as a white 128 x 64 rounded
// bar (ui::PaintCapsule); these numbers must agree with it.
#include "ui/Geometry.h"

namespace playfield_art {

inline constexpr const char* kCapsule = "capsule";
// The capsule's outline alone, same size and borders.
inline constexpr const char* kCapsuleRing = "capsule/ring";
inline constexpr const char* kCheck = "check";

// Native height of the capsule picture: a highlight image keeps this height and is
// scaled to the cell's thickness.
inline constexpr float kCapsuleHeight = 64.0f;
inline constexpr float kCapsuleWidth = 128.0f;
// Nine-slice borders (picture pixels): the round ends are half the height.
inline constexpr ui::Edges kCapsuleBorders{32, 32, 32, 32};

}  // namespace playfield_art
