#include "ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
// (L' + 0.05) = k / (L + 0.05) keeps every contrast ratio, turned over. k a little over
// 0.0525 (which maps white to black) makes paper a soft dark grey; only colours darker
// than luminance 0.01 (near black, used for shadows) reach white and lose some contrast.
constexpr float kTurn = 0.06f;
}  // namespace

float LinearChannel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float GammaChannel(float l) {
  l = std::clamp(l, 0.0f, 1.0f);
  return l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1 / 2.4f) - 0.055f;
}
float RelativeLuminance(Color c) {
  return 0.2126f * LinearChannel(c.r) + 0.7152f * LinearChannel(c.g) + 0.0722f * LinearChannel(c.b);
}

Color Theme::Darken(Color c) {
  const float lin[3] = {LinearChannel(c.r), LinearChannel(c.g), LinearChannel(c.b)};
  const float y = 0.2126f * lin[0] + 0.7152f * lin[1] + 0.0722f * lin[2];
  // A see-through near-black is a shadow or a popup's backdrop: it stays one.
  if (c.a < 1 && y < 0.02f) return c;
  const float want = std::clamp(kTurn / (y + 0.05f) - 0.05f, 0.0f, 1.0f);
  float out[3];
  for (int i = 0; i < 3; ++i) {
    if (want <= y) out[i] = y > 0 ? lin[i] * want / y : want;
    // Lighter: towards white by the share that gives the wanted luminance (hue kept).
    else out[i] = lin[i] + (1 - lin[i]) * (y < 1 ? (want - y) / (1 - y) : 0);
  }
  return {GammaChannel(out[0]), GammaChannel(out[1]), GammaChannel(out[2]), c.a};
}

Color Theme::PictureTint(std::string_view picture, Color tint, bool nineSliced) const {
  if (!dark) return tint;
  // The toolkit's white shapes (PictureArt), drawn in the colour they are tinted.
  static constexpr std::string_view kShapes[] = {"capsule", "capsule/ring", "circle", "rounded", "panel", "button"};
  const bool white = tint.r > 0.99f && tint.g > 0.99f && tint.b > 0.99f;
  if (!sceneryPrefix.empty() && picture.substr(0, sceneryPrefix.size()) == sceneryPrefix)
    return {tint.r * 0.45f, tint.g * 0.45f, tint.b * 0.5f, tint.a};
  bool shape = nineSliced || !white;
  for (std::string_view s : kShapes) shape = shape || picture == s;
  return shape ? Darken(tint) : tint;
}

}  // namespace ui
