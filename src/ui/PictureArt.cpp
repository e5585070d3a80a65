/*
 * Paints the interface's pictures in code, as RGBA pixmaps with straight alpha. A shape is a
 * signed distance function, negative inside and positive outside, built from the sdf primitives
 * and combined by Union, Subtract and Ring. Each painter starts from a transparent pixmap and lays
 * its shapes from back to front, so the order of the FillShape calls decides what covers what. The
 * registry maps names to painters or to other names, and RegisterBuiltinArt fills it without
 * painting anything yet.
 */
#include "ui/PictureArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Rounds half up; the value is never negative, so no call to lround (a third of the
// painting's time in a browser).
uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

// Text that does not parse as a colour gives white instead of an error.
Color Hex(const char* text) { return Color::FromHex(text).value_or(Color::White()); }

// A square with one pixel to spare beyond the radius: centre (44, 40) with r 14 spans x from 29 to
// 59.
Rect Around(Vec2 c, float r) { return {c.x - r - 1, c.y - r - 1, 2 * r + 2, 2 * r + 2}; }
Rect Whole(const Pixmap& pm) { return {0, 0, static_cast<float>(pm.width), static_cast<float>(pm.height)}; }

}  // namespace

// Source-over blending of one pixel in place. Colour bytes are not premultiplied by alpha, which
// is why the general case at the end divides by the resulting alpha.
void BlendOver(uint8_t* px, Color c, float coverage) {
  const float sa = Clamp01(c.a * coverage);
  if (sa <= 0) return;
  // Most pixels painted over are opaque (backgrounds) or empty: the same sums, fewer steps.
  if (px[3] == 255) {
    const float keep = (1 - sa) / 255.0f;
    px[0] = ToByte(c.r * sa + px[0] * keep);
    px[1] = ToByte(c.g * sa + px[1] * keep);
    px[2] = ToByte(c.b * sa + px[2] * keep);
    return;
  }
  // An empty pixel's colour bytes mean nothing, so the new colour is taken whole and only the
  // alpha carries the coverage.
  if (px[3] == 0) {
    px[0] = ToByte(c.r);
    px[1] = ToByte(c.g);
    px[2] = ToByte(c.b);
    px[3] = ToByte(sa);
    return;
  }
  const float da = px[3] / 255.0f;
  // Half-transparent over half-transparent gives 0.5 + 0.5 * 0.5 = 0.75, of which the old colour
  // contributes 0.25. The divisions below cannot hit zero, since sa is above zero here.
  const float oa = sa + da * (1 - sa);
  const float keep = da * (1 - sa);
  px[0] = ToByte((c.r * sa + px[0] / 255.0f * keep) / oa);
  px[1] = ToByte((c.g * sa + px[1] / 255.0f * keep) / oa);
  px[2] = ToByte((c.b * sa + px[2] / 255.0f * keep) / oa);
  px[3] = ToByte(oa);
}

// The buffer size reads the clamped members, not the parameters, so width and height must stay
// declared before rgba. The cast comes first so that the product is computed in size_t.
Pixmap::Pixmap(int w, int h)
    : width(std::max(w, 0)), height(std::max(h, 0)), rgba(static_cast<size_t>(width) * height * 4, 0) {}

