#include "platform/web/WebCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"
#include "ui/LineBreak.h"
#include "ui/NineSlice.h"
#include "platform/web/WebGlue.h"

namespace {
// Display list operations; the glue reads them in the same order.
constexpr float kRect = 1;     // x y w h radius r g b a
constexpr float kPiece = 2;    // id sx sy sw sh dx dy dw dh r g b alpha
constexpr float kText = 3;     // offset length x y size bold align r g b a
constexpr float kClip = 4;     // x y w h
constexpr float kRestore = 5;  // ends a clip or a turn
constexpr float kTurn = 6;     // px py degrees

constexpr size_t kMaxWidths = 4096;
// Lines beside the view are measured at this one size and scaled: a size the browser has
// not set before costs far more than the drawing it could save (texts that pulse).
constexpr float kSpanSize = 64;
// A draw this far (device pixels) outside the visible area is left out: edge pixels the
// draw and the clip both cover only in part are kept.
constexpr float kCullMargin = 2;
// A frame whose changes cover more of the view than this is drawn whole.
constexpr float kMostOfTheView = 0.5f;

float Byte(float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f); }

// Bounds of a rectangle turned by degrees about a point.
ui::Rect Turned(const ui::Rect& r, ui::Vec2 pivot, float degrees) {
  const float a = degrees * 3.14159265358979f / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  float l = INFINITY, t = INFINITY, rt = -INFINITY, b = -INFINITY;
  for (const ui::Vec2 p : {ui::Vec2{r.x, r.y}, ui::Vec2{r.Right(), r.y}, ui::Vec2{r.x, r.Bottom()}, ui::Vec2{r.Right(), r.Bottom()}}) {
    const float x = pivot.x + (p.x - pivot.x) * c - (p.y - pivot.y) * s;
    const float y = pivot.y + (p.x - pivot.x) * s + (p.y - pivot.y) * c;
    l = std::min(l, x);
    t = std::min(t, y);
    rt = std::max(rt, x);
    b = std::max(b, y);
  }
  return {l, t, rt - l, b - t};
}

}  // namespace

WebCanvas::WebCanvas(WebPictures& pictures) : pictures_(pictures), visible_{{-1e9f, -1e9f, 2e9f, 2e9f}} {}

void WebCanvas::SetViewport(ui::Vec2 reference, const ui::Rect& area) {
  reference_ = reference;
  scale_ = std::max(0.01f, std::min(area.w / reference.x, area.h / reference.y));
  const float vw = std::round(reference.x * scale_);
  const float vh = std::round(reference.y * scale_);
  offset_ = {area.x + std::floor((area.w - vw) / 2), area.y + std::floor((area.h - vh) / 2)};
}

ui::Vec2 WebCanvas::DeviceToReference(ui::Vec2 d) const { return {(d.x - offset_.x) / scale_, (d.y - offset_.y) / scale_}; }

ui::Vec2 WebCanvas::ReferenceToDevice(ui::Vec2 p) const { return {p.x * scale_ + offset_.x, p.y * scale_ + offset_.y}; }

ui::Rect WebCanvas::ToDevice(const ui::Rect& r) const {
  return {r.x * scale_ + offset_.x, r.y * scale_ + offset_.y, r.w * scale_, r.h * scale_};
}

void WebCanvas::BeginFrame() {
  ops_.clear();
  spans_.clear();
  strings_.clear();
  clips_.clear();
  opacity_.clear();
  // Nothing outside the reference frame: screens wait beside it to slide in, and the
  // letterbox bars must not show them.
  const ui::Rect frame{offset_.x, offset_.y, std::round(reference_.x * scale_), std::round(reference_.y * scale_)};
  visible_.assign(1, frame);
  Op({kClip, frame.x, frame.y, frame.w, frame.h}, frame);
}

bool WebCanvas::Hidden(const ui::Rect& b) const {
  const ui::Rect& v = Visible();
  return culling_ && (b.Right() < v.x - kCullMargin || b.x > v.Right() + kCullMargin || b.Bottom() < v.y - kCullMargin ||
                      b.y > v.Bottom() + kCullMargin);
}

