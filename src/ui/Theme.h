#pragma once
// How the tree is drawn for the player's comfort: the dark theme and the text size. The
// dark theme is drawn from the light one by turning every colour's luminance over so that
// each pair keeps its contrast ratio exactly (dark ink on paper becomes light ink on a dark
// surface, at the same ratio), with the hue kept; so every text that reads in the light
// theme reads as well in the dark one, on every screen, with no second palette to keep.
#include <string_view>

#include "ui/Color.h"

namespace ui {

// sRGB channel to linear light and back, and WCAG relative luminance.
float LinearChannel(float c);
float GammaChannel(float linear);
float RelativeLuminance(Color c);

struct Theme {
  bool dark = false;
  // Pictures whose names begin so are scenery: dimmed in the dark theme, not turned.
  std::string_view sceneryPrefix{};

  // A colour as drawn in this theme (alpha kept).
  Color Apply(Color c) const { return dark ? Darken(c) : c; }
  // A picture's tint as drawn: turned where the tint colours the picture (a white shape,
  // a nine-sliced panel, a glyph tinted ink), dimmed for scenery, else (an avatar, an
  // emoji shown in its own colours) kept.
  Color PictureTint(std::string_view picture, Color tint, bool nineSliced) const;
  // The dark counterpart of a light-theme colour.
  static Color Darken(Color c);
};

}  // namespace ui