Color Pixmap::ColorAt(int x, int y) const {
  const uint8_t* p = At(x, y);
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

// Steps through the alpha bytes alone. A pixmap without pixels counts as not opaque.
bool Pixmap::IsOpaque() const {
  for (size_t i = 3; i < rgba.size(); i += 4)
    if (rgba[i] != 255) return false;
  return !Empty();
}

namespace sdf {

// The shape is kept as an inner box grown by the radius, which is limited to half the shorter
// side. A 128 x 64 rectangle with radius 32 has half = (32, 0): a line grown into a capsule.
RoundedRect::RoundedRect(Rect r, float rad)
    : centre(r.Center()), half{}, radius(std::clamp(rad, 0.0f, std::min(r.w, r.h) / 2)) {
  half = {r.w / 2 - radius, r.h / 2 - radius};
}

float RoundedRect::operator()(Vec2 p) const {
  // Symmetry folds the point into one quadrant. Past the inner box the distance is the length of
  // the overshoot; within it, the nearer side counts as a negative value. The centre of that
  // capsule gives q = (-32, 0), hence 0 + 0 - 32 = -32.
  const Vec2 q{std::fabs(p.x - centre.x) - half.x, std::fabs(p.y - centre.y) - half.y};
  const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment::operator()(Vec2 p) const {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float len2 = Dot(ba, ba);
  // The nearest point of the line is clamped to the two ends, which makes the caps round. Equal
  // end points would divide by zero, so they give a disc about a.
  const float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0.0f;
  return (pa - ba * h).Length() - halfWidth;
}

// Takes the smallest squared distance to an edge and finds the sign by counting crossings, so the
// vertices may run in either direction. Fewer than three vertices put every point far outside.
Sdf Polygon(std::vector<Vec2> v) {
  return [v = std::move(v)](Vec2 p) {
    const size_t n = v.size();
    if (n < 3) return 1e9f;
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    // j trails i by one vertex, so the first pass handles the closing edge from the last vertex to
    // the first.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const Vec2 e = v[j] - v[i];
      const Vec2 w = p - v[i];
      const float len2 = Dot(e, e);
      const Vec2 b = w - e * (len2 > 0 ? Clamp01(Dot(w, e) / len2) : 0.0f);
      d = std::min(d, Dot(b, b));
      // One end of the edge is compared with >= and the other with <, so a ray through a shared
      // vertex is not counted twice and horizontal edges never flip the sign.
      const bool c1 = p.y >= v[i].y;
      const bool c2 = p.y < v[j].y;
      const bool c3 = e.x * w.y > e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}

Sdf Star(Vec2 centre, float outerRadius, float innerRadius) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? outerRadius : innerRadius;
    // Starts straight up, as y points down, and steps by 36 degrees, alternating outer and inner
    // points.
    const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
    pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return Polygon(std::move(pts));
}

Sdf Union(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

Sdf Subtract(Sdf a, Sdf cut) {
  // Negating the cut swaps its inside and outside, so the maximum is negative only within a and
  // outside the cut.
  return [a = std::move(a), cut = std::move(cut)](Vec2 p) { return std::max(a(p), -cut(p)); };
}

Sdf Ring(Sdf shape, float halfWidth) {
  // The band reaches halfWidth to both sides of the outline: a disc of radius 44 with 2.5 covers
  // radii 41.5 to 46.5.
  return [shape = std::move(shape), halfWidth](Vec2 p) { return std::fabs(shape(p)) - halfWidth; };
}

}  // namespace sdf

namespace detail {

// Returns x0, y0, x1, y1 with the ends exclusive, rounded outwards and cut to the pixmap. The
// square Around({90, 1120}, 260) on a 720 x 1280 pixmap becomes 0, 859, 351, 1280. Bounds wholly
// outside give a start at or past the end, so a loop over them does nothing.
std::array<int, 4> PixelBounds(const Pixmap& pm, const Rect& bounds) {
  return {std::max(0, static_cast<int>(std::floor(bounds.x))), std::max(0, static_cast<int>(std::floor(bounds.y))),
          std::min(pm.width, static_cast<int>(std::ceil(bounds.Right()))),
          std::min(pm.height, static_cast<int>(std::ceil(bounds.Bottom())))};
}

void OpaqueBytes(Color c, uint8_t out[4]) {
  out[0] = ToByte(c.r);
  out[1] = ToByte(c.g);
  out[2] = ToByte(c.b);
  out[3] = ToByte(c.a);
}

// Fills x0 up to but not including x1. The bytes in opaque must be those of colour, converted once
// by the caller instead of per pixel.
void FillSpan(Pixmap& pm, int y, int x0, int x1, Color colour, const uint8_t opaque[4]) {
  // Full coverage of an opaque colour replaces the pixel, as blending would.
  if (colour.a >= 1.0f) {
    for (int x = x0; x < x1; ++x) std::copy(opaque, opaque + 4, pm.At(x, y));
    return;
  }
  for (int x = x0; x < x1; ++x) BlendOver(pm.At(x, y), colour, 1.0f);
}

}  // namespace detail

// Gives fully transparent pixels the colour of their visible neighbours, so that smooth scaling
// does not mix black into the edges. Alpha stays 0, so a filled pixel never feeds another and the
// colour spreads by one pixel only.
void BleedIntoTransparent(Pixmap& pm) {
  const Pixmap source = pm;
  for (int y = 0; y < pm.height; ++y) {
    for (int x = 0; x < pm.width; ++x) {
      if (source.At(x, y)[3] != 0) continue;
      int sum[3] = {0, 0, 0};
      int weight = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= pm.width || ny >= pm.height) continue;
          const uint8_t* n = source.At(nx, ny);
          if (n[3] == 0) continue;
          // Weighting by alpha keeps a faint neighbour from counting as much as a solid one.
          // Adding half the weight before the division below rounds to nearest.
          for (int c = 0; c < 3; ++c) sum[c] += n[c] * n[3];
          weight += n[3];
        }
      }
      if (weight == 0) continue;
      uint8_t* p = pm.At(x, y);
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((sum[c] + weight / 2) / weight);
    }
  }
}