bool WebCanvas::EndFrame() {
  if (!clips_.empty() || !opacity_.empty()) Log::Warning("[WebCanvas] Unbalanced clip or opacity pushes");
  Op({kRestore});
  if (ops_ == drawn_ && strings_ == drawnStrings_ && !drawn_.empty()) {
    ++framesSkipped_;
    return false;
  }
  ui::Rect area;
  const ui::Rect& frame = visible_.front();
  if (ChangedArea(area) && area.w * area.h < kMostOfTheView * frame.w * frame.h && DrawArea(area)) {
    ++framesPartial_;
  } else {
    ws_canvas_draw(ops_.data(), ops_.size(), strings_.data(), Byte(clear_.r), Byte(clear_.g), Byte(clear_.b), 0, 0, 0, 0);
  }
  drawn_.swap(ops_);
  drawnStrings_.swap(strings_);
  drawnSpans_.swap(spans_);
  ++framesDrawn_;
  return true;
}

bool WebCanvas::SameOp(const Span& drawn, const Span& now) const {
  const float* a = drawn_.data() + drawn.at;
  const float* b = ops_.data() + now.at;
  if (a[0] != kText) return std::equal(a, a + drawn.size, b);
  // A text's place among the strings may move; its bytes must not.
  return std::equal(a + 2, a + drawn.size, b + 2) &&
         std::string_view(drawnStrings_).substr(static_cast<size_t>(a[1]), static_cast<size_t>(a[2])) ==
             std::string_view(strings_).substr(static_cast<size_t>(b[1]), static_cast<size_t>(b[2]));
}

bool WebCanvas::ChangedArea(ui::Rect& area) const {
  // Operations are matched by their place in the list, so a change of order counts too.
  if (drawn_.empty() || spans_.size() != drawnSpans_.size()) return false;
  float l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
  const auto add = [&](const ui::Rect& x) {
    if (x.w <= 0 || x.h <= 0) return;
    l = std::min(l, x.x);
    t = std::min(t, x.y);
    r = std::max(r, x.Right());
    b = std::max(b, x.Bottom());
  };
  for (size_t i = 0; i < spans_.size(); ++i) {
    const Span& was = drawnSpans_[i];
    const Span& now = spans_[i];
    if (was.size != now.size || drawn_[was.at] != ops_[now.at]) return false;
    if (SameOp(was, now)) continue;
    add(was.bounds);
    add(now.bounds);
  }
  if (l > r) {
    area = {};
    return true;
  }
  // Whole pixels, so the clip has no partly covered edge of its own.
  area.x = std::floor(l - kCullMargin);
  area.y = std::floor(t - kCullMargin);
  area.w = std::ceil(r + kCullMargin) - area.x;
  area.h = std::ceil(b + kCullMargin) - area.y;
  return true;
}

bool WebCanvas::DrawArea(const ui::Rect& area) {
  if (area.w <= 0 || area.h <= 0) return true;
  part_.clear();
  for (const Span& s : spans_) {
    const float kind = ops_[s.at];
    const ui::Rect& b = s.bounds;
    const bool draws = kind == kRect || kind == kPiece || kind == kText;
    if (draws && (b.Right() < area.x - kCullMargin || b.x > area.Right() + kCullMargin ||
                  b.Bottom() < area.y - kCullMargin || b.y > area.Bottom() + kCullMargin))
      continue;
    part_.insert(part_.end(), ops_.begin() + s.at, ops_.begin() + s.at + s.size);
  }
  return ws_canvas_draw(part_.data(), part_.size(), strings_.data(), Byte(clear_.r), Byte(clear_.g), Byte(clear_.b),
                        area.x, area.y, area.w, area.h) != 0;
}

