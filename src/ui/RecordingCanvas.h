#pragma once
// A canvas that records what would be drawn, for tests and headless checks. Each draw
// is recorded with the opacity and clip in force; text is measured by the estimate.
#include <optional>
#include <string>
#include <vector>

#include "ui/Canvas.h"

namespace ui {

struct DrawCall {
  enum class Kind { Rect, Picture, Text };
  Kind kind = Kind::Rect;
  Rect rect;
  Color color;          // fill colour, tint, or text colour
  float radius = 0;
  std::string picture;
  Edges borders;
  float borderScale = 1;
  float rotation = 0;
  Vec2 pivot;
  std::string text;
  TextStyle style;
  float opacity = 1;           // product of the pushed opacities
  std::optional<Rect> clip;    // intersection of the pushed clips
};

class RecordingCanvas : public Canvas {
 public:
  void FillRoundedRect(const Rect& rect, float radius, const Color& color) override;
  void DrawPicture(const PictureDraw& draw) override;
  void DrawText(std::string_view utf8, const TextStyle& style, const Rect& rect) override;
  void PushClip(const Rect& rect) override;
  void PopClip() override;
  void PushOpacity(float alpha) override;
  void PopOpacity() override;
  Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) override {
    return measurer_.MeasureText(utf8, style, wrapWidth);
  }

  const std::vector<DrawCall>& Calls() const { return calls_; }
  void Clear();
  // First text draw with exactly this string, or null.
  const DrawCall* FindText(std::string_view text) const;
  // First picture draw of that picture, or null.
  const DrawCall* FindPicture(std::string_view picture) const;
  std::vector<std::string> Texts() const;
  // Every push was popped.
  bool Balanced() const { return clips_.empty() && opacities_.empty() && !unbalanced_; }

 private:
  DrawCall& Record(DrawCall::Kind kind);

  std::vector<DrawCall> calls_;
  std::vector<Rect> clips_;
  std::vector<float> opacities_;
  bool unbalanced_ = false;
  ApproxTextMeasurer measurer_;
};

}  // namespace ui