// Overwrites every pixel, alpha included, so it has to come before any shapes. Stops must be in
// ascending order, from 0 at the top row to 1 at the bottom row; rows outside their range take the
// nearest end's colour.
void FillVerticalGradient(Pixmap& pm, const std::vector<std::pair<float, Color>>& stops) {
  if (stops.empty() || pm.Empty()) return;
  for (int y = 0; y < pm.height; ++y) {
    const float t = pm.height > 1 ? static_cast<float>(y) / static_cast<float>(pm.height - 1) : 0.0f;
    Color c = stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i) {
      if (t <= stops[i].first) {
        const float span = stops[i].first - stops[i - 1].first;
        const float f = span > 0 ? Clamp01((t - stops[i - 1].first) / span) : 1.0f;
        c = Lerp(stops[i - 1].second, stops[i].second, f);
        break;
      }
      c = stops[i].second;
    }
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (int x = 0; x < pm.width; ++x) std::copy(px, px + 4, pm.At(x, y));
  }
}

// ---- shapes the views tint: white, so the image colour decides

Pixmap PaintCapsule() {
  // Round ends survive any stretch when drawn nine-sliced with these borders.
  Pixmap pm(128, 64);
  // Radius 32 is half the height, so each end is a full half circle and fits its 32-pixel border.
  FillShape(pm, Whole(pm), sdf::RoundedRect({0, 0, 128, 64}, 32), Color::White());
  pm.borders = {32, 32, 32, 32};
  return pm;
}

Pixmap PaintCapsuleRing() {
  // The capsule's edge alone, to mark a capsule by its shape as well as its colour.
  Pixmap pm(128, 64);
  // The outline is inset by 4 and the band is 3.5 to each side, so it lies 0.5 to 7.5 pixels in
  // from the edge and is not cut off.
  FillShape(pm, Whole(pm), sdf::Ring(sdf::RoundedRect({4, 4, 120, 56}, 28), 3.5f), Color::White());
  pm.borders = {32, 32, 32, 32};
  return pm;
}

Pixmap PaintCircle() {
  Pixmap pm(128, 128);
  FillShape(pm, Whole(pm), sdf::Disc({64, 64}, 64), Color::White());
  return pm;
}

Pixmap PaintRounded() {
  Pixmap pm(64, 64);
  FillShape(pm, Whole(pm), sdf::RoundedRect({0, 0, 64, 64}, 16), Color::White());
  pm.borders = {20, 20, 20, 20};
  return pm;
}

Pixmap PaintRing() {
  // An outline only, for the keyboard's focus ring and the grid's cell cursor.
  Pixmap pm(64, 64);
  FillShape(pm, Whole(pm), sdf::Ring(sdf::RoundedRect({3, 3, 58, 58}, 16), 3), Color::White());
  // The outer corners have radius 16 + 3 = 19, which the borders must exceed to keep the curves
  // out of the stretched part.
  pm.borders = {22, 22, 22, 22};
  return pm;
}

