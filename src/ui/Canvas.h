#pragma once
// The one narrow drawing interface the view tree is drawn through. Rectangles are in
// reference pixels (the root's frame); an implementation maps them to its target.
#include <string_view>

#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/TextMeasurer.h"
#include "ui/TextStyle.h"

namespace ui {

struct PictureDraw {
  std::string_view picture{};
  Rect dest{};              // before rotation
  Color tint = Color::White();
  Edges borders{};          // nine-slice borders in the picture's pixels; zero = stretch
  float borderScale = 1;    // destination pixels per picture pixel for the borders
  bool fillCenter = true;
  bool preserveAspect = false;
  float rotation = 0;       // degrees, clockwise, about pivot
  Vec2 pivot{};             // a point in the root's frame
};

class Canvas : public TextMeasurer {
 public:
  virtual void FillRoundedRect(const Rect& rect, float radius, const Color& color) = 0;
  virtual void DrawPicture(const PictureDraw& draw) = 0;
  // The text laid out in rect by the style's alignment and wrap; colour from the style.
  virtual void DrawText(std::string_view utf8, const TextStyle& style, const Rect& rect) = 0;
  // Clips until the matching pop; nested clips intersect.
  virtual void PushClip(const Rect& rect) = 0;
  virtual void PopClip() = 0;
  // Multiplies the opacity of everything drawn until the matching pop.
  virtual void PushOpacity(float alpha) = 0;
  virtual void PopOpacity() = 0;
};

}  // namespace ui
