#include "look/GameArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

namespace ui {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Clamping comes first to keep the cast in range: 1.2 would otherwise become 306 and wrap to 50 in
// a byte. Rounding sends 0.5 to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
// Text that does not parse turns into white, so a mistyped literal shows as a white shape and not
// as an error.
Color Hex(const char* text) { return Color::FromHex(text).value_or(Color::White()); }
Color Darker(Color c, float f = 0.78f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// The white takes over c's alpha, so a translucent colour gets lighter without getting more
// opaque.
Color Lighter(Color c, float t) { return Lerp(c, Color::White().WithAlpha(c.a), t); }
// The weights add up to 1, so a grey stays as it is; t runs from 0 for the full colour to 1 for a
// grey of like brightness.
Color Muted(Color c, float t) {
  const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return Lerp(c, Color{grey, grey, grey, c.a}, t);
}
Rect Whole(const Pixmap& pm) { return {0, 0, static_cast<float>(pm.width), static_cast<float>(pm.height)}; }
// Leaves 2 px around the circle for its soft edge: radius 10 gives a square of side 24. With a
// tighter box the outline would be cut flat where it touches the sides.
Rect Around(Vec2 c, float r) { return {c.x - r - 2, c.y - r - 2, 2 * r + 4, 2 * r + 4}; }
Rect Grow(const Rect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// Changes ASCII letters only. The bytes of multi-byte UTF-8 characters lie outside A to Z and pass
// through, so names in other scripts stay intact but keep their case.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

// This is the 32-bit FNV-1a hash, and the multiplication is meant to wrap. The result picks the
// colours and creatures of records that name none, so changing it would change how those look.
// Reading the bytes as unsigned char keeps the result the same where plain char is signed.
uint32_t Hash(std::string_view s) {
  uint32_t h = 2166136261u;
  for (unsigned char ch : s) h = (h ^ ch) * 16777619u;
  return h;
}

// ---- shapes beyond the shared ones

Sdf Ellipse(Vec2 c, float rx, float ry) {
  // An approximate distance: the point is scaled so that the ellipse becomes a unit circle, and
  // the result is scaled back by the smaller radius. It is exact on the outline but too small
  // along the long axis: with radii 30 and 11, a point 10 px beyond the long end gets about 3.7.
  // Offsetting an ellipse therefore moves its long ends further than its flat sides. Both radii
  // must be above zero.
  return [=](Vec2 p) {
    const Vec2 q{(p.x - c.x) / rx, (p.y - c.y) / ry};
    return (q.Length() - 1) * std::min(rx, ry);
  };
}

// Taking an amount off the distance moves the outline outwards: a point 3 px outside has distance
// 3, and with by = 4 it gets -1 and counts as inside. A negative amount shrinks the shape, which
// is how the rims are made.
Sdf Offset(Sdf shape, float by) {
  return [shape = std::move(shape), by](Vec2 p) { return shape(p) - by; };
}

// Looks the point up at p - by in the unmoved shape, which shifts the picture by +by.
Sdf Moved(Sdf shape, Vec2 by) {
  return [shape = std::move(shape), by](Vec2 p) { return shape(p - by); };
}

// Only the part of a shape on one side of a line: where p.x > x (dir +1) or p.x < x (dir -1).
Sdf ClipX(Sdf shape, float x, float dir) {
  // The larger of two distances is the intersection of two shapes. With x = 76 and dir = 1, a
  // point at 80 gets -4 from the line, so the shape decides unless it is deeper still, while a
  // point at 70 gets +6 and falls outside.
  return [shape = std::move(shape), x, dir](Vec2 p) { return std::max(shape(p), (x - p.x) * dir); };
}
// Works like ClipX across the other axis. As y grows downwards, dir +1 keeps the part below the
// line and -1 the part above it.
Sdf ClipY(Sdf shape, float y, float dir) {
  return [shape = std::move(shape), y, dir](Vec2 p) { return std::max(shape(p), (y - p.y) * dir); };
}

// A four-pointed twinkle.
Sdf Twinkle(Vec2 c, float r) {
  std::vector<Vec2> pts;
  // The eight corners alternate between the full radius and 0.3 of it, in steps of 45 degrees from
  // straight up, so the even ones form the four points.
  for (int i = 0; i < 8; ++i) {
    const float rad = i % 2 == 0 ? r : r * 0.3f;
    const float a = -kPi / 2 + static_cast<float>(i) * kPi / 4;
    pts.push_back({c.x + rad * std::cos(a), c.y + rad * std::sin(a)});
  }
  return sdf::Polygon(std::move(pts));
}

// A drop with its point upwards: a disc and the two tangents from the tip.
Sdf Drop(Vec2 c, float r) {
  constexpr float k = 2.1f;  // tip distance over radius
  // The radius to a tangent point meets the tangent at a right angle, so the angle at the centre
  // has cosine r / (k * r) = 1 / k. For r = 10 the tip lies 21 above the centre and the tangents
  // touch about 4.8 above it and 8.8 to each side. A k of 1 or less would leave no tangents.
  const float phi = std::acos(1 / k);
  const Vec2 tip{c.x, c.y - k * r};
  const Vec2 t1{c.x - r * std::sin(phi), c.y - r * std::cos(phi)};
  const Vec2 t2{c.x + r * std::sin(phi), c.y - r * std::cos(phi)};
  // The polygon runs through the disc's centre, so the two parts overlap widely and no seam shows
  // between them.
  return sdf::Union(sdf::Disc(c, r), sdf::Polygon({tip, t2, c, t1}));
}

Sdf Polyline(const std::vector<Vec2>& pts, float halfWidth) {
  // Reads the first two points unconditionally, so a caller must pass at least two. Neighbouring
  // segments share an end point, which closes the corners.
  Sdf out = sdf::Segment(pts[0], pts[1], halfWidth);
  for (size_t i = 2; i < pts.size(); ++i) out = sdf::Union(out, sdf::Segment(pts[i - 1], pts[i], halfWidth));
  return out;
}

Sdf LetterZ(Vec2 topLeft, float size, float halfWidth) {
  const Vec2 a = topLeft, b{topLeft.x + size, topLeft.y}, c{topLeft.x, topLeft.y + size},
             d{topLeft.x + size, topLeft.y + size};
  // The points run top left, top right, bottom left, bottom right. The size measures the centre
  // lines, so the painted letter reaches half a stroke further on each side.
  return Polyline({a, b, c, d}, halfWidth);
}

Sdf Cloud(Vec2 c, float s) {
  // The lumps are placed relative to c and scale with s. Together they reach from 62 * s left to
  // 64 * s right of c, and from 54 * s above to 26 * s below; the bounds in Clouds have to contain
  // this.
  Sdf base = sdf::RoundedRect({c.x - 62 * s, c.y - 8 * s, 124 * s, 34 * s}, 17 * s);
  base = sdf::Union(base, sdf::Disc({c.x - 28 * s, c.y - 10 * s}, 26 * s));
  base = sdf::Union(base, sdf::Disc({c.x + 12 * s, c.y - 22 * s}, 32 * s));
  return sdf::Union(base, sdf::Disc({c.x + 44 * s, c.y - 2 * s}, 20 * s));
}

// The ground below a wavy line y = base + amp * sin(x * freq + phase); the distance is
// corrected for the slope so the edge stays evenly soft.
Sdf Hill(float base, float amp, float freq, float phase) {
  return [=](Vec2 p) {
    const float y = base + amp * std::sin(p.x * freq + phase);
    const float slope = amp * freq * std::cos(p.x * freq + phase);
    // Points below the line come out negative, that is, inside. The vertical gap overstates the
    // distance on a slope: where the line rises at 45 degrees, a gap of 10 is a distance of about
    // 7.1, which is 10 divided by the root of 2.
    return (y - p.y) / std::sqrt(1 + slope * slope);
  };
}

// ---- painting in the house style

// Fills a shape with a vertical gradient from top (at bounds' top) to bottom.
void FillShapeGradient(Pixmap& pm, const Rect& bounds, const Sdf& shape, Color top, Color bottom) {
  // Paints one pixel row at a time, each in its own flat colour. The bounds do two jobs: they set
  // where the gradient starts and ends, and they limit what is painted, so a part of the shape
  // outside them stays unpainted. Rows beyond the picture are skipped.
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y)));
  const int y1 = std::min(pm.height, static_cast<int>(std::ceil(bounds.Bottom())));
  for (int y = y0; y < y1; ++y) {
    // Takes the colour at the middle of the row: over a height of 88 from y = 0, the first row
    // gets 0.5 / 88 and the last 87.5 / 88. The clamp covers bounds that start at a fraction of a
    // pixel, and the test avoids dividing by a zero height.
    const float t = bounds.h > 0 ? Clamp01((static_cast<float>(y) + 0.5f - bounds.y) / bounds.h) : 0.0f;
    FillShape(pm, {bounds.x, static_cast<float>(y), bounds.w, 1}, shape, Lerp(top, bottom, t));
  }
}