Pixmap PaintPanel() {
  // A faint rim keeps a white panel apart from a light background.
  Pixmap pm(96, 96);
  FillShape(pm, Whole(pm), sdf::RoundedRect({0, 0, 96, 96}, 28), Color::FromBytes(214, 218, 226));
  // Inset and radius both change by 2, which keeps the rim equally wide round the corners.
  FillShape(pm, Whole(pm), sdf::RoundedRect({2, 2, 92, 92}, 26), Color::White());
  pm.borders = {32, 32, 32, 32};
  return pm;
}

Pixmap PaintButton() {
  // A darker lip along the bottom gives the button its raised look.
  Pixmap pm(96, 96);
  FillShape(pm, Whole(pm), sdf::RoundedRect({0, 6, 96, 90}, 28), Color::FromBytes(190, 194, 204));
  FillShape(pm, Whole(pm), sdf::RoundedRect({0, 0, 96, 88}, 28), Color::White());
  // The 40 allows for the lip: the white face's lower corners begin to curve at y 60, 36 pixels
  // above the bottom, which a border of 32 would not cover.
  pm.borders = {32, 32, 32, 40};
  return pm;
}

Pixmap PaintCheck() {
  Pixmap pm(96, 96);
  // Both strokes share the point (40, 72), where their round ends form a smooth joint.
  const Sdf tick = sdf::Union(sdf::Segment({18, 50}, {40, 72}, 9), sdf::Segment({40, 72}, {80, 26}, 9));
  FillShape(pm, Whole(pm), tick, Color::White());
  return pm;
}

// The centre lies 4 pixels below the middle because a five-pointed star reaches 58 up but only
// about 47 down.
Pixmap PaintStar() {
  Pixmap pm(128, 128);
  // The SDF minus a little rounds the points.
  const Sdf star = sdf::Star({64, 68}, 58, 24);
  FillShape(pm, Whole(pm), [&](Vec2 p) { return star(p) - 2; }, Color::White());
  return pm;
}

// ---- icons in their own colours

Pixmap PaintCoin() {
  Pixmap pm(128, 128);
  const Vec2 c{64, 64};
  FillShape(pm, Whole(pm), sdf::Disc(c, 62), Hex("#B7791F"));
  FillShape(pm, Whole(pm), sdf::Disc(c, 54), Hex("#F6C344"));
  FillShape(pm, Whole(pm), sdf::Ring(sdf::Disc(c, 44), 2.5f), Hex("#D69E2E"));
  const Sdf star = sdf::Star({64, 67}, 28, 12);
  FillShape(pm, Whole(pm), star, Hex("#D69E2E"));
  // A soft shine on the upper left.
  FillShape(pm, Around({44, 40}, 14), sdf::Disc({44, 40}, 12), Color{1, 1, 1, 0.35f});
  return pm;
}

Pixmap PaintHint() {
  // A light bulb.
  Pixmap pm(128, 128);
  const Sdf bulb = sdf::Union(sdf::Disc({64, 50}, 38), sdf::Polygon({{40, 70}, {88, 70}, {78, 94}, {50, 94}}));
  FillShape(pm, Whole(pm), bulb, Hex("#F6AD23"));
  // Adding to the distance shrinks the shape, leaving a darker rim about 5 pixels wide.
  FillShape(pm, Whole(pm), [&](Vec2 p) { return bulb(p) + 5; }, Hex("#FFE066"));
  FillShape(pm, Whole(pm), sdf::Disc({50, 40}, 10), Color{1, 1, 1, 0.6f});
  FillShape(pm, Whole(pm), sdf::RoundedRect({48, 94, 32, 10}, 4), Hex("#8A94A6"));
  FillShape(pm, Whole(pm), sdf::RoundedRect({50, 106, 28, 10}, 4), Hex("#6B7385"));
  FillShape(pm, Whole(pm), sdf::RoundedRect({56, 116, 16, 8}, 4), Hex("#4A5263"));
  return pm;
}

