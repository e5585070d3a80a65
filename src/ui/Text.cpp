/*
 * Measures a text during the size pass, fits the node to it on the chosen axes and, with autoSize,
 * searches for a smaller font on the others. The inputs of the last measurement are kept, so an
 * unchanged text costs a comparison instead of a new measurement.
 */
#include "ui/Text.h"

#include <cmath>

#include "ui/Node.h"
#include "ui/TextMeasurer.h"

namespace ui {

Text::Text() { WantHooks(kLayoutSize); }

Text::Text(std::string t) : Text() { text = std::move(t); }

TextStyle Text::Style() const {
  TextStyle s;
  s.font = font;
  s.size = EffectiveFontSize();
  s.bold = bold;
  s.color = color * tint;
  s.hAlign = hAlign;
  s.vAlign = vAlign;
  s.wrap = wrap;
  return s;
}

bool Text::SameAsMeasured(Vec2 rectSize) const {
  if (!measured_ || text != measuredText_ || font != measuredFont_ || ScaledSize() != measuredFontSize_ ||
      bold != measuredBold_ || wrap != measuredWrap_)
    return false;
  // The rectangle matters only when it bounds the text.
  return !(wrap || autoSize) || rectSize == measuredRect_;
}

void Text::LayoutSize(LayoutContext& ctx) {
  if (!fitWidth && !fitHeight && !autoSize) return;
  Node& node = GetNode();
  if (SameAsMeasured(node.LocalRect().Size())) return;

  TextStyle style = Style();
  const float scaled = ScaledSize();
  style.size = scaled;
  // With fitWidth the width follows the text, so it cannot also limit the lines; 0 means no
  // wrapping.
  const float wrapWidth = (wrap && !fitWidth) ? node.LocalRect().w : 0;
  preferred_ = ctx.measurer.MeasureText(text, style, wrapWidth);
  if (fitWidth) node.SetSizeAxis(0, std::ceil(preferred_.x));
  if (fitHeight) node.SetSizeAxis(1, std::ceil(preferred_.y));

  effectiveSize_ = scaled;
  // When both axes follow the content, nothing bounds the text and there is no reason to shrink
  // it.
  if (autoSize && !(fitWidth && fitHeight)) {
    const Vec2 room = node.LocalRect().Size();
    auto fits = [&](float size) {
      style.size = size;
      const Vec2 need = ctx.measurer.MeasureText(text, style, wrap ? room.x : 0);
      return (fitWidth || need.x <= room.x) && (fitHeight || need.y <= room.y);
    };
    if (!fits(scaled)) {
      // Whole pixel sizes: the largest that fits, or the floor when none does.
      int lo = static_cast<int>(std::ceil(minFontSize));
      // Binary search below the size that just failed: for 32 with a floor of 10, it tries 20
      // first, then 26 if 20 fits.
      int hi = static_cast<int>(std::floor(scaled)) - 1;
      int best = lo;
      while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (fits(static_cast<float>(mid))) {
          best = mid;
          lo = mid + 1;
        } else {
          hi = mid - 1;
        }
      }
      effectiveSize_ = static_cast<float>(best);
    }
  }

  measured_ = true;
  measuredText_ = text;
  measuredFont_ = font;
  measuredFontSize_ = scaled;
  measuredBold_ = bold;
  measuredWrap_ = wrap;
  // Read after the resizing above, so the text's own fitting does not count as a change next time.
  measuredRect_ = node.LocalRect().Size();
}

}  // namespace ui