void WebCanvas::FillRoundedRect(const ui::Rect& rect, float radius, const ui::Color& color) {
  const float alpha = color.a * Opacity();
  if (alpha <= 0 || Clipped()) return;
  const ui::Rect d = ToDevice(rect);
  if (d.w <= 0 || d.h <= 0 || Hidden(d)) return;
  const float r = std::min(radius * scale_, std::min(d.w, d.h) / 2);
  Op({kRect, d.x, d.y, d.w, d.h, r, Byte(color.r), Byte(color.g), Byte(color.b), alpha}, d);
}

void WebCanvas::DrawPicture(const ui::PictureDraw& draw) {
  const float alpha = draw.tint.a * Opacity();
  if (alpha <= 0 || Clipped()) return;
  const bool turned = std::fmod(draw.rotation, 360.0f) != 0;
  const ui::Vec2 pivot{draw.pivot.x * scale_ + offset_.x, draw.pivot.y * scale_ + offset_.y};
  const auto bounds = [&](const ui::Rect& r) { return turned ? Turned(r, pivot, draw.rotation) : r; };
  // Everything drawn lies within the destination: a picture that cannot show there is
  // not even painted (the screens beside the view would otherwise paint theirs at start).
  if (const ui::Rect all = ToDevice(draw.dest); all.w <= 0 || all.h <= 0 || Hidden(bounds(all))) return;
  const WebPictures::Picture& pic = pictures_.Get(draw.picture);
  if (pic.id < 0 || pic.width <= 0 || pic.height <= 0) return;
  ui::Rect dest = draw.dest;
  if (draw.preserveAspect) dest = ui::FitInside(dest, static_cast<float>(pic.width) / static_cast<float>(pic.height));
  const ui::Rect d = ToDevice(dest);
  if (d.w <= 0 || d.h <= 0) return;
  const ui::Edges sb = ui::ClampBorders(draw.borders, pic.width, pic.height);
  const float k = std::max(draw.borderScale, 0.0f) * scale_;
  ui::Edges db{sb.left * k, sb.top * k, sb.right * k, sb.bottom * k};
  ui::FitBorders(db.left, db.right, d.w);
  ui::FitBorders(db.top, db.bottom, d.h);
  const ui::Rect whole = bounds(d);
  if (Hidden(whole)) return;
  if (turned) Op({kTurn, pivot.x, pivot.y, draw.rotation}, whole);
  const float tr = Byte(draw.tint.r), tg = Byte(draw.tint.g), tb = Byte(draw.tint.b);
  const auto piece = [&](const ui::Rect& s, const ui::Rect& t) {
    const ui::Rect b = bounds(t);
    if (Hidden(b)) return;
    Op({kPiece, static_cast<float>(pic.id), s.x, s.y, s.w, s.h, t.x, t.y, t.w, t.h, tr, tg, tb, alpha}, b);
  };
  if (sb.IsZero()) {
    piece({0, 0, static_cast<float>(pic.width), static_cast<float>(pic.height)}, d);
  } else {
    for (const ui::SlicePiece& p : ui::NineSlicePieces(pic.width, pic.height, sb, d, db, draw.fillCenter))
      piece(p.src, p.dst);
  }
  if (turned) Op({kRestore});
}

namespace {
// The page's width of a line at a size, asked once per key (the cache starts over when full).
float MeasuredWidth(std::unordered_map<std::string, float>& cache, std::string key, const std::string& line,
                    float size, bool bold) {
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const float w = ws_text_width(line.data(), line.size(), size, bold ? 1 : 0);
  if (cache.size() >= kMaxWidths) cache.clear();
  cache.emplace(std::move(key), w);
  return w;
}
}  // namespace

float WebCanvas::LineWidth(const std::string& line, float size, bool bold) {
  if (line.empty()) return 0;
  // The key: the size's bits, the weight, the line.
  std::string key(sizeof size + 1, '\0');
  std::memcpy(key.data(), &size, sizeof size);
  key[sizeof size] = bold ? 'b' : 'r';
  key.append(line);
  return MeasuredWidth(widths_, std::move(key), line, size, bold);
}

float WebCanvas::LineSpan(const std::string& line, bool bold) {
  std::string key(1, bold ? 'b' : 'r');
  key.append(line);
  return MeasuredWidth(lineSpans_, std::move(key), line, kSpanSize, bold);
}