// A shadow that fades out over `soft` pixels around the shape.
void SoftShadow(Pixmap& pm, const Rect& bounds, const Sdf& shape, Vec2 offset, float soft, float alpha) {
  const Sdf moved = Moved(shape, offset);
  // Dividing the distance by soft makes it grow that much more slowly, which spreads the soft edge
  // over many pixels. The last argument tells FillShape about the gentler slope, and the bounds
  // grow by soft so that the fade is not cut off. soft must be above zero.
  FillShape(pm, Grow({bounds.x + offset.x, bounds.y + offset.y, bounds.w, bounds.h}, soft),
            [&](Vec2 p) { return moved(p) / soft; }, Color{0.1f, 0.12f, 0.2f, alpha}, 1.5f / soft);
}

// The look every plate of the game shares: soft shadow, darker rim, fill lighter at the top.
void Plate(Pixmap& pm, const Rect& bounds, const Sdf& shape, Color fill, float rim = 4.0f, float shadow = 0.16f) {
  // Each layer hides the middle of the one before, so the order matters: shadow, then the full
  // shape in the darker colour, then the shape shrunk by rim, which leaves a band of that width
  // showing. A shadow of 0 leaves the shadow out, for plates that sit on top of others.
  if (shadow > 0) SoftShadow(pm, bounds, shape, {0, 4}, 5, shadow);
  FillShape(pm, Grow(bounds, 1), shape, Darker(fill, 0.8f));
  FillShapeGradient(pm, bounds, Offset(shape, -rim), Lighter(fill, 0.35f), fill);
}

void Shine(Pixmap& pm, Vec2 c, float rx, float ry, float alpha = 0.45f) {
  // The box is built from the larger radius, so the ellipse fits whichever way it is stretched.
  FillShape(pm, Around(c, std::max(rx, ry)), Ellipse(c, rx, ry), Color{1, 1, 1, alpha});
}

// A white glyph with a soft darker shadow under it, as drawn on tiles.
void Glyph(Pixmap& pm, const Sdf& shape, Color shadowColour) {
  // The shadow must come first: the white shape then covers it except for the strip that sticks
  // out 3 px below. Both use the whole picture as bounds, so a glyph can be given anywhere on it.
  FillShape(pm, Whole(pm), Moved(shape, {0, 3}), shadowColour.WithAlpha(0.45f));
  FillShape(pm, Whole(pm), shape, Color::White());
}

// Keeps the proportions and centres the result: a 100 x 50 picture in a 116 x 116 box is scaled by
// 1.16 to 116 x 58 and placed 29 px down. An empty picture returns the box itself, which avoids a
// division by zero.
Rect FitInto(const Pixmap& src, const Rect& box) {
  if (src.Empty()) return box;
  const float s = std::min(box.w / static_cast<float>(src.width), box.h / static_cast<float>(src.height));
  const float w = static_cast<float>(src.width) * s;
  const float h = static_cast<float>(src.height) * s;
  return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

// Premultiplied bilinear sample; outside the picture is transparent.
void SamplePremultiplied(const Pixmap& src, float u, float v, float out[4]) {
  // Pixel centres lie at halves, so u = 0.5 reads pixel 0 alone. At u = 0 the left neighbour would
  // be pixel -1; it is skipped, and the result is half of pixel 0, which is what fades the
  // picture's border. floor is needed here because a plain cast would round -0.5 up to 0.
  const float fx = u - 0.5f;
  const float fy = v - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0);
  const float ty = fy - static_cast<float>(y0);
  out[0] = out[1] = out[2] = out[3] = 0;
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 2; ++i) {
      const int x = x0 + i;
      const int y = y0 + j;
      if (x < 0 || y < 0 || x >= src.width || y >= src.height) continue;
      const float w = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
      const uint8_t* p = src.At(x, y);
      // The colour is weighted by alpha as well as by position, so the hidden colour of a
      // transparent pixel does not bleed into its neighbours.
      const float a = p[3] / 255.0f * w;
      out[0] += p[0] / 255.0f * a;
      out[1] += p[1] / 255.0f * a;
      out[2] += p[2] / 255.0f * a;
      out[3] += a;
    }
  }
}

// ---- emoji, or a painted stand-in

enum class Mood { Calm, Happy, Sad, Sleepy };

// The numbers are positions in a record's list of reaction pictures. Whatever is not listed is
// calm, including the -1 that stands for the plain icon.
Mood MoodOf(int reaction) {
  switch (reaction) {
    case 3: case 5: return Mood::Happy;   // Found, Clear
    case 2: case 6: return Mood::Sad;     // Mistake, Fail
    case 4: return Mood::Sleepy;          // Delay
    default: return Mood::Calm;
  }
}

// A friendly face drawn in the disc when no emoji can be had.
void StandInFace(Pixmap& pm, Vec2 c, Color disc, Mood mood) {
  // The ink is the disc's own colour made dark, so the face suits whatever disc it is drawn on.
  // The offsets are fixed pixels and do not scale with the disc.
  const Color ink = Darker(disc, 0.35f);
  const Rect all = Whole(pm);
  FillShape(pm, all, sdf::Disc({c.x - 34, c.y + 14}, 11), Hex("#FF8FAB").WithAlpha(0.45f));
  FillShape(pm, all, sdf::Disc({c.x + 34, c.y + 14}, 11), Hex("#FF8FAB").WithAlpha(0.45f));
  if (mood == Mood::Sleepy) {
    FillShape(pm, all, sdf::Segment({c.x - 28, c.y - 8}, {c.x - 12, c.y - 8}, 3.5f), ink);
    FillShape(pm, all, sdf::Segment({c.x + 12, c.y - 8}, {c.x + 28, c.y - 8}, 3.5f), ink);
  } else {
    FillShape(pm, all, sdf::Disc({c.x - 20, c.y - 10}, 8), ink);
    FillShape(pm, all, sdf::Disc({c.x + 20, c.y - 10}, 8), ink);
    FillShape(pm, all, sdf::Disc({c.x - 17, c.y - 13}, 2.5f), Color::White());
    FillShape(pm, all, sdf::Disc({c.x + 23, c.y - 13}, 2.5f), Color::White());
  }
  switch (mood) {
    case Mood::Calm:
      // Keeping the part of the ring below c.y + 8 leaves its lower arc, a smile.
      FillShape(pm, all, ClipY(sdf::Ring(sdf::Disc({c.x, c.y + 4}, 16), 3.5f), c.y + 8, 1), ink);
      break;
    case Mood::Happy:
      FillShape(pm, all, ClipY(sdf::Disc({c.x, c.y + 8}, 16), c.y + 8, 1), ink);
      // The tongue is the overlap of two discs. The second shares the mouth's centre but has
      // radius 13 against the mouth's 16, which keeps the tongue 3 px away from the curved edge.
      FillShape(pm, all, [&](Vec2 p) { return std::max(sdf::Disc({c.x, c.y + 22}, 8)(p), sdf::Disc({c.x, c.y + 8}, 13)(p)); },
                Hex("#FF6B81"));
      break;
    case Mood::Sad:
      // Here the ring sits lower and the part above the line is kept, so the upper arc remains and
      // the mouth turns down.
      FillShape(pm, all, ClipY(sdf::Ring(sdf::Disc({c.x, c.y + 30}, 14), 3.5f), c.y + 26, -1), ink);
      break;
    case Mood::Sleepy:
      FillShape(pm, all, sdf::Disc({c.x, c.y + 16}, 6), ink);
      break;
  }
}

// Whether the emoji could be drawn into box.
bool DrawEmoji(Pixmap& pm, const EmojiRasterizer& emoji, std::string_view text, const Rect& box) {
  if (!emoji || text.empty()) return false;
  const Pixmap glyph = emoji(text);
  if (glyph.Empty()) return false;
  DrawPixmap(pm, glyph, FitInto(glyph, box));
  return true;
}

// A small white badge in the corner of an avatar, holding an expression emoji.
void Badge(Pixmap& pm, const EmojiRasterizer& emoji, std::string_view text, Vec2 c) {
  if (!emoji) return;
  // The glyph is fetched before anything is painted, so a missing emoji leaves no empty white disc
  // behind.
  const Pixmap glyph = emoji(text);
  if (glyph.Empty()) return;
  const Sdf disc = sdf::Disc(c, 27);
  SoftShadow(pm, Around(c, 27), disc, {0, 3}, 4, 0.18f);
  FillShape(pm, Around(c, 27), disc, Hex("#D6DAE2"));
  FillShape(pm, Around(c, 27), sdf::Disc(c, 25), Color::White());
  // The box of side 38 has a half diagonal of about 26.9, so even a square glyph with full corners
  // stays within the badge's radius of 27.
  DrawPixmap(pm, glyph, FitInto(glyph, {c.x - 19, c.y - 19, 38, 38}));
}

