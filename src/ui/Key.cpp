/*
 * Looks a script name up in a small constant table by exact, case-sensitive comparison, so "Up" or
 * an empty name gives nullopt, while two names may share one key.
 */
#include "ui/Key.h"

#include <utility>

namespace ui {

std::optional<Key> KeyFromName(std::string_view name) {
  static constexpr std::pair<std::string_view, Key> kNames[] = {
      {"up", Key::Up},       {"down", Key::Down},          {"left", Key::Left}, {"right", Key::Right},
      {"enter", Key::Enter}, {"space", Key::Space},        {"tab", Key::Tab},   {"shift+tab", Key::ShiftTab},
      {"back", Key::Back},   {"esc", Key::Back},              {"ctrl+plus", Key::ZoomIn},
      {"ctrl+minus", Key::ZoomOut}, {"ctrl+0", Key::ZoomReset}};
  for (const auto& [n, k] : kNames)
    if (n == name) return k;
  return std::nullopt;
}

}  // namespace ui
