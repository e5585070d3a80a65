/*
 * Turns a curve and an elapsed fraction into progress, and converts curves to and from their
 * content names through one shared table.
 */
#include "ui/Ease.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ui {

namespace {
// A curve without a row here cannot be found by name, and EaseName reports it as linear.
constexpr std::array<std::pair<Ease, std::string_view>, 8> kNames = {{
    {Ease::Linear, "linear"},
    {Ease::InQuad, "inQuad"},
    {Ease::OutQuad, "outQuad"},
    {Ease::InOutQuad, "inOutQuad"},
    {Ease::InCubic, "inCubic"},
    {Ease::OutCubic, "outCubic"},
    {Ease::InOutCubic, "inOutCubic"},
    {Ease::OutBack, "outBack"},
}};
}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // The halves meet at t = 0.5: the second gives 1 - 2 * 0.25 = 0.5, as the first would.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = 1 - t;
      return 1 - 4 * u * u * u;
    }
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f;
      constexpr float c3 = c1 + 1;
      const float u = t - 1;
      // At t = 0.5, u is -0.5 and the result is about 1 - 0.338 + 0.425 = 1.088, so callers must
      // accept progress above 1.
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [e, n] : kNames)
    if (n == name) return e;
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  for (const auto& [e, n] : kNames)
    if (e == ease) return n;
  return "linear";
}

}  // namespace ui
