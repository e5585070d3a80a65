#pragma once
// Drawing operations written as JSON, played on any canvas: how one table of drawing
// cases is drawn the same way on every canvas (the recording, SDL and browser ones).
//   ["fill", [x, y, w, h], radius, [r, g, b, a]]     ["clip", [x, y, w, h]]  ["unclip"]
//   ["opacity", alpha]  ["unopacity"]                ["text", "utf8", size, [x, y, w, h], [r, g, b, a]]
//   ["picture", "name", [x, y, w, h], [r, g, b, a], rotation, [pivotX, pivotY]]
// Colours are bytes; rectangles are reference pixels.
#include <string>

#include <nlohmann/json.hpp>

#include "ui/Canvas.h"

namespace ui {

// Plays the operations in order; the first one it cannot read, or "" when all were played.
std::string PlayCanvasScript(Canvas& canvas, const nlohmann::json& ops);

}  // namespace ui
