#pragma once
// A text drawn in its node's rectangle, optionally sized to its content.
#include <optional>
#include <string>

#include "ui/Color.h"
#include "ui/Component.h"
#include "ui/Geometry.h"
#include "ui/TextStyle.h"

namespace ui {

struct Outline {
  Color color = Color::Black();
  float width = 2;  // reference pixels
};

class Text : public ComponentOf<Text> {
 public:
  Text();
  explicit Text(std::string text);

  std::string text;  // UTF-8
  std::string font;
  float fontSize = 32;
  Color color = Color::Black();
  // Multiplies color; controls set it for their pressed and disabled looks.
  Color tint = Color::White();
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool wrap = false;
  bool bold = false;
  std::optional<Outline> outline;
  bool raycastTarget = false;

  // The rectangle follows the text's size on these axes (at fontSize; with wrap and not
  // fitWidth, lines break at the current width).
  bool fitWidth = false;
  bool fitHeight = false;
  // Shrinks the font, down to minFontSize, until the text fits the rectangle on the axes
  // that do not follow the content.
  bool autoSize = false;
  float minFontSize = 10;

  // The size drawn: fontSize (times the text size scale), or the shrunk size after layout
  // when autoSize is on.
  float EffectiveFontSize() const { return autoSize && measured_ ? effectiveSize_ : ScaledSize(); }
  // The player's text size (1 normal, more for large text), for every text of the run;
  // texts are measured again at their next layout.
  static void SetSizeScale(float scale) { sizeScale_ = scale > 0 ? scale : 1; }
  static float SizeScale() { return sizeScale_; }
  float ScaledSize() const { return fontSize * sizeScale_; }
  // Content size found by the last layout pass (zero before one).
  Vec2 PreferredSize() const { return preferred_; }
  TextStyle Style() const;

  void LayoutSize(LayoutContext& ctx) override;

 private:
  bool SameAsMeasured(Vec2 rectSize) const;

  static inline float sizeScale_ = 1;

  bool measured_ = false;
  std::string measuredText_;
  std::string measuredFont_;
  float measuredFontSize_ = 0;
  bool measuredBold_ = false;
  bool measuredWrap_ = false;
  Vec2 measuredRect_;
  float effectiveSize_ = 0;
  Vec2 preferred_;
};

}  // namespace ui
