/*
 * A small value type whose arithmetic works on the channels directly, without clamping; values
 * outside 0..1 are kept until ToHex limits them.
 */
#pragma once
// RGBA colour with float channels in 0..1.
#include <optional>
#include <string>
#include <string_view>

namespace ui {

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  constexpr bool operator==(const Color&) const = default;
  // Tints channel by channel: white changes nothing, and alphas of 0.5 and 0.5 give 0.25.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // "#RRGGBB" or "#RRGGBBAA" (the '#' optional); nullopt for anything else.
  static std::optional<Color> FromHex(std::string_view text);
  std::string ToHex() const;  // "#RRGGBBAA"
};

// t is not limited: 0 gives x, 1 gives y, and values beyond extrapolate past them.
inline constexpr Color Lerp(const Color& x, const Color& y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

}  // namespace ui
