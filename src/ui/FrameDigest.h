#pragma once
// A canvas that draws nothing and keeps a 64-bit digest of every call made to it, so a
// front end can tell a frame that would look the same as the last one drawn and skip it.
// Any front end uses the same rule: FrameChange::Changed decides, the canvas only draws.
#include <cstdint>

#include "ui/Canvas.h"

namespace ui {

class FrameDigest : public Canvas {
 public:
  // Draws wholly outside `visible` (a screen slid off to the side, its particles still
  // flying) change nothing on screen and leave the digest alone.
  explicit FrameDigest(Rect visible = {0, 0, 720, 1280}) : visible_(visible) {}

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

  void SetVisible(Rect visible) { visible_ = visible; }
  uint64_t Value() const { return hash_; }
  void Reset() { hash_ = kSeed; }

 private:
  static constexpr uint64_t kSeed = 0xcbf29ce484222325ull;
  void Mix(const void* data, size_t size);
  void Mix(float v);
  void Mix(const Rect& r);
  void Mix(const Color& c);
  bool Offscreen(const Rect& r, float rotation = 0, Vec2 pivot = {}) const;

  Rect visible_;
  uint64_t hash_ = kSeed;
  ApproxTextMeasurer measurer_;
};

// Whether a frame must be drawn: it differs from the last one drawn, or the target lost
// what it showed (a resized or exposed window).
class FrameChange {
 public:
  // draw renders the frame onto the canvas it is given (Game::Render, a splash's Render);
  // view is the part of it on screen, in its reference pixels. True when the frame
  // differs from the last one this returned true for.
  template <typename DrawFn>
  bool Changed(Rect view, DrawFn&& draw) {
    digest_.SetVisible(view);
    digest_.Reset();
    draw(static_cast<Canvas&>(digest_));
    const uint64_t now = digest_.Value();
    if (!invalid_ && drawnOnce_ && now == last_) return false;
    last_ = now;
    drawnOnce_ = true;
    invalid_ = false;
    return true;
  }
  // The next frame is drawn whatever it holds.
  void Invalidate() { invalid_ = true; }

 private:
  FrameDigest digest_;
  uint64_t last_ = 0;
  bool drawnOnce_ = false;
  bool invalid_ = false;
};

}  // namespace ui