Pixmap PaintLock() {
  Pixmap pm(128, 128);
  // The shackle: an arc over the body (the ring's lower half is covered by the body).
  const Sdf shackle = sdf::Union(sdf::Ring(sdf::Disc({64, 44}, 26), 7),
                                 sdf::Union(sdf::Segment({38, 44}, {38, 64}, 7), sdf::Segment({90, 44}, {90, 64}, 7)));
  // Drawn before the body, which starts at y 58 and hides the ring's bottom and the round ends of
  // the legs. The legs stand at 64 - 26 and 64 + 26, in line with the ring.
  FillShape(pm, Whole(pm), shackle, Hex("#8A94A6"));
  FillShape(pm, Whole(pm), sdf::RoundedRect({22, 58, 84, 64}, 14), Hex("#D69E2E"));
  FillShape(pm, Whole(pm), sdf::RoundedRect({27, 63, 74, 54}, 10), Hex("#F6C344"));
  const Sdf hole = sdf::Union(sdf::Disc({64, 84}, 9), sdf::Polygon({{59, 86}, {69, 86}, {72, 106}, {56, 106}}));
  FillShape(pm, Whole(pm), hole, Hex("#5A3E0F"));
  return pm;
}

Pixmap PaintBadge() {
  // The red dot that marks something new.
  Pixmap pm(64, 64);
  FillShape(pm, Whole(pm), sdf::Disc({32, 32}, 32), Color::White());
  FillShape(pm, Whole(pm), sdf::Disc({32, 32}, 27), Hex("#E53E3E"));
  return pm;
}

Pixmap PaintPlaceholder() {
  Pixmap pm(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Squares of 16 pixels: (0, 0) is magenta, (16, 0) dark, (16, 16) magenta again.
      const bool magenta = ((x / 16) + (y / 16)) % 2 == 0;
      uint8_t* p = pm.At(x, y);
      p[0] = magenta ? 255 : 20;
      p[1] = magenta ? 0 : 20;
      p[2] = magenta ? 255 : 20;
      p[3] = 255;
    }
  }
  const Sdf cross = sdf::Union(sdf::Segment({6, 6}, {58, 58}, 3), sdf::Segment({58, 6}, {6, 58}, 3));
  FillShape(pm, Whole(pm), cross, Color::White());
  return pm;
}

// ---- backgrounds

