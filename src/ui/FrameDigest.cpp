/*
 * Folds the draw, clip and opacity calls into one running hash, in call order. Each call feeds a
 * letter for its kind first, so calls with equal numbers but different kinds give different bytes,
 * and then its parameters through the Mix overloads. Pictures, texts and rounded rectangles wholly
 * outside visible_ are left out, while clip and opacity calls are always mixed. The value covers
 * everything since the last Reset, so comparing two frames needs a Reset before each.
 */
#include "ui/FrameDigest.h"

#include <algorithm>
#include <cmath>

namespace ui {

void FrameDigest::Mix(const void* data, size_t size) {
  // FNV-1a: fast, and a collision only costs one skipped frame.
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash_ ^= p[i];
    hash_ *= 0x100000001b3ull;
  }
}

void FrameDigest::Mix(float v) {
  if (v == 0) v = 0;  // -0 and 0 look the same
  Mix(&v, sizeof v);
}

// Going field by field through the float overload makes a -0 in any field hash like 0, which
// hashing the raw struct would not.
void FrameDigest::Mix(const Rect& r) {
  Mix(r.x);
  Mix(r.y);
  Mix(r.w);
  Mix(r.h);
}

void FrameDigest::Mix(const Color& c) {
  Mix(c.r);
  Mix(c.g);
  Mix(c.b);
  Mix(c.a);
}

bool FrameDigest::Offscreen(const Rect& r, float rotation, Vec2 pivot) const {
  // A turned rectangle stays within the circle about its pivot through its farthest corner.
  Rect b = r;
  // A 30 by 40 rectangle turned about its own top-left corner reaches 50 from it, so the test uses
  // a 100 by 100 square centred on the pivot.
  if (rotation != 0) {
    float d = 0;
    for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}})
      d = std::max(d, (c - pivot).Length());
    b = {pivot.x - d, pivot.y - d, 2 * d, 2 * d};
  }
  // The comparisons are strict, so a rectangle that just touches the visible edge is still mixed.
  return b.x + b.w < visible_.x || b.y + b.h < visible_.y || b.x > visible_.x + visible_.w ||
         b.y > visible_.y + visible_.h;
}

void FrameDigest::FillRoundedRect(const Rect& rect, float radius, const Color& color) {
  if (Offscreen(rect)) return;
  const char kind = 'R';
  Mix(&kind, 1);
  Mix(rect);
  Mix(radius);
  Mix(color);
}

void FrameDigest::DrawPicture(const PictureDraw& d) {
  if (Offscreen(d.dest, d.rotation, d.pivot)) return;
  const char kind = 'P';
  Mix(&kind, 1);
  Mix(d.picture.data(), d.picture.size());
  Mix(d.dest);
  Mix(d.tint);
  Mix(d.borders.left);
  Mix(d.borders.top);
  Mix(d.borders.right);
  Mix(d.borders.bottom);
  Mix(d.borderScale);
  const char flags[2] = {static_cast<char>(d.fillCenter), static_cast<char>(d.preserveAspect)};
  Mix(flags, 2);
  Mix(d.rotation);
  Mix(d.pivot.x);
  Mix(d.pivot.y);
}

void FrameDigest::DrawText(std::string_view utf8, const TextStyle& style, const Rect& rect) {
  if (Offscreen(rect)) return;
  const char kind = 'T';
  Mix(&kind, 1);
  Mix(utf8.data(), utf8.size());
  const size_t n = utf8.size();
  // The length marks where the text ends and the font name begins; without it, text "ab" with font
  // "c" would feed the same bytes as "a" with "bc".
  Mix(&n, sizeof n);
  Mix(style.font.data(), style.font.size());
  Mix(style.size);
  Mix(style.color);
  const char flags[4] = {static_cast<char>(style.bold), static_cast<char>(style.hAlign),
                         static_cast<char>(style.vAlign), static_cast<char>(style.wrap)};
  Mix(flags, 4);
  Mix(rect);
}

void FrameDigest::PushClip(const Rect& rect) {
  const char kind = 'C';
  Mix(&kind, 1);
  Mix(rect);
}

void FrameDigest::PopClip() {
  const char kind = 'c';
  Mix(&kind, 1);
}

void FrameDigest::PushOpacity(float alpha) {
  const char kind = 'O';
  Mix(&kind, 1);
  Mix(alpha);
}

void FrameDigest::PopOpacity() {
  const char kind = 'o';
  Mix(&kind, 1);
}

}  // namespace ui