void Sparkles(Pixmap& pm, const std::vector<std::pair<Vec2, float>>& at, const std::vector<Color>& colours) {
  for (size_t i = 0; i < at.size(); ++i) {
    const auto& [c, r] = at[i];
    // The colours repeat when there are more sparkles than colours, so one colour is enough for a
    // whole group. The list must not be empty, since its size is the divisor.
    const Color col = colours[i % colours.size()];
    FillShape(pm, Around(c, r + 3), Offset(Twinkle(c, r), 2.0f), Darker(col, 0.82f));
    FillShape(pm, Around(c, r), Twinkle(c, r), col);
    FillShape(pm, Around(c, r * 0.3f), sdf::Disc(c, r * 0.22f), Color{1, 1, 1, 0.85f});
  }
}

void WaterDrop(Pixmap& pm, Vec2 c, float r) {
  const Sdf drop = Drop(c, r);
  const Rect b = Around({c.x, c.y - r}, 2.2f * r);
  FillShape(pm, b, drop, Hex("#3E8ED0"));
  // The rectangle runs from the drop's tip, 2.1 * r above the centre, to its lowest point, r
  // below, so the gradient spans exactly the drop. The factor 2.1 is the same as k in Drop, and
  // the two have to change together.
  FillShapeGradient(pm, {c.x - r, c.y - 2.1f * r, 2 * r, 3.1f * r}, Offset(drop, -2.5f), Hex("#C9ECFF"), Hex("#7CC8F5"));
  FillShape(pm, Around({c.x - r * 0.35f, c.y - r * 0.1f}, r * 0.3f),
            Ellipse({c.x - r * 0.35f, c.y - r * 0.1f}, r * 0.22f, r * 0.32f), Color{1, 1, 1, 0.8f});
}

void Snores(Pixmap& pm, Color ink) {
  // Positions are fixed for the upper right of the avatar picture; the letters grow as they rise.
  const struct { Vec2 at; float size; } zs[] = {{{124, 50}, 14}, {{146, 28}, 18}, {{166, 4}, 21}};
  for (const auto& z : zs) {
    const Sdf letter = LetterZ(z.at, z.size, 2.8f);
    // The margin of 7 has room for half the stroke, 2.8, plus the white outline of 2.5 that keeps
    // the letter readable over the disc.
    const Rect box = Grow({z.at.x, z.at.y, z.size, z.size}, 7);
    FillShape(pm, box, Offset(letter, 2.5f), Color::White());
    FillShape(pm, box, letter, ink);
  }
}

void SpeedLines(Pixmap& pm, Color ink) {
  for (int i = 0; i < 3; ++i) {
    const float y = 78 + static_cast<float>(i) * 20;
    // The middle line starts 6 px further left than the other two, which staggers the group.
    const float x0 = i == 1 ? 2 : 8;
    FillShape(pm, {x0 - 5, y - 5, 30, 10}, sdf::Segment({x0, y}, {x0 + 20, y}, 3.5f), ink.WithAlpha(0.75f));
  }
}

// ---- tiles

Sdf TileShape() { return sdf::RoundedRect({8, 6, 144, 144}, 36); }

Pixmap BlankTile(Color fill) {
  Pixmap pm(kTilePictureSize, kTilePictureSize);
  // This rectangle repeats the one in TileShape, and they must stay equal: Plate uses it both as
  // the limit for painting and as the span of the gradient.
  Plate(pm, {8, 6, 144, 144}, TileShape(), fill);
  Shine(pm, {52, 30}, 30, 11, 0.4f);
  return pm;
}

// Chosen by hash modulo the length, so reordering the list or changing its length gives other
// colours to the records that depend on it.
constexpr std::array<const char*, 10> kPastels = {"#FFD6A5", "#FFC2C2", "#FFF3B0", "#CDF5C4", "#B5F0FA",
                                                  "#BFD7FF", "#D5CCFF", "#FFD1F0", "#D4F2E1", "#E9D5C3"};

// Creatures for avatars whose record names none.
constexpr std::array<const char*, 10> kSpareCreatures = {"🐼", "🐨", "🐯", "🐮", "🐷", "🐻", "🐹", "🐙", "🐢", "🐲"};

Color FromCatalog(const catalog::Color& c) { return Color{c.r, c.g, c.b, c.a}; }

// ---- mode motifs

enum class ModeMotif { Normal, Timed, Sequential, Daily };

Pixmap PaintModeTile(ModeMotif motif) {
  // Indexed by the enum's value, so the order must follow ModeMotif: Normal, Timed, Sequential,
  // Daily.
  static constexpr const char* kColours[] = {"#BFD7FF", "#FFD6A5", "#CDF5C4", "#FFC2C2"};
  const Color fill = Hex(kColours[static_cast<int>(motif)]);
  Pixmap pm = BlankTile(fill);
  const Color shade = Darker(fill, 0.55f);
  switch (motif) {
    case ModeMotif::Normal: {
      const Sdf glass = sdf::Union(sdf::Ring(sdf::Disc({70, 70}, 28), 8), sdf::Segment({92, 92}, {116, 116}, 10));
      Glyph(pm, glass, shade);
      // A translucent white disc lets the tile's colour show through, so the lens looks like
      // glass.
      FillShape(pm, Whole(pm), sdf::Disc({70, 70}, 20), Color{1, 1, 1, 0.35f});
      break;
    }
    case ModeMotif::Timed: {
      const Sdf watch = sdf::Union(sdf::Ring(sdf::Disc({80, 86}, 38), 7),
                                   sdf::Union(sdf::RoundedRect({70, 28, 20, 14}, 4), sdf::Segment({108, 50}, {116, 42}, 5)));
      Glyph(pm, watch, shade);
      FillShape(pm, Whole(pm), sdf::Disc({80, 86}, 30), Color{1, 1, 1, 0.35f});
      const Sdf hands = sdf::Union(sdf::Segment({80, 86}, {80, 62}, 5), sdf::Segment({80, 86}, {98, 96}, 5));
      FillShape(pm, Whole(pm), hands, shade);
      break;
    }
    case ModeMotif::Sequential: {
      for (int i = 0; i < 3; ++i) {
        const float y = 48 + static_cast<float>(i) * 30;
        const Sdf row = sdf::Union(sdf::Disc({46, y}, 10), sdf::RoundedRect({64, y - 7, 56, 14}, 7));
        Glyph(pm, row, shade);
      }
      // The tick is centred on the first row's disc at (46, 48) and is painted after the rows, so
      // that it lies on top of the white.
      const Sdf tick = sdf::Union(sdf::Segment({40, 48}, {45, 53}, 2.5f), sdf::Segment({45, 53}, {53, 43}, 2.5f));
      FillShape(pm, Whole(pm), tick, shade);
      break;
    }
    case ModeMotif::Daily: {
      const Sdf page = sdf::RoundedRect({34, 40, 92, 88}, 14);
      Glyph(pm, page, shade);
      // Cutting the page shape itself, and not painting a separate rectangle, gives the red header
      // the page's rounded top corners.
      FillShape(pm, Whole(pm), ClipY(page, 64, -1), Hex("#FF6B6B"));
      FillShape(pm, Whole(pm), sdf::Segment({58, 30}, {58, 50}, 5), shade);
      FillShape(pm, Whole(pm), sdf::Segment({102, 30}, {102, 50}, 5), shade);
      FillShape(pm, Whole(pm), Offset(sdf::Star({80, 98}, 24, 10), 1.5f), Hex("#F6C344"));
      break;
    }
  }
  return pm;
}

ModeMotif MotifForSlug(std::string_view slug) {
  if (slug == "timed") return ModeMotif::Timed;
  if (slug == "sequential") return ModeMotif::Sequential;
  if (slug == "daily") return ModeMotif::Daily;
  return ModeMotif::Normal;
}

ModeMotif MotifFor(const catalog::ModeInfo& mode) {
  // A mode can have more than one flag set, and the first match decides: a mode that is both daily
  // and timed gets the calendar.
  if (mode.isDaily) return ModeMotif::Daily;
  if (mode.isTimed) return ModeMotif::Timed;
  if (mode.isSequential) return ModeMotif::Sequential;
  return ModeMotif::Normal;
}

// ---- rewards

Pixmap PaintCoinPile() {
  Pixmap pm(kTilePictureSize, kTilePictureSize);
  const Pixmap coin = PaintCoin();
  SoftShadow(pm, {20, 110, 120, 30}, Ellipse({80, 130}, 58, 14), {0, 0}, 6, 0.18f);
  // The two smaller coins go first, so the large one in front overlaps them both.
  DrawPixmap(pm, coin, {14, 42, 76, 76});
  DrawPixmap(pm, coin, {70, 36, 76, 76});
  DrawPixmap(pm, coin, {34, 58, 92, 92});
  return pm;
}

