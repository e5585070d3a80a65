/*
 * Turns each draw into a DrawCall entry stamped with the opacity and clip in force at that moment.
 * Pushes and pops only change two stacks that Record reads, so a later pop leaves earlier entries
 * as they were. The finders search the entries in drawing order.
 */
#include "ui/RecordingCanvas.h"

namespace ui {

// The reference points into calls_, so fill it in before the next Record, which may move the
// entries. Pushed opacities 0.5 and 0.5 give 0.25.
DrawCall& RecordingCanvas::Record(DrawCall::Kind kind) {
  DrawCall& c = calls_.emplace_back();
  c.kind = kind;
  float a = 1;
  for (float o : opacities_) a *= o;
  c.opacity = a;
  if (!clips_.empty()) c.clip = clips_.back();
  return c;
}

void RecordingCanvas::FillRoundedRect(const Rect& rect, float radius, const Color& color) {
  DrawCall& c = Record(DrawCall::Kind::Rect);
  c.rect = rect;
  c.radius = radius;
  c.color = color;
}

void RecordingCanvas::DrawPicture(const PictureDraw& d) {
  DrawCall& c = Record(DrawCall::Kind::Picture);
  c.rect = d.dest;
  c.picture = std::string(d.picture);
  c.color = d.tint;
  c.borders = d.borders;
  c.borderScale = d.borderScale;
  c.rotation = d.rotation;
  c.pivot = d.pivot;
}

void RecordingCanvas::DrawText(std::string_view utf8, const TextStyle& style, const Rect& rect) {
  DrawCall& c = Record(DrawCall::Kind::Text);
  c.rect = rect;
  c.text = std::string(utf8);
  c.style = style;
  c.color = style.color;
}

// Each entry is already cut by the one below, so the top alone is the clip in force.
void RecordingCanvas::PushClip(const Rect& rect) { clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect)); }

// Popping an empty vector is undefined, so an extra pop is only noted; Balanced then stays false
// until Clear.
void RecordingCanvas::PopClip() {
  if (clips_.empty()) unbalanced_ = true;
  else clips_.pop_back();
}

void RecordingCanvas::PushOpacity(float alpha) { opacities_.push_back(alpha); }

void RecordingCanvas::PopOpacity() {
  if (opacities_.empty()) unbalanced_ = true;
  else opacities_.pop_back();
}

void RecordingCanvas::Clear() {
  calls_.clear();
  clips_.clear();
  opacities_.clear();
  unbalanced_ = false;
}

const DrawCall* RecordingCanvas::FindText(std::string_view text) const {
  for (const auto& c : calls_)
    if (c.kind == DrawCall::Kind::Text && c.text == text) return &c;
  return nullptr;
}

const DrawCall* RecordingCanvas::FindPicture(std::string_view picture) const {
  for (const auto& c : calls_)
    if (c.kind == DrawCall::Kind::Picture && c.picture == picture) return &c;
  return nullptr;
}

std::vector<std::string> RecordingCanvas::Texts() const {
  std::vector<std::string> out;
  for (const auto& c : calls_)
    if (c.kind == DrawCall::Kind::Text) out.push_back(c.text);
  return out;
}

}  // namespace ui
