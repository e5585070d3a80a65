#pragma once
// The keys the game answers, whatever front end reads them.
#include <optional>
#include <string_view>

namespace ui {

// ZoomIn, ZoomOut and ZoomReset are Ctrl with +, - and 0.
enum class Key { Up, Down, Left, Right, Enter, Space, Tab, ShiftTab, Back, ZoomIn, ZoomOut, ZoomReset };

// Script names: "up", "down", "left", "right", "enter", "space", "tab", "shift+tab",
// "back" (also "esc"), "ctrl+plus", "ctrl+minus", "ctrl+0"; nullopt for any other.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace ui
