#pragma once
// A picture (optionally nine-sliced) or a plain, possibly rounded, rectangle of colour.
#include <string>

#include "ui/Color.h"
#include "ui/Component.h"
#include "ui/Geometry.h"

namespace ui {

enum class FillMethod { Horizontal, Vertical };

class Image : public ComponentOf<Image> {
 public:
  Image() = default;
  explicit Image(Color c) : color(c) {}
  explicit Image(std::string pictureName, Color c = Color::White()) : color(c), picture(std::move(pictureName)) {}

  Color color = Color::White();
  // Multiplies color; controls set it for their state looks.
  Color tint = Color::White();
  // Empty: a rectangle filled with color (rounded by cornerRadius).
  std::string picture;
  float cornerRadius = 0;
  // Nine-slice borders in the picture's own pixels; zero borders stretch the whole picture.
  Edges borders;
  // Screen pixels per picture pixel for the borders, before the node's scale.
  float borderScale = 1;
  bool fillCenter = true;
  // Keeps the picture's aspect ratio inside the rectangle.
  bool preserveAspect = false;
  // Shows only this fraction of the rectangle: from the left (Horizontal) or from the bottom (Vertical).
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool raycastTarget = true;

  Color DrawColor() const { return color * tint; }
};

}  // namespace ui