// A mystery avatar: a disc with a question mark, a sparkle beside it.
Pixmap PaintMysteryAvatar(Color disc, bool daily) {
  Pixmap pm(kTilePictureSize, kTilePictureSize);
  const Vec2 c{80, 84};
  Plate(pm, Around(c, 62), sdf::Disc(c, 62), disc);
  Shine(pm, {56, 48}, 20, 10);
  const Vec2 q{80, 70};
  // Cutting the lower left quarter out of a ring leaves the hook of the question mark. The stem
  // starts 18 px below the ring's centre, on its lowest point, and the dot follows after a gap.
  const Sdf arc = sdf::Subtract(sdf::Ring(sdf::Disc(q, 18), 7), sdf::RoundedRect({q.x - 40, q.y, 40, 60}, 0));
  const Sdf mark = sdf::Union(arc, sdf::Segment({q.x, q.y + 18}, {q.x, q.y + 28}, 7));
  Glyph(pm, sdf::Union(mark, sdf::Disc({q.x, q.y + 46}, 7.5f)), Darker(disc, 0.5f));
  if (daily) {
    // The daily avatars come with the sun of the daily strip.
    const Vec2 s{128, 36};
    // Eight rays, 45 degrees apart, run from 19 to 27 px from the sun's centre, just clear of the
    // disc of radius 16 painted next.
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * kPi / 4;
      FillShape(pm, Around(s, 30), sdf::Segment(s + Vec2{std::cos(a), std::sin(a)} * 19, s + Vec2{std::cos(a), std::sin(a)} * 27, 3.5f),
                Hex("#F6A823"));
    }
    Plate(pm, Around(s, 16), sdf::Disc(s, 16), Hex("#FFD166"), 3, 0);
  } else {
    Sparkles(pm, {{{130, 34}, 18}, {{28, 130}, 11}}, {Hex("#FFD166")});
  }
  return pm;
}

enum class RewardKind { Coins, Char, DailyChar };

Pixmap PaintReward(RewardKind kind) {
  switch (kind) {
    case RewardKind::Char: return PaintMysteryAvatar(Hex("#D5CCFF"), false);
    case RewardKind::DailyChar: return PaintMysteryAvatar(Hex("#FFE9A8"), true);
    case RewardKind::Coins: break;
  }
  // Coins leave the switch and end here, so every path returns a picture.
  return PaintCoinPile();
}

// ---- interface pictures

Pixmap PaintShadedButton(Color c) {
  Pixmap pm(96, 96);
  FillShape(pm, Whole(pm), sdf::RoundedRect({0, 6, 96, 90}, 28), Darker(c, 0.72f));
  // The face ends at 88 while the darker shape below reaches 96, which leaves a lip of 8 px that
  // makes the button look raised.
  FillShapeGradient(pm, {0, 0, 96, 88}, sdf::RoundedRect({0, 0, 96, 88}, 28), Lighter(c, 0.22f), c);
  FillShape(pm, Whole(pm), sdf::RoundedRect({10, 5, 76, 30}, 15), Color{1, 1, 1, 0.22f});
  // The borders are the parts that keep their size when the button is stretched. 32 contains the
  // corner radius of 28; the last one is 40 to take in the 8 px lip as well.
  pm.borders = {32, 32, 32, 40};
  return pm;
}

Pixmap PaintBubble() {
  Pixmap pm(128, 112);
  // The tail is joined to the body as one shape, so the shadow, the grey outline and the white
  // fill run round both without a line between them. Its points end at x = 36, within the left
  // border of 38.
  const Sdf body = sdf::Union(sdf::RoundedRect({2, 2, 124, 90}, 28), sdf::Polygon({{12, 80}, {36, 86}, {8, 108}}));
  SoftShadow(pm, Whole(pm), body, {0, 2}, 3, 0.10f);
  FillShape(pm, Whole(pm), body, Hex("#D6DAE2"));
  FillShape(pm, Whole(pm), Offset(body, -2.5f), Color::White());
  // The tail lies inside the left border, so stretching never bends it.
  pm.borders = {38, 32, 32, 48};
  return pm;
}

Pixmap PaintNewRibbon() {
  Pixmap pm(128, 56);
  const Sdf ribbon = sdf::Polygon({{2, 6}, {126, 6}, {114, 28}, {126, 50}, {2, 50}, {14, 28}});
  Plate(pm, {2, 6, 124, 44}, ribbon, Hex("#FF6B6B"), 3, 0.14f);
  const float hw = 3.4f;
  // The word is drawn as strokes, in the picture's own pixels: N, then E as an open bracket plus a
  // middle bar, then W. It is part of the picture, so it does not follow the player's language.
  Sdf letters = Polyline({{33, 38}, {33, 18}, {47, 38}, {47, 18}}, hw);
  letters = sdf::Union(letters, Polyline({{70, 18}, {57, 18}, {57, 38}, {70, 38}}, hw));
  letters = sdf::Union(letters, sdf::Segment({57, 28}, {67, 28}, hw));
  letters = sdf::Union(letters, Polyline({{78, 18}, {84, 38}, {90, 24}, {96, 38}, {102, 18}}, hw));
  Glyph(pm, letters, Hex("#B83A3A"));
  return pm;
}

Pixmap PaintGlow() {
  Pixmap pm(kIconPictureSize, kIconPictureSize);
  for (int y = 0; y < pm.height; ++y) {
    for (int x = 0; x < pm.width; ++x) {
      // The distance from the centre is measured in units of 64 px, so 1 is the edge of a 128 px
      // picture; the half pixel aims at pixel centres. Squaring makes the light fall off quickly
      // at first and run out gently: halfway out, alpha is 0.25.
      const float d = Vec2{static_cast<float>(x) + 0.5f - 64, static_cast<float>(y) + 0.5f - 64}.Length() / 64;
      const float a = d >= 1 ? 0 : (1 - d) * (1 - d);
      uint8_t* p = pm.At(x, y);
      // Colour is white even where alpha is 0, so smoothing between pixels when the picture is
      // scaled brings in no dark fringe.
      p[0] = p[1] = p[2] = 255;
      p[3] = ToByte(a);
    }
  }
  return pm;
}

Pixmap PaintSparkle() {
  Pixmap pm(kIconPictureSize, kIconPictureSize);
  // The halo is a disc whose distance is divided by 14 to blur its edge. The last argument gives
  // the matching slope of 1/14 per pixel.
  FillShape(pm, Whole(pm), [](Vec2 p) { return sdf::Disc({64, 64}, 26)(p) / 14; }, Color{1, 1, 1, 0.35f}, 1.0f / 14);
  FillShape(pm, Whole(pm), Twinkle({64, 64}, 60), Color::White());
  FillShape(pm, Whole(pm), Twinkle({104, 24}, 14), Color::White());
  return pm;
}

Pixmap PaintSpinner() {
  Pixmap pm(kIconPictureSize, kIconPictureSize);
  const Color accent = Hex("#6C7BFF");
  // The dots start at the top and go clockwise, 30 degrees apart. From first to last the radius
  // grows from 6 to 9 and the opacity from 0.15 to 1, which looks like a trail once the picture is
  // turned.
  for (int i = 0; i < 12; ++i) {
    const float a = -kPi / 2 + static_cast<float>(i) * kPi / 6;
    const Vec2 c{64 + 46 * std::cos(a), 64 + 46 * std::sin(a)};
    const float r = 6 + 3 * static_cast<float>(i) / 11;
    FillShape(pm, Around(c, r), sdf::Disc(c, r), accent.WithAlpha(0.15f + 0.85f * static_cast<float>(i) / 11));
  }
  return pm;
}

Pixmap PaintTrophy() {
  Pixmap pm(kIconPictureSize, kIconPictureSize);
  const Color gold = Hex("#F6C344");
  const Color rim = Hex("#C98A1A");
  const Sdf handles = sdf::Union(sdf::Ring(sdf::Disc({30, 42}, 15), 5), sdf::Ring(sdf::Disc({98, 42}, 15), 5));
  // Painted from back to front: the bowl, added last, hides the inner halves of the handles and
  // the top of the stem.
  FillShape(pm, Whole(pm), handles, rim);
  Plate(pm, {40, 84, 48, 36}, sdf::Union(sdf::RoundedRect({46, 90, 36, 12}, 4), sdf::RoundedRect({36, 102, 56, 18}, 6)),
        Hex("#D69E2E"), 3, 0.14f);
  FillShape(pm, Whole(pm), sdf::RoundedRect({56, 70, 16, 24}, 3), rim);
  // The bowl is a disc cut off above y = 18 and closed by a bar across the top. Its lowest point,
  // 38 + 36 = 74, matches the end of the bounds below.
  const Sdf bowl = sdf::Union(ClipY(sdf::Disc({64, 38}, 36), 18, 1), sdf::RoundedRect({26, 12, 76, 12}, 6));
  Plate(pm, {26, 12, 76, 62}, bowl, gold, 4, 0.0f);
  FillShape(pm, Whole(pm), Offset(sdf::Star({64, 44}, 16, 7), 1), Hex("#FFE7A0"));
  Shine(pm, {44, 32}, 8, 14, 0.5f);
  return pm;
}

