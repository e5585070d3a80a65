#pragma once
// The keys the game answers, whatever front end reads them.
#include <optional>
#include <string_view>

namespace ui {

enum class Key { Up, Down, Left, Right, Enter, Space, Tab, ShiftTab, Back };

// Script names: "up", "down", "left", "right", "enter", "space", "tab", "shift+tab",
// "back" (also "esc"); nullopt for any other.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace ui