std::optional<Pixmap> PaintBackground(std::string_view name) {
  constexpr int W = 720;
  constexpr int H = 1280;
  Pixmap pm(W, H);
  if (name == "menu") {
    FillVerticalGradient(pm, {{0, Hex("#8EC5FC")}, {1, Hex("#E0C3FC")}});
    FillShape(pm, Around({600, 180}, 200), sdf::Disc({600, 180}, 190), Color{1, 1, 1, 0.12f});
    FillShape(pm, Around({90, 1120}, 260), sdf::Disc({90, 1120}, 250), Color{1, 1, 1, 0.10f});
  } else if (name == "meadow") {
    FillVerticalGradient(pm, {{0, Hex("#A8E6FF")}, {0.65f, Hex("#E8F8FF")}, {1, Hex("#E8F8FF")}});
    const auto hill = [](float base, float amp, float freq, float phase) {
      return [=](Vec2 p) { return base + amp * std::sin(p.x * freq + phase) - p.y; };
    };
    FillShape(pm, {0, 800, W, H - 800}, [&](Vec2 p) { return -hill(1010, 40, 0.008f, 0.5f)(p); }, Hex("#9AD96B"));
    FillShape(pm, {0, 900, W, H - 900}, [&](Vec2 p) { return -hill(1110, 30, 0.011f, 2.0f)(p); }, Hex("#6CBF4B"));
    FillShape(pm, Around({140, 200}, 60), sdf::Disc({140, 200}, 56), Hex("#FFF3B0"));
  } else if (name == "seaside") {
    // The stops at 0.55 and 0.56 lie about 13 rows apart, which reads as a sharp horizon between
    // sky and water.
    FillVerticalGradient(pm, {{0, Hex("#7FD1F5")}, {0.55f, Hex("#D9F3FF")}, {0.56f, Hex("#3FA9D8")}, {1, Hex("#1F6FA5")}});
    for (int i = 0; i < 6; ++i) {
      const float y = 760 + static_cast<float>(i) * 85;
      FillShape(pm, {0, y - 8, W, 16}, [=](Vec2 p) { return std::fabs(p.y - y - 4 * std::sin(p.x * 0.03f + static_cast<float>(i))) - 1.5f; },
                Color{1, 1, 1, 0.25f});
    }
    FillShape(pm, Around({560, 260}, 70), sdf::Disc({560, 260}, 64), Hex("#FFF6C9"));
  } else if (name == "sunset") {
    FillVerticalGradient(pm, {{0, Hex("#3B2667")}, {0.45f, Hex("#BC4E9C")}, {0.75f, Hex("#F8A85B")}, {1, Hex("#FFD89B")}});
    FillShape(pm, Around({360, 900}, 150), sdf::Disc({360, 900}, 140), Color{1.0f, 0.9f, 0.6f, 0.55f});
  } else if (name == "snowfield") {
    FillVerticalGradient(pm, {{0, Hex("#B8D8F2")}, {0.7f, Hex("#EAF4FB")}, {1, Hex("#FFFFFF")}});
    Scatter rng(7);
    for (int i = 0; i < 140; ++i) {
      // A braced list is evaluated left to right, so x takes the first number and y the second;
      // plain function arguments would not promise that order.
      const Vec2 c{rng.Next() * W, rng.Next() * H};
      const float r = 2 + rng.Next() * 4;
      FillShape(pm, Around(c, r), sdf::Disc(c, r), Color{1, 1, 1, 0.85f});
    }
  } else if (name == "starry") {
    FillVerticalGradient(pm, {{0, Hex("#0B1026")}, {0.6f, Hex("#1C2452")}, {1, Hex("#3A2F6B")}});
    Scatter rng(11);
    for (int i = 0; i < 160; ++i) {
      const Vec2 c{rng.Next() * W, rng.Next() * H};
      const float r = 0.8f + rng.Next() * 2.2f;
      FillShape(pm, Around(c, r), sdf::Disc(c, r), Color{1, 1, 0.95f, 0.5f + 0.5f * rng.Next()});
    }
    // The cutting disc sits 25 to the right and 15 up, which leaves a crescent on the lower left.
    FillShape(pm, Around({560, 200}, 60), sdf::Subtract(sdf::Disc({560, 200}, 56), sdf::Disc({585, 185}, 50)),
              Hex("#FFF3C4"));
  } else {
    return std::nullopt;
  }
  return pm;
}

// ---- registry

void PictureRegistry::Register(std::string name, Painter paint) {
  // Replaces any earlier entry of that name, alias or painter.
  entries_[std::move(name)] = Entry{std::move(paint), {}};
}

void PictureRegistry::Alias(std::string name, std::string target) {
  // The target is not checked here, so it may be registered later.
  entries_[std::move(name)] = Entry{{}, std::move(target)};
}

// Returns an alias's own entry without following it, and null for an unknown name.
const PictureRegistry::Entry* PictureRegistry::Find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> PictureRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

void RegisterBuiltinArt(PictureRegistry& r) {
  r.Register("capsule", PaintCapsule);
  r.Register("capsule/ring", PaintCapsuleRing);
  r.Register("circle", PaintCircle);
  r.Register("rounded", PaintRounded);
  r.Register("panel", PaintPanel);
  r.Register("ring", PaintRing);
  r.Register("button", PaintButton);
  r.Register("check", PaintCheck);
  r.Register("star", PaintStar);
  r.Register("coin", PaintCoin);
  r.Register("hint", PaintHint);
  r.Register("lock", PaintLock);
  r.Register("badge", PaintBadge);
  // Each name here must have a branch in PaintBackground, as its result is dereferenced unchecked.
  // The painter may outlive this loop because bg points to a string literal.
  for (const char* bg : {"menu", "meadow", "seaside", "sunset", "snowfield", "starry"})
    r.Register(std::string("bg/") + bg, [bg] { return *PaintBackground(bg); });
}

}  // namespace ui