Pixmap PaintGift() {
  Pixmap pm(kIconPictureSize, kIconPictureSize);
  const Color bow = Hex("#FFD166");
  const Sdf loops = sdf::Union(sdf::Ring(Ellipse({48, 30}, 16, 11), 4.5f), sdf::Ring(Ellipse({80, 30}, 16, 11), 4.5f));
  // The loops come first so that the lid hides their lower parts; the knot is painted near the end
  // to cover the place where they meet.
  FillShape(pm, Whole(pm), loops, Darker(bow, 0.85f));
  Plate(pm, {22, 58, 84, 60}, sdf::RoundedRect({22, 58, 84, 60}, 10), Hex("#FF8FAB"), 4, 0.16f);
  Plate(pm, {16, 42, 96, 24}, sdf::RoundedRect({16, 42, 96, 24}, 8), Hex("#FF6F96"), 4, 0.0f);
  // The ribbon runs from the top of the lid at 42 to the bottom of the box at 118, so it is
  // painted after both.
  FillShapeGradient(pm, {56, 42, 16, 76}, sdf::RoundedRect({56, 42, 16, 76}, 2), Lighter(bow, 0.3f), bow);
  Plate(pm, Around({64, 38}, 9), sdf::Disc({64, 38}, 9), bow, 3, 0.0f);
  Shine(pm, {34, 48}, 10, 4, 0.5f);
  return pm;
}

Pixmap PaintLeaderboard() {
  Pixmap pm(kIconPictureSize, kIconPictureSize);
  // The three rectangles differ in height but end on the same line, for example 64 + 52 and 44 +
  // 72, both 116. A change to a bar's height needs the opposite change to its y.
  const struct { Rect r; const char* colour; } bars[] = {
      {{12, 64, 34, 52}, "#C9D3E0"}, {{82, 78, 34, 38}, "#E8AE7A"}, {{47, 44, 34, 72}, "#F6C344"}};
  for (const auto& b : bars) Plate(pm, b.r, sdf::RoundedRect(b.r, 7), Hex(b.colour), 3, 0.14f);
  FillShape(pm, Whole(pm), Offset(sdf::Star({64, 24}, 17, 7), 1.5f), Darker(Hex("#F6C344"), 0.8f));
  FillShape(pm, Whole(pm), Offset(sdf::Star({64, 24}, 15, 6), 1.5f), Hex("#F6C344"));
  return pm;
}

Pixmap PaintGoldStar() {
  Pixmap pm(kIconPictureSize, kIconPictureSize);
  // Growing a sharp star by 3 px rounds its tips; the bounds in the next call leave room for that.
  const Sdf star = Offset(sdf::Star({64, 68}, 56, 25), 3);
  Plate(pm, {6, 8, 116, 114}, star, Hex("#F6C344"), 4, 0.16f);
  Shine(pm, {48, 50}, 8, 12, 0.5f);
  return pm;
}

Pixmap PaintCog() {
  Pixmap pm(kIconPictureSize, kIconPictureSize);
  const Sdf teeth = [](Vec2 p) {
    const Vec2 d = p - Vec2{64, 64};
    const float a = std::atan2(d.y, d.x);
    // cos(8 * a) gives eight teeth around the circle; the factor and the clamp flatten the wave,
    // so the radius rests at 38 or 56 with short flanks between. On a flank it changes by up to 9
    // * 8 * 2.5 = 180 px per radian, which at the hole's radius of 18 is 10 px per px. The factor
    // 0.85 brings that to about 8.5, below the 9 passed to FillShape. Steeper or more numerous
    // teeth need a larger last argument.
    const float tooth = std::clamp(std::cos(8 * a) * 2.5f, -1.0f, 1.0f);
    return (d.Length() - (47 + 9 * tooth)) * 0.85f;
  };
  // The teeth's flanks change by up to 9 px per px near the hole.
  FillShape(pm, Whole(pm), sdf::Subtract(teeth, sdf::Disc({64, 64}, 18)), Color::White(), 9.0f);
  return pm;
}

Pixmap PaintPlay() {
  Pixmap pm(kIconPictureSize, kIconPictureSize);
  // The corners are rounded by growing the triangle by 8 px. It looks shifted to the right, but
  // its centre of mass is at (48 + 48 + 94) / 3, about 63, so it appears centred in a round
  // button.
  FillShape(pm, Whole(pm), Offset(sdf::Polygon({{48, 36}, {48, 92}, {94, 64}}), 8), Color::White());
  return pm;
}

Pixmap PaintBack() {
  Pixmap pm(kIconPictureSize, kIconPictureSize);
  FillShape(pm, Whole(pm), Polyline({{70, 30}, {36, 64}, {70, 98}}, 9), Color::White());
  FillShape(pm, Whole(pm), sdf::Segment({38, 64}, {100, 64}, 9), Color::White());
  return pm;
}

Pixmap PaintPause() {
  Pixmap pm(kIconPictureSize, kIconPictureSize);
  FillShape(pm, Whole(pm), sdf::Union(sdf::RoundedRect({34, 28, 22, 72}, 7), sdf::RoundedRect({72, 28, 22, 72}, 7)),
            Color::White());
  return pm;
}

Pixmap PaintClose() {
  Pixmap pm(kIconPictureSize, kIconPictureSize);
  FillShape(pm, Whole(pm), sdf::Union(sdf::Segment({36, 36}, {92, 92}, 9), sdf::Segment({92, 36}, {36, 92}, 9)),
            Color::White());
  return pm;
}

// Shared by the two sound pictures, so the speaker stays in place when the setting is switched.
Sdf Speaker() {
  return sdf::Union(sdf::RoundedRect({18, 48, 24, 32}, 5), Offset(sdf::Polygon({{36, 50}, {64, 28}, {64, 100}, {36, 78}}), 2));
}

Pixmap PaintSound(bool on) {
  Pixmap pm(kIconPictureSize, kIconPictureSize);
  FillShape(pm, Whole(pm), Speaker(), Color::White());
  if (on) {
    // Both waves are rings around the same point, cut to their right-hand parts. The outer ring is
    // cut further right, so the two arcs open at similar angles.
    const Sdf waves = sdf::Union(ClipX(sdf::Ring(sdf::Disc({62, 64}, 22), 5), 76, 1),
                                 ClipX(sdf::Ring(sdf::Disc({62, 64}, 42), 5), 84, 1));
    FillShape(pm, Whole(pm), waves, Color::White());
  } else {
    FillShape(pm, Whole(pm), sdf::Union(sdf::Segment({80, 50}, {108, 78}, 6), sdf::Segment({108, 50}, {80, 78}, 6)),
              Color::White());
  }
  return pm;
}

Pixmap PaintVibration() {
  Pixmap pm(kIconPictureSize, kIconPictureSize);
  FillShape(pm, Whole(pm), sdf::Ring(sdf::RoundedRect({44, 18, 40, 92}, 10), 4.5f), Color::White());
  FillShape(pm, Whole(pm), sdf::RoundedRect({58, 94, 12, 6}, 3), Color::White());
  FillShape(pm, Whole(pm), Polyline({{28, 36}, {18, 50}, {28, 64}, {18, 78}, {28, 92}}, 4), Color::White());
  // This zigzag mirrors the left one about x = 64: 28 becomes 100 and 18 becomes 110.
  FillShape(pm, Whole(pm), Polyline({{100, 36}, {110, 50}, {100, 64}, {110, 78}, {100, 92}}, 4), Color::White());
  return pm;
}

// ---- scenery

void Sun(Pixmap& pm, Vec2 c, float r, Color colour) {
  // The glow reaches full strength inside 1.2 * r and fades over 0.8 * r, which together make the
  // 2 * r used as bounds. It goes under the disc, so the sun itself stays solid.
  FillShape(pm, Around(c, r * 2), [&](Vec2 p) { return sdf::Disc(c, r * 1.2f)(p) / (r * 0.8f); }, colour.WithAlpha(0.35f),
            1.0f / (r * 0.8f));
  FillShape(pm, Around(c, r + 2), sdf::Disc(c, r), Darker(colour, 0.94f));
  FillShape(pm, Around(c, r), sdf::Disc(c, r - 4), colour);
}

void Clouds(Pixmap& pm, const std::vector<std::pair<Vec2, float>>& at, float alpha) {
  for (const auto& [c, s] : at) {
    const Sdf cloud = Cloud(c, s);
    // The box holds the cloud with room for its shadow, and its sides scale with s as the cloud
    // does.
    const Rect b{c.x - 80 * s, c.y - 70 * s, 160 * s, 110 * s};
    SoftShadow(pm, b, cloud, {0, 6 * s}, 8 * s, 0.05f);
    FillShape(pm, b, cloud, Color{1, 1, 1, alpha});
  }
}

void HillBand(Pixmap& pm, float base, float amp, float freq, float phase, Color colour) {
  // Starts 2 px above the highest possible crest, base - amp, and reaches the bottom of the
  // picture, so a band covers whatever was painted below its line. Bands must therefore be painted
  // from the farthest to the nearest.
  const Rect b{0, base - amp - 2, static_cast<float>(pm.width), static_cast<float>(pm.height) - (base - amp - 2)};
  const Sdf hill = Hill(base, amp, freq, phase);
  FillShape(pm, b, hill, Darker(colour, 0.93f));
  // The hill is shrunk by 3 px over its darker copy, which leaves a thin line along the crest.
  FillShapeGradient(pm, b, Offset(hill, -3), Lighter(colour, 0.18f), colour);
}

