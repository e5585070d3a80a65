/*
 * Holds the longer calculations of the rectangle and affine types: overlap, aspect fitting,
 * building and inverting maps, and the bounding box of a mapped rectangle.
 */
#include "ui/Geometry.h"

#include <algorithm>
#include <numbers>

namespace ui {

Rect Intersect(const Rect& a, const Rect& b) {
  const float l = std::max(a.Left(), b.Left());
  const float t = std::max(a.Top(), b.Top());
  const float r = std::min(a.Right(), b.Right());
  const float btm = std::min(a.Bottom(), b.Bottom());
  // Rectangles that share only an edge count as not meeting, and a gap between them never yields a
  // negative size.
  if (r <= l || btm <= t) return {l, t, 0, 0};
  return {l, t, r - l, btm - t};
}

Rect FitInside(const Rect& r, float aspect) {
  // Written as !(aspect > 0) so that a NaN ratio is caught too; aspect <= 0 would let it through.
  if (r.w <= 0 || r.h <= 0 || !(aspect > 0)) return r;
  Rect out = r;
  // For a 200 by 100 rectangle and aspect 1, 2 > 1, so the width shrinks to 100 and x moves in by
  // 50.
  if (r.w / r.h > aspect) {
    out.w = r.h * aspect;
    out.x += (r.w - out.w) / 2;
  } else {
    out.h = r.w / aspect;
    out.y += (r.h - out.h) / 2;
  }
  return out;
}

Affine Affine::AboutPivot(Vec2 pivot, Vec2 scale, float degrees) {
  float cs = 1, sn = 0;
  if (degrees != 0) {
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    cs = std::cos(rad);
    sn = std::sin(rad);
  }
  Affine m{cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, 0, 0};
  // Translate so that the pivot maps onto itself.
  const Vec2 moved = m.ApplyVector(pivot);
  // With pivot (10, 0) and scale 2, the linear part gives (20, 0), so tx is -10 and the pivot
  // lands on 10 again.
  m.tx = pivot.x - moved.x;
  m.ty = pivot.y - moved.y;
  return m;
}

Affine Affine::Inverse(bool* ok) const {
  const float det = a * d - b * c;
  if (det == 0 || !std::isfinite(det)) {
    if (ok) *ok = false;
    return {};
  }
  if (ok) *ok = true;
  const float id = 1.0f / det;
  Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
  // The inverse shift is the old one sent through the inverted linear part and negated: scale 2
  // with tx 10 gives -(0.5 * 10) = -5.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

float Affine::RotationDegrees() const {
  if (b == 0 && a >= 0) return 0;
  return std::atan2(b, a) * 180.0f / std::numbers::pi_v<float>;
}

Rect Affine::MapRect(const Rect& r) const {
  if (IsAxisAligned()) {
    // A negative scale swaps the corners, so minimum and maximum are taken afresh: x from 0 to 10
    // under a = -1 becomes -10 to 0.
    const Vec2 p0 = Apply(r.Min());
    const Vec2 p1 = Apply(r.Max());
    return Rect::FromMinMax({std::min(p0.x, p1.x), std::min(p0.y, p1.y)},
                            {std::max(p0.x, p1.x), std::max(p0.y, p1.y)});
  }
  const Vec2 pts[4] = {Apply({r.x, r.y}), Apply({r.Right(), r.y}), Apply({r.x, r.Bottom()}),
                       Apply({r.Right(), r.Bottom()})};
  Vec2 mn = pts[0], mx = pts[0];
  for (const Vec2& p : pts) {
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  return Rect::FromMinMax(mn, mx);
}

}  // namespace ui
