#pragma once
// The drawing interface of the view tree on the page's canvas 2D context. A frame is
// recorded as a display list of floats in device pixels (the reference frame scaled to
// the canvas, letterboxed, at the screen's pixel ratio) and handed to the glue in one
// call; a frame whose list equals the last one drawn is not drawn at all. What lies wholly
// outside the clip (the screens waiting beside the view, mostly) is left out of the list.
// When only a few operations differ from the last frame, only the pixels they touch are
// drawn again: the canvas is cleared and redrawn within the bounds of what changed.
// Pictures are uploaded once (WebPictures); texts are set by the browser in its
// sans-serif font.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/Canvas.h"
#include "ui/LineBreak.h"
#include "platform/web/WebPictures.h"

class WebCanvas : public ui::Canvas {
 public:
  explicit WebCanvas(WebPictures& pictures);

  // Fits the reference frame (the given size) into an area of the canvas, in device
  // pixels, keeping its shape (letterboxed).
  void SetViewport(ui::Vec2 reference, const ui::Rect& area);
  void SetClearColor(ui::Color c) {
    clear_ = c;
    Invalidate();
  }
  float Scale() const { return scale_; }
  ui::Vec2 Offset() const { return offset_; }
  ui::Vec2 DeviceToReference(ui::Vec2 device) const;
  ui::Vec2 ReferenceToDevice(ui::Vec2 reference) const;

  // Starts recording; EndFrame hands the list to the page unless it is unchanged.
  // Returns whether the frame was drawn.
  void BeginFrame();
  bool EndFrame();
  // The next EndFrame draws the whole frame, even an unchanged one (the canvas was resized
  // or cleared).
  void Invalidate() { drawn_.clear(); }
  // Draws everything, hidden or not (for comparing the pictures in tests).
  void SetCulling(bool on) { culling_ = on; }
  uint64_t FramesDrawn() const { return framesDrawn_; }
  uint64_t FramesSkipped() const { return framesSkipped_; }
  // Frames drawn again only where they changed.
  uint64_t FramesPartial() const { return framesPartial_; }
  // Length of the display list last drawn.
  size_t OpsDrawn() const { return drawn_.size(); }

  // ui::Canvas
  void FillRoundedRect(const ui::Rect& rect, float radius, const ui::Color& color) override;
  void DrawPicture(const ui::PictureDraw& draw) override;
  void DrawText(std::string_view utf8, const ui::TextStyle& style, const ui::Rect& rect) override;
  void PushClip(const ui::Rect& rect) override;
  void PopClip() override;
  void PushOpacity(float alpha) override;
  void PopOpacity() override;
  // In reference pixels, so layout does not depend on the screen.
  ui::Vec2 MeasureText(std::string_view utf8, const ui::TextStyle& style, float wrapWidth) override;

  // Line height of a text as a multiple of its size.
  static constexpr float kLineHeight = 1.17f;

 private:
  float LineWidth(const std::string& line, float size, bool bold);
  // Width of a line at kSpanSize, for leaving out lines beside the view.
  float LineSpan(const std::string& line, bool bold);
  ui::TextLines BreakLines(std::string_view utf8, const ui::TextStyle& style, float wrapWidth);
  ui::Rect ToDevice(const ui::Rect& r) const;
  float Opacity() const { return opacity_.empty() ? 1.0f : opacity_.back(); }
  // What the clips and the reference frame leave visible, in device pixels.
  const ui::Rect& Visible() const { return visible_.back(); }
  bool Clipped() const {
    const ui::Rect& c = culling_ || clips_.empty() ? Visible() : clips_.back();
    return c.w < 0.5f || c.h < 0.5f;
  }
  // True when nothing drawn within bounds (device pixels) can reach a visible pixel.
  bool Hidden(const ui::Rect& bounds) const;
  // One operation of the list and the device pixels it may touch (none for the ends of
  // clips and turns; a clip's rectangle; a turn's whole picture).
  struct Span {
    uint32_t at;
    uint32_t size;
    ui::Rect bounds;
  };
  void Op(std::initializer_list<float> values, const ui::Rect& bounds = {}) {
    spans_.push_back({static_cast<uint32_t>(ops_.size()), static_cast<uint32_t>(values.size()), bounds});
    ops_.insert(ops_.end(), values);
  }
  bool SameOp(const Span& drawn, const Span& now) const;
  // The pixels (device, whole) that differ between the list drawn and this one; false when
  // the two lists differ in their shape and the whole frame is drawn.
  bool ChangedArea(ui::Rect& area) const;
  // Draws the operations of this frame that reach area, clipped to it; false when the
  // page has lost the last frame's pixels.
  bool DrawArea(const ui::Rect& area);

  WebPictures& pictures_;
  ui::Color clear_ = ui::Color::Black();
  ui::Vec2 reference_{720, 1280};
  float scale_ = 1;
  ui::Vec2 offset_;
  std::vector<float> ops_;
  std::string strings_;
  std::vector<Span> spans_;
  std::vector<float> drawn_;
  std::string drawnStrings_;
  std::vector<Span> drawnSpans_;
  std::vector<float> part_;  // the operations of a partial frame
  std::vector<ui::Rect> clips_;    // device pixels, intersected
  std::vector<ui::Rect> visible_;  // the same with the reference frame; never empty
  std::vector<float> opacity_;
  std::unordered_map<std::string, float> widths_;
  std::unordered_map<std::string, float> lineSpans_;
  bool culling_ = true;
  uint64_t framesDrawn_ = 0;
  uint64_t framesSkipped_ = 0;
  uint64_t framesPartial_ = 0;
};