void Twinkles(Pixmap& pm, uint32_t seed, int count, Rect area, float rMin, float rMax, Color colour) {
  // The fixed seed makes the scattered picture come out the same each time it is painted.
  Scatter rng(seed);
  for (int i = 0; i < count; ++i) {
    // Values in braces are worked out from left to right, so x takes the first random number and y
    // the second. Adding or reordering calls to rng would move everything that follows.
    const Vec2 c{area.x + rng.Next() * area.w, area.y + rng.Next() * area.h};
    const float r = rng.Range(rMin, rMax);
    FillShape(pm, Around(c, r), Twinkle(c, r), colour.WithAlpha(colour.a * rng.Range(0.5f, 1.0f)));
  }
}

Pixmap SceneryMenu() {
  Pixmap pm(kSceneryWidth, kSceneryHeight);
  FillVerticalGradient(pm, {{0, Hex("#C3DBFF")}, {0.6f, Hex("#E4DAFF")}, {1, Hex("#F7E6F4")}});
  const struct { Vec2 c; float r; float a; } bokeh[] = {
      {{620, 170}, 210, 0.20f}, {{70, 430}, 140, 0.14f}, {{660, 820}, 170, 0.12f}, {{150, 1010}, 120, 0.12f}};
  for (const auto& b : bokeh)
    FillShape(pm, Around(b.c, b.r + 30), [&](Vec2 p) { return sdf::Disc(b.c, b.r)(p) / 24; }, Color{1, 1, 1, b.a},
              1.0f / 24);
  Twinkles(pm, 5, 18, {30, 40, 660, 700}, 6, 14, Color{1, 1, 1, 0.8f});
  Clouds(pm, {{{120, 1230}, 1.8f}, {{380, 1250}, 2.2f}, {{640, 1220}, 1.7f}}, 0.92f);
  return pm;
}

Pixmap SceneryMeadow() {
  Pixmap pm(kSceneryWidth, kSceneryHeight);
  FillVerticalGradient(pm, {{0, Hex("#B9E5FF")}, {0.7f, Hex("#EAF8FF")}, {1, Hex("#F2FBFF")}});
  Sun(pm, {140, 190}, 60, Hex("#FFE9A0"));
  Clouds(pm, {{{480, 250}, 1.3f}, {{200, 420}, 0.9f}, {{610, 520}, 0.7f}}, 0.92f);
  // From the farthest hill to the nearest, each with a lower crest and a stronger green.
  HillBand(pm, 1000, 40, 0.007f, 0.5f, Hex("#CDEDB0"));
  HillBand(pm, 1085, 32, 0.010f, 2.1f, Hex("#ACDD8C"));
  HillBand(pm, 1175, 22, 0.013f, 4.0f, Hex("#8ECF6E"));
  Scatter rng(3);
  const Color petals[] = {Color::White(), Hex("#FFC2D8"), Hex("#FFE680")};
  for (int i = 0; i < 36; ++i) {
    // The front hill's line dips to 1175 + 22 = 1197 at the lowest, so flowers from 1205 down
    // stand on grass wherever x falls.
    const Vec2 c{rng.Next() * kSceneryWidth, rng.Range(1205, 1270)};
    FillShape(pm, Around(c, 6), sdf::Disc(c, rng.Range(3, 5.5f)), petals[i % 3]);
  }
  return pm;
}

Pixmap ScenerySeaside() {
  Pixmap pm(kSceneryWidth, kSceneryHeight);
  FillVerticalGradient(pm, {{0, Hex("#A6E0FF")}, {0.6f, Hex("#E3F6FF")}, {1, Hex("#E3F6FF")}});
  Sun(pm, {560, 240}, 58, Hex("#FFF1B8"));
  Clouds(pm, {{{190, 220}, 1.1f}, {{420, 420}, 0.8f}}, 0.9f);
  const Rect sea{0, 780, kSceneryWidth, kSceneryHeight - 780};
  // The shape sticks out 10 px on both sides, so its soft vertical edges lie outside the picture
  // and the sea meets the border at full strength.
  FillShapeGradient(pm, sea, sdf::RoundedRect({-10, 780, kSceneryWidth + 20, 600}, 0), Hex("#B4E4F6"), Hex("#7FCBEA"));
  for (int i = 0; i < 7; ++i) {
    const float y = 820 + static_cast<float>(i) * 58;
    const float phase = static_cast<float>(i) * 1.7f;
    // The absolute value turns the curve into a line of 1.8 px on either side. Swinging by 5, it
    // stays within 6.8 px of y, so a box of 10 px each way is enough. The phase differs from row
    // to row, which keeps the waves from lining up.
    FillShape(pm, {0, y - 10, kSceneryWidth, 20},
              [=](Vec2 p) { return std::fabs(p.y - y - 5 * std::sin(p.x * 0.028f + phase)) - 1.8f; },
              Color{1, 1, 1, 0.45f});
  }
  // The beach comes after the waves and covers the water below its edge.
  HillBand(pm, 1195, 14, 0.009f, 1.0f, Hex("#F7E3B5"));
  const Color gull = Hex("#5A6B7B").WithAlpha(0.55f);
  for (const Vec2 g : {Vec2{420, 330}, Vec2{468, 300}, Vec2{380, 290}}) {
    FillShape(pm, Around(g, 20), Polyline({g + Vec2{-14, -4}, g, g + Vec2{14, -4}}, 2), gull);
  }
  return pm;
}

Pixmap ScenerySunset() {
  Pixmap pm(kSceneryWidth, kSceneryHeight);
  FillVerticalGradient(pm, {{0, Hex("#FBC8D8")}, {0.45f, Hex("#FDD3C2")}, {0.72f, Hex("#FFE3B3")}, {1, Hex("#FFF0CC")}});
  // The sun is painted before the hills, so the first band hides its lower part and it seems to be
  // setting.
  Sun(pm, {360, 860}, 130, Hex("#FFE08F"));
  const struct { Rect r; float a; } streaks[] = {{{60, 220, 260, 22}, 0.4f}, {{400, 300, 240, 18}, 0.35f},
                                                 {{120, 520, 200, 16}, 0.3f}, {{460, 640, 190, 14}, 0.3f}};
  // A corner radius of half the height turns each streak into a bar with round ends.
  for (const auto& s : streaks) FillShape(pm, Grow(s.r, 2), sdf::RoundedRect(s.r, s.r.h / 2), Color{1, 1, 1, s.a});
  HillBand(pm, 930, 30, 0.006f, 1.2f, Hex("#F5C3CF"));
  HillBand(pm, 1060, 38, 0.009f, 3.0f, Hex("#EDB0C4"));
  HillBand(pm, 1180, 24, 0.012f, 0.3f, Hex("#E2A0BA"));
  return pm;
}

Pixmap ScenerySnowfield() {
  Pixmap pm(kSceneryWidth, kSceneryHeight);
  FillVerticalGradient(pm, {{0, Hex("#C6E0F5")}, {0.65f, Hex("#EEF6FC")}, {1, Hex("#F7FBFE")}});
  Clouds(pm, {{{520, 210}, 1.2f}, {{160, 330}, 0.9f}}, 0.85f);
  HillBand(pm, 1020, 46, 0.006f, 2.0f, Hex("#E2EEF8"));
  // Little pines at the far edges, pale so they never sit dark behind letters.
  for (const Vec2 t : {Vec2{60, 1040}, Vec2{112, 1060}, Vec2{640, 1030}, Vec2{684, 1052}}) {
    // Three triangles, each 18 px lower and 8 px wider to either side than the last. They are 34
    // px tall, so neighbours overlap by 16 px and read as one tree.
    for (int k = 0; k < 3; ++k) {
      const float y = t.y + static_cast<float>(k) * 18;
      const float w = 16 + static_cast<float>(k) * 8;
      FillShape(pm, {t.x - w - 2, y - 30, 2 * w + 4, 40}, sdf::Polygon({{t.x, y - 28}, {t.x + w, y + 6}, {t.x - w, y + 6}}),
                Hex("#9CC8C2"));
    }
  }
  HillBand(pm, 1120, 30, 0.010f, 0.4f, Hex("#F1F7FC"));
  HillBand(pm, 1210, 18, 0.014f, 3.3f, Hex("#FFFFFF"));
  // The flakes are painted after the hills, so that snow falls in front of the land as well as the
  // sky.
  Scatter rng(7);
  for (int i = 0; i < 120; ++i) {
    const Vec2 c{rng.Next() * kSceneryWidth, rng.Next() * kSceneryHeight};
    const float r = rng.Range(2, 5);
    FillShape(pm, Around(c, r), sdf::Disc(c, r), Color{1, 1, 1, 0.9f});
  }
  return pm;
}

