#pragma once
// The game's own pictures, painted in code into RGBA buffers: shapes the views tint
// (capsule, circle, rounded, ring, panel, button, check, star), small icons (coin, hint, lock,
// badge) and the gradient backgrounds "bg/<name>". Pure pixels, no drawing library, so
// the art can be checked without a window; the SDL layer only uploads the buffers.
//
// Adding a picture is one line in RegisterBuiltinArt (or in the caller's own setup):
//   registry.Register("ribbon", [] { return PaintRibbon(); });
//   registry.Alias("category/animals", "emoji:🐘");
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Color.h"
#include "ui/Geometry.h"

namespace ui {

// Straight (not premultiplied) alpha, 4 bytes per pixel in the order R, G, B, A,
// rows top to bottom.
struct Pixmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  // Nine-slice borders the picture is meant to be stretched with, in its own pixels.
  Edges borders;

  Pixmap() = default;
  Pixmap(int w, int h);

  bool Empty() const { return width <= 0 || height <= 0; }
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  Color ColorAt(int x, int y) const;
  // Every pixel fully opaque (the uploader can then skip blending).
  bool IsOpaque() const;
};

// Renders the emoji of a UTF-8 text in full colour at its natural size; an empty Pixmap
// when it cannot.
using EmojiRasterizer = std::function<Pixmap(std::string_view utf8)>;

// Signed distance in pixels from a point to a shape's edge: negative inside. A true
// distance changes by at most one pixel per pixel moved, which lets FillShape pass over
// whole tiles far from the edge; a shape that changes faster says so to FillShape.
using Sdf = std::function<float(Vec2)>;

namespace sdf {
// The simple shapes are small value types, so FillShape calls them directly; each also
// converts to an Sdf for building bigger shapes.
struct Disc {
  Disc(Vec2 c, float r) : centre(c), radius(r) {}
  float operator()(Vec2 p) const { return (p - centre).Length() - radius; }
  Vec2 centre;
  float radius;
};
// Axis-aligned rectangle with rounded corners.
struct RoundedRect {
  RoundedRect(Rect r, float radius);
  float operator()(Vec2 p) const;
  Vec2 centre, half;
  float radius;
};
// A stroke of the given half-width along a segment, with round caps.
struct Segment {
  Segment(Vec2 from, Vec2 to, float halfWidth) : a(from), b(to), halfWidth(halfWidth) {}
  float operator()(Vec2 p) const;
  Vec2 a, b;
  float halfWidth;
};
// Any simple polygon (points in order, either winding).
Sdf Polygon(std::vector<Vec2> points);
// Five-pointed star, first point straight up.
Sdf Star(Vec2 centre, float outerRadius, float innerRadius);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf cut);
// The band of the given half-width around a shape's edge.
Sdf Ring(Sdf shape, float halfWidth);
}  // namespace sdf

// Source-over of one straight-alpha colour onto an RGBA pixel, scaled by coverage.
void BlendOver(uint8_t* px, Color colour, float coverage = 1.0f);

// A small repeatable generator for scattered decorations (stars, snow).
class Scatter {
 public:
  explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  uint32_t state_;
};

// Paints the shape source-over in colour, anti-aliased over one pixel; only pixels
// inside bounds (clipped to the pixmap) are visited. The bounds go in tiles: the shape is
// asked once at a tile's centre, and only a tile near its edge pixel by pixel; one far
// outside is left, one far inside filled whole (the pixels are the same as asking each).
// steepness: the most the shape's value changes per pixel moved, anywhere in bounds.
template <typename Shape>
void FillShape(Pixmap& pm, const Rect& bounds, const Shape& shape, Color colour, float steepness = 1.5f);
// Gives every fully transparent pixel next to a visible one that neighbour's colour
// (alpha stays 0), so filtering while stretching or turning blends the edge with its
// own colour instead of darkening it with the black of empty pixels.
void BleedIntoTransparent(Pixmap& pm);
// The whole pixmap, colour stops top to bottom (positions 0..1, ascending).
void FillVerticalGradient(Pixmap& pm, const std::vector<std::pair<float, Color>>& stops);

// The built-in pictures.
Pixmap PaintCapsule();
Pixmap PaintCapsuleRing();
Pixmap PaintCircle();
Pixmap PaintRounded();
Pixmap PaintPanel();
Pixmap PaintRing();
Pixmap PaintButton();
Pixmap PaintCoin();
Pixmap PaintHint();
Pixmap PaintLock();
Pixmap PaintBadge();
Pixmap PaintCheck();
Pixmap PaintStar();
// What an unknown picture name shows: a loud magenta-and-black check with a cross, so
// the gap is seen at once.
Pixmap PaintPlaceholder();
// A full-screen background (720 x 1280) for one of the catalog's backgrounds: "menu",
// "meadow", "seaside", "sunset", "snowfield", "starry"; nullopt for any other name.
std::optional<Pixmap> PaintBackground(std::string_view name);

// Picture names to painters or to other picture names.
class PictureRegistry {
 public:
  using Painter = std::function<Pixmap()>;

  struct Entry {
    Painter paint;      // set for a painted picture
    std::string alias;  // set for a name that stands for another picture
  };

  void Register(std::string name, Painter paint);
  void Alias(std::string name, std::string target);
  // Null when the name is not registered.
  const Entry* Find(std::string_view name) const;
  size_t Size() const { return entries_.size(); }
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

void RegisterBuiltinArt(PictureRegistry& registry);

namespace detail {
// Pixel bounds of a rectangle within the pixmap: x0, y0, x1, y1.
std::array<int, 4> PixelBounds(const Pixmap& pm, const Rect& bounds);
// Fills pixels x0..x1 of row y with a colour at full coverage.
void FillSpan(Pixmap& pm, int y, int x0, int x1, Color colour, const uint8_t opaque[4]);
void OpaqueBytes(Color colour, uint8_t out[4]);
}  // namespace detail

template <typename Shape>
void FillShape(Pixmap& pm, const Rect& bounds, const Shape& shape, Color colour, float steepness) {
  constexpr int kTile = 8;
  // A tile's pixel centres lie within 5 px of its centre; beyond that reach (and the half
  // pixel of soft edge) every one of them is outside, or inside, as the centre is.
  const float reach = steepness * 5.0f + 0.5f;
  const auto [x0, y0, x1, y1] = detail::PixelBounds(pm, bounds);
  uint8_t opaque[4];
  detail::OpaqueBytes(colour, opaque);
  for (int ty = y0; ty < y1; ty += kTile) {
    const int ty1 = std::min(ty + kTile, y1);
    for (int tx = x0; tx < x1; tx += kTile) {
      const int tx1 = std::min(tx + kTile, x1);
      const float d = shape(Vec2{static_cast<float>(tx + tx1) / 2, static_cast<float>(ty + ty1) / 2});
      if (d > reach) continue;
      if (d < -reach) {
        for (int y = ty; y < ty1; ++y) detail::FillSpan(pm, y, tx, tx1, colour, opaque);
        continue;
      }
      for (int y = ty; y < ty1; ++y) {
        for (int x = tx; x < tx1; ++x) {
          const float e = shape(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
          const float coverage = std::clamp(0.5f - e, 0.0f, 1.0f);
          if (coverage > 0) BlendOver(pm.At(x, y), colour, coverage);
        }
      }
    }
  }
}

}  // namespace ui
