#pragma once
// Easing curves: map the elapsed fraction t in [0, 1] to progress.
#include <optional>
#include <string_view>

namespace ui {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,  // 1 - (1 - t)^3
  InOutCubic,
  OutBack,   // overshoots past 1 before settling
};

float Evaluate(Ease ease, float t);

// Content names: "linear", "inQuad", "outQuad", "inOutQuad", "inCubic", "outCubic",
// "inOutCubic", "outBack".
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace ui