Pixmap SceneryStarry() {
  Pixmap pm(kSceneryWidth, kSceneryHeight);
  FillVerticalGradient(pm, {{0, Hex("#0D1233")}, {0.55f, Hex("#1A2150")}, {1, Hex("#2B275A")}});
  const struct { Vec2 c; float r; } nebulae[] = {{{180, 420}, 220}, {{560, 760}, 260}};
  // The blurred discs fade over 60 px, which is also what the bounds add to the radius.
  for (const auto& n : nebulae)
    FillShape(pm, Around(n.c, n.r + 60), [&](Vec2 p) { return sdf::Disc(n.c, n.r)(p) / 60; }, Hex("#6F5BD6").WithAlpha(0.10f),
              1.0f / 60);
  Scatter rng(11);
  for (int i = 0; i < 170; ++i) {
    // Stars stop at 1120, above the highest crest of the first hill at 1170 - 42 = 1128.
    const Vec2 c{rng.Next() * kSceneryWidth, rng.Next() * 1120};
    const float r = rng.Range(0.8f, 2.2f);
    FillShape(pm, Around(c, r), sdf::Disc(c, r), Color{1, 1, 0.95f, rng.Range(0.35f, 0.85f)});
  }
  Twinkles(pm, 13, 10, {20, 20, 680, 1000}, 6, 11, Color{1, 1, 0.9f, 0.9f});
  const Vec2 moon{560, 190};
  FillShape(pm, Around(moon, 110), [&](Vec2 p) { return sdf::Disc(moon, 60)(p) / 40; }, Hex("#FFF3C4").WithAlpha(0.10f),
            1.0f / 40);
  // The crescent is one disc minus another whose centre lies 24 px right and 16 px up. The cut is
  // made in the shape, so the sky and the glow painted before show through it.
  FillShape(pm, Around(moon, 58), sdf::Subtract(sdf::Disc(moon, 54), sdf::Disc({584, 174}, 48)), Hex("#FFF3C4"));
  HillBand(pm, 1170, 42, 0.008f, 1.4f, Hex("#161C42"));
  HillBand(pm, 1230, 24, 0.012f, 4.2f, Hex("#10153A"));
  return pm;
}

// For a background the art does not know: a quiet gradient on the far side of the
// letters' brightness.
Pixmap SceneryPlain(std::string_view slug, const catalog::Color& text) {
  Pixmap pm(kSceneryWidth, kSceneryHeight);
  // Weighs the channels by how bright they appear. Black letters give 0 and get the pale gradient;
  // white ones give 1 and get the dark one.
  const float luma = 0.2126f * text.r + 0.7152f * text.g + 0.0722f * text.b;
  const bool darkText = luma < 0.5f;
  const Color tint = Hex(kPastels[Hash(slug) % kPastels.size()]);
  if (darkText) {
    FillVerticalGradient(pm, {{0, Lerp(tint, Color::White(), 0.45f)}, {1, Lerp(tint, Color::White(), 0.8f)}});
  } else {
    // Just a tenth of the tint goes in, which tells such backgrounds apart but keeps them dark
    // enough for light letters.
    FillVerticalGradient(pm, {{0, Lerp(Hex("#0D1233"), tint, 0.1f)}, {1, Lerp(Hex("#2B275A"), tint, 0.1f)}});
  }
  FillShape(pm, Around({600, 200}, 230), [](Vec2 p) { return sdf::Disc({600, 200}, 200)(p) / 30; }, Color{1, 1, 1, 0.10f},
            1.0f / 30);
  FillShape(pm, Around({100, 1100}, 270), [](Vec2 p) { return sdf::Disc({100, 1100}, 240)(p) / 30; }, Color{1, 1, 1, 0.08f},
            1.0f / 30);
  return pm;
}

// ---- registration

constexpr const char* kReactionNames[catalog::EmoticonInfo::kCount] = {"Enter", "Idle",  "Mistake", "Found",
                                                                       "Delay", "Clear", "Fail",    "Exit"};

// An avatar's pictures; a name outside "char/" that already shows something (an emoji,
// a shared icon) is left as it is.
void RegisterAvatar(PictureRegistry& r, const AvatarLook& look, const std::string& icon,
                    const std::vector<std::string>& reactions, const EmojiRasterizer& emoji) {
  // Decides whether a name may be registered here. Empty names and emoji handles are refused,
  // names under "char/" are accepted even when something is registered already, and other names
  // are accepted if the registry finds nothing for them.
  const auto mine = [&r](const std::string& name) {
    return !name.empty() && !name.starts_with("emoji:") && (name.starts_with("char/") || !r.Find(name));
  };
  // The -1 asks for the plain icon, with no reaction extras. The look and the rasterizer are
  // captured by value, so the painter does not depend on the record or on this function's
  // arguments later.
  if (mine(icon)) r.Register(icon, [look, emoji] { return PaintAvatar(look, -1, emoji); });
  // The position in the list is the reaction number that PaintAvatar switches on, so a skipped
  // name must not shift the ones after it. Names beyond kCount are ignored.
  for (size_t i = 0; i < reactions.size() && i < catalog::EmoticonInfo::kCount; ++i) {
    const std::string& name = reactions[i];
    if (!mine(name)) continue;
    const int reaction = static_cast<int>(i);
    r.Register(name, [look, reaction, emoji] { return PaintAvatar(look, reaction, emoji); });
  }
}

// Turns "bg/Meadow" with the prefix "bg/" into "meadow"; a handle without the prefix is used
// whole. The prefix is compared before lowering, so its letter case counts.
std::string SlugAfter(std::string_view handle, std::string_view prefix) {
  if (handle.starts_with(prefix)) handle.remove_prefix(prefix.size());
  return Lower(handle);
}

// The comparison is exact, and a unit it does not know is shown as coins.
RewardKind RewardKindOf(std::string_view unit) {
  if (unit == "Char") return RewardKind::Char;
  if (unit == "DailyChar") return RewardKind::DailyChar;
  return RewardKind::Coins;
}

// A picture name the catalog gives that no painting covers yet.
bool Unresolved(const PictureRegistry& r, const std::string& name) {
  return !name.empty() && !name.starts_with("emoji:") && !r.Find(name);
}

}  // namespace

// ---- public painting

void DrawPixmap(Pixmap& dst, const Pixmap& src, const Rect& where, float opacity) {
  // Returns before the divisions below, which need a width and height above zero.
  if (src.Empty() || dst.Empty() || where.w <= 0 || where.h <= 0 || opacity <= 0) return;
  const float sx = static_cast<float>(src.width) / where.w;
  const float sy = static_cast<float>(src.height) / where.h;
  // Enough samples per pixel to cover the source footprint when shrinking.
  const int nx = std::max(1, static_cast<int>(std::ceil(sx)));
  const int ny = std::max(1, static_cast<int>(std::ceil(sy)));
  const int x0 = std::max(0, static_cast<int>(std::floor(where.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(where.y)));
  const int x1 = std::min(dst.width, static_cast<int>(std::ceil(where.Right())));
  const int y1 = std::min(dst.height, static_cast<int>(std::ceil(where.Bottom())));
  // Divides by the full number of samples, including those skipped for lying outside the target
  // rectangle. A border pixel with half its samples inside thus gets half the alpha, which smooths
  // the edges of a rectangle at fractional positions.
  const float weight = 1.0f / static_cast<float>(nx * ny);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int j = 0; j < ny; ++j) {
        const float py = static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / static_cast<float>(ny);
        if (py < where.y || py >= where.Bottom()) continue;
        for (int i = 0; i < nx; ++i) {
          const float px = static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / static_cast<float>(nx);
          if (px < where.x || px >= where.Right()) continue;
          float s[4];
          SamplePremultiplied(src, (px - where.x) * sx, (py - where.y) * sy, s);
          for (int k = 0; k < 4; ++k) acc[k] += s[k];
        }
      }
      const float a = acc[3] * weight;
      // Also guards the division by acc[3] in the next line.
      if (a <= 0) continue;
      // The sums are weighted by alpha, so dividing by the summed alpha restores the plain colour.
      // Opacity is applied to alpha alone and does not darken the picture.
      BlendOver(dst.At(x, y), Color{acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], a * opacity});
    }
  }
}

AvatarLook AvatarLookFor(std::string_view charName, bool special) {
  // Lowering first gives a name the same look however its letters are cased.
  const uint32_t h = Hash(Lower(charName));
  // The colour index uses h / 16 so that it does not move in step with the creature; taking h % 10
  // for both lists would tie each creature to one colour. For h = 163 the creature index is 3 and
  // the colour index 10 % 10 = 0.
  return {kSpareCreatures[h % kSpareCreatures.size()], Hex(kPastels[(h / 16) % kPastels.size()]), special};
}

AvatarLook AvatarLookOf(const catalog::CharInfo& info) {
  // Starts from the look derived from the name and replaces what the record gives, so emoji and
  // colour can be missing independently of each other.
  AvatarLook look = AvatarLookFor(info.charName, info.charSpecial);
  if (!info.charEmoji.empty()) look.emoji = info.charEmoji;
  if (info.charColor) look.disc = FromCatalog(*info.charColor);
  return look;
}

