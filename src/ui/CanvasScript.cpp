/*
 * Runs a JSON list of drawing operations on a canvas, choosing the call by each operation's name.
 * An operation that cannot be read throws, which stops the run and returns its JSON text; those
 * before it have already been drawn.
 */
#include "ui/CanvasScript.h"

namespace ui {

namespace {

Rect RectOf(const nlohmann::json& j) { return {j.at(0), j.at(1), j.at(2), j.at(3)}; }
Color ColorOf(const nlohmann::json& j) {
  // A colour of three numbers is opaque.
  return Color::FromBytes(j.at(0), j.at(1), j.at(2), j.size() > 3 ? j.at(3).get<int>() : 255);
}

void Play(Canvas& canvas, const nlohmann::json& op) {
  const std::string name = op.at(0);
  if (name == "fill") {
    canvas.FillRoundedRect(RectOf(op.at(1)), op.at(2), ColorOf(op.at(3)));
  } else if (name == "clip") {
    canvas.PushClip(RectOf(op.at(1)));
  } else if (name == "unclip") {
    canvas.PopClip();
  } else if (name == "opacity") {
    canvas.PushOpacity(op.at(1));
  } else if (name == "unopacity") {
    canvas.PopOpacity();
  } else if (name == "text") {
    TextStyle style;
    style.size = op.at(2);
    style.color = ColorOf(op.at(4));
    canvas.DrawText(op.at(1).get<std::string>(), style, RectOf(op.at(3)));
  } else if (name == "picture") {
    // PictureDraw holds only a view of the name, so this string has to outlive the draw call.
    const std::string picture = op.at(1);
    PictureDraw d;
    d.picture = picture;
    d.dest = RectOf(op.at(2));
    d.tint = ColorOf(op.at(3));
    d.rotation = op.at(4);
    d.pivot = {op.at(5).at(0), op.at(5).at(1)};
    canvas.DrawPicture(d);
  } else {
    // An unknown name takes the same way out as malformed arguments.
    throw std::invalid_argument(name);
  }
}

}  // namespace

std::string PlayCanvasScript(Canvas& canvas, const nlohmann::json& ops) {
  if (!ops.is_array()) return ops.dump();
  for (const auto& op : ops) {
    try {
      Play(canvas, op);
    } catch (const std::exception&) {
      return op.dump();
    }
  }
  return "";
}

}  // namespace ui