ui::TextLines WebCanvas::BreakLines(std::string_view utf8, const ui::TextStyle& style, float wrapWidth) {
  return ui::BreakLines(utf8, style.wrap ? wrapWidth : 0,
                        [&](const std::string& line) { return LineWidth(line, style.size, style.bold); });
}

ui::Vec2 WebCanvas::MeasureText(std::string_view utf8, const ui::TextStyle& style, float wrapWidth) {
  const ui::TextLines lines = BreakLines(utf8, style, wrapWidth);
  return {lines.width, style.size * kLineHeight * static_cast<float>(lines.lines.size())};
}

void WebCanvas::DrawText(std::string_view utf8, const ui::TextStyle& style, const ui::Rect& rect) {
  const float alpha = style.color.a * Opacity();
  if (utf8.empty() || alpha <= 0 || Clipped() || style.size <= 0) return;
  // One line needs no measuring: the page aligns it. Others break where they measure.
  const bool oneLine = !style.wrap && utf8.find('\n') == std::string_view::npos;
  ui::TextLines lines;
  if (oneLine) lines.lines.emplace_back(utf8);
  else lines = BreakLines(utf8, style, style.wrap ? rect.w : 0);
  const ui::Rect d = ToDevice(rect);
  const float lineH = style.size * kLineHeight * scale_;
  const float total = lineH * static_cast<float>(lines.lines.size());
  float y = style.vAlign == ui::VAlign::Top ? d.y : style.vAlign == ui::VAlign::Middle ? d.y + (d.h - total) / 2 : d.Bottom() - total;
  const float align = style.hAlign == ui::HAlign::Left ? 0.0f : style.hAlign == ui::HAlign::Center ? 1.0f : 2.0f;
  const float x = style.hAlign == ui::HAlign::Left ? d.x : style.hAlign == ui::HAlign::Center ? d.x + d.w / 2 : d.Right();
  const float px = style.size * scale_;
  const ui::Rect& v = Visible();
  for (const std::string& line : lines.lines) {
    // The glyphs stay within a size of the line's middle and of its advance (a tenth more
    // for scaling the advance from another size).
    const float mid = y + lineH / 2;
    ui::Rect b;
    const auto hidden = [&] {
      if (Hidden({v.x, mid - px, v.w, 2 * px})) return true;
      const float w = LineSpan(line, style.bold) * px / kSpanSize * 1.1f;
      const float left = align == 0 ? x : align == 1 ? x - w / 2 : x - w;
      b = {left - px, mid - px, w + 2 * px, 2 * px};
      return Hidden(b);
    };
    if (!line.empty() && !hidden()) {
      const float offset = static_cast<float>(strings_.size());
      strings_.append(line);
      Op({kText, offset, static_cast<float>(line.size()), x, mid, px, style.bold ? 1.0f : 0.0f, align,
          Byte(style.color.r), Byte(style.color.g), Byte(style.color.b), alpha},
         b);
    }
    y += lineH;
  }
}

void WebCanvas::PushClip(const ui::Rect& rect) {
  ui::Rect d = ToDevice(rect);
  if (!clips_.empty()) d = ui::Intersect(d, clips_.back());
  clips_.push_back(d);
  visible_.push_back(ui::Intersect(d, Visible()));
  Op({kClip, d.x, d.y, d.w, d.h}, d);
}

void WebCanvas::PopClip() {
  if (clips_.empty()) {
    Log::Warning("[WebCanvas] PopClip without PushClip");
    return;
  }
  clips_.pop_back();
  visible_.pop_back();
  Op({kRestore});
}

void WebCanvas::PushOpacity(float alpha) { opacity_.push_back(Opacity() * std::clamp(alpha, 0.0f, 1.0f)); }

void WebCanvas::PopOpacity() {
  if (opacity_.empty()) {
    Log::Warning("[WebCanvas] PopOpacity without PushOpacity");
    return;
  }
  opacity_.pop_back();
}