CategoryLook CategoryLookOf(const catalog::CategoryInfo& info) {
  // Uses the same scheme as for avatars, but the fallback emoji is the same for all categories and
  // only the colour comes from the name.
  CategoryLook look{"🔤", Hex(kPastels[Hash(Lower(info.categoryName)) % kPastels.size()])};
  if (!info.categoryEmoji.empty()) look.emoji = info.categoryEmoji;
  if (info.categoryColor) look.tile = FromCatalog(*info.categoryColor);
  return look;
}

Pixmap PaintAvatar(const AvatarLook& look, int reaction, const EmojiRasterizer& emoji) {
  Pixmap pm(kAvatarPictureSize, kAvatarPictureSize);
  const Vec2 c{96, 98};
  constexpr float R = 78;
  // A drooping avatar loses some of its colour.
  const Color disc = reaction == 6 ? Muted(look.disc, 0.45f) : look.disc;
  const Sdf round = sdf::Disc(c, R);
  SoftShadow(pm, Around(c, R), round, {0, 5}, 6, 0.18f);
  if (look.special) {
    // The gold ring goes under the disc, so just the part beyond its radius remains visible: 3 px
    // of gold and 3 px of darker edge.
    FillShape(pm, Around(c, R + 6), sdf::Disc(c, R + 6), Hex("#D69E2E"));
    FillShape(pm, Around(c, R + 4), sdf::Disc(c, R + 3), Hex("#F6C344"));
  }
  FillShape(pm, Around(c, R), round, Darker(disc, 0.8f));
  FillShapeGradient(pm, Around(c, R), sdf::Disc(c, R - 4), Lighter(disc, 0.45f), disc);
  Shine(pm, {c.x - 32, c.y - 46}, 24, 12, 0.5f);

  if (!DrawEmoji(pm, emoji, look.emoji, {c.x - 58, c.y - 56, 116, 116})) StandInFace(pm, c, disc, MoodOf(reaction));

  const Color gold = Hex("#FFD166");
  // Adds what tells the reactions apart around an unchanged emoji. Idle and the plain icon have no
  // case and get nothing. Badges vanish without a rasterizer, but the cases that use one also
  // paint something of their own, so the reaction still shows.
  switch (reaction) {
    case 0:  // Enter: hello
      Sparkles(pm, {{{160, 34}, 15}}, {gold});
      Badge(pm, emoji, "👋", {156, 156});
      break;
    case 2:  // Mistake: a bead of sweat
      WaterDrop(pm, {162, 64}, 13);
      break;
    case 3:  // Found
      Sparkles(pm, {{{32, 36}, 19}, {{162, 30}, 15}, {{176, 84}, 9}}, {gold});
      break;
    case 4:  // Delay: dozing
      Snores(pm, Hex("#6E75C9"));
      break;
    case 5:  // Clear: a little party
      Sparkles(pm, {{{30, 34}, 19}, {{164, 26}, 16}, {{178, 86}, 10}, {{14, 112}, 9}, {{92, 8}, 7}},
               {gold, Hex("#FF8FAB"), Hex("#7BDFF2")});
      Badge(pm, emoji, "🎉", {156, 156});
      break;
    case 6:  // Fail: a tear
      WaterDrop(pm, {50, 130}, 10);
      Badge(pm, emoji, "😢", {156, 156});
      break;
    case 7:  // Exit: off it goes
      SpeedLines(pm, Darker(disc, 0.6f));
      Badge(pm, emoji, "💨", {156, 156});
      break;
    default:
      break;
  }
  if (look.special) Sparkles(pm, {{{24, 168}, 12}}, {Color::White()});
  return pm;
}

Pixmap PaintCategoryTile(const CategoryLook& look, const EmojiRasterizer& emoji) {
  Pixmap pm = BlankTile(look.tile);
  if (DrawEmoji(pm, emoji, look.emoji, {30, 26, 100, 100})) return pm;
  // Without emoji: a small letter grid, the game's own emblem.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Cells of 24 px at steps of 28 leave gaps of 4. The grid runs from 40 to 120 across,
      // centred on the tile, which spans 8 to 152.
      const Rect cell{40 + static_cast<float>(i) * 28, 36 + static_cast<float>(j) * 28, 24, 24};
      FillShape(pm, Grow(cell, 1), sdf::RoundedRect(cell, 6), (i == j) ? Color::White() : Color{1, 1, 1, 0.55f});
    }
  return pm;
}

// Slugs are matched exactly and in lower case, so callers must lower them first. The text colour
// matters just for the fallback, since the named scenes have fixed colours.
Pixmap PaintScenery(std::string_view slug, const catalog::Color& textColour) {
  if (slug == "menu") return SceneryMenu();
  if (slug == "meadow") return SceneryMeadow();
  if (slug == "seaside") return ScenerySeaside();
  if (slug == "sunset") return ScenerySunset();
  if (slug == "snowfield") return ScenerySnowfield();
  if (slug == "starry") return SceneryStarry();
  return SceneryPlain(slug, textColour);
}

void RegisterGameArt(PictureRegistry& r) {
  r.Register("button/green", [] { return PaintShadedButton(Hex("#5CC97B")); });
  r.Register("button/blue", [] { return PaintShadedButton(Hex("#5B9DF5")); });
  r.Register("button/orange", [] { return PaintShadedButton(Hex("#FFA94D")); });
  r.Register("button/pink", [] { return PaintShadedButton(Hex("#FF7EA6")); });
  r.Register("button/grey", [] { return PaintShadedButton(Hex("#A9B2C3")); });
  r.Register("bubble", PaintBubble);
  r.Register("badge/new", PaintNewRibbon);
  r.Register("glow", PaintGlow);
  r.Register("sparkle", PaintSparkle);
  r.Register("spinner", PaintSpinner);
  r.Register("trophy", PaintTrophy);
  r.Register("gift", PaintGift);
  r.Register("leaderboard", PaintLeaderboard);
  r.Register("star/gold", PaintGoldStar);
  r.Register("settings", PaintCog);
  r.Register("play", PaintPlay);
  r.Register("back", PaintBack);
  r.Register("pause", PaintPause);
  r.Register("close", PaintClose);
  r.Register("sound/on", [] { return PaintSound(true); });
  r.Register("sound/off", [] { return PaintSound(false); });
  r.Register("vibration", PaintVibration);

  // The captured slug is a pointer to a string literal, which lives as long as the program, so the
  // painter can keep it without a copy. The empty text colour is fine here because the six slugs
  // all have their own scene.
  for (const char* slug : {"menu", "meadow", "seaside", "sunset", "snowfield", "starry"})
    r.Register(std::string("bg/") + slug, [slug] { return PaintScenery(slug, {}); });
  for (const char* slug : {"normal", "timed", "sequential", "daily"})
    r.Register(std::string("mode/") + slug, [slug] { return PaintModeTile(MotifForSlug(slug)); });
  r.Register("reward/coins", [] { return PaintReward(RewardKind::Coins); });
  r.Register("reward/char", [] { return PaintReward(RewardKind::Char); });
  r.Register("reward/dailychar", [] { return PaintReward(RewardKind::DailyChar); });
}

void RegisterGameArt(PictureRegistry& r, const catalog::Catalog& catalog, EmojiRasterizer emoji) {
  // The fixed names must be in place first, because the steps below ask the registry whether a
  // name is already covered.
  RegisterGameArt(r);
  // Avatars and category tiles look as their records say (emoji, colour, charSpecial).
  for (const auto* list : {&catalog.charInfos, &catalog.dailyCharInfos})
    for (const auto& c : *list) RegisterAvatar(r, AvatarLookOf(c), c.charIcon, c.charEmoticons, emoji);
  for (const auto& cat : catalog.categoryInfos) {
    // Follows the rule used for avatar names: those under "category/" are registered from the
    // record, while others are left alone if they already show something.
    const std::string& icon = cat.categoryIcon;
    if (!icon.empty() && !icon.starts_with("emoji:") && (icon.starts_with("category/") || !r.Find(icon)))
      r.Register(icon, [look = CategoryLookOf(cat), emoji] { return PaintCategoryTile(look, emoji); });
  }
  // A player's own word list: a memo on a pink tile.
  r.Register("category/own", [emoji] { return PaintCategoryTile(CategoryLook{"📝", Hex("#FFD6E8")}, emoji); });
  // Modes, backgrounds and rewards add a painter just for names that are still open. When records
  // share a picture name, the first one therefore decides how it looks, as with several rewards
  // that use one picture.
  for (const auto& mode : catalog.modeInfos)
    if (Unresolved(r, mode.modeIcon)) r.Register(mode.modeIcon, [motif = MotifFor(mode)] { return PaintModeTile(motif); });
  for (const auto& bg : catalog.bgInfos)
    if (Unresolved(r, bg.bgGameObject))
      r.Register(bg.bgGameObject, [slug = SlugAfter(bg.bgGameObject, "bg/"), text = bg.colorText] {
        return PaintScenery(slug, text);
      });
  for (const auto* list : {&catalog.dailyRewards.rewards, &catalog.timedRewards.rewards})
    for (const auto& reward : *list)
      if (Unresolved(r, reward.picture))
        r.Register(reward.picture, [kind = RewardKindOf(reward.unit)] { return PaintReward(kind); });
}

}  // namespace ui
