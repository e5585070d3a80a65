/*
 * Walks the node tree depth first and turns each active node into canvas calls. DrawNode works out
 * one Placement per drawing node from its world matrix and hands it to the image, text and
 * particle painters, then descends into the children. Opacity is pushed around the node and its
 * children, the clip around the children only. Nothing is kept between calls, and each push has
 * its pop in the same function.
 */
#include "ui/Renderer.h"

#include <algorithm>

#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/ParticleEmitter.h"
#include "ui/Text.h"
#include "ui/Theme.h"

namespace ui {

namespace {
struct Placement {
  Rect dest;       // on screen, before rotation
  float rotation;  // degrees, clockwise, about pivot
  Vec2 pivot;      // on screen
  Vec2 scale;      // screen pixels per local pixel
};

Placement PlacementOf(const Node& n) {
  const Affine& m = n.WorldMatrix();
  const Rect& local = n.LocalRect();
  Placement p;
  p.scale = m.AxisScale();
  p.pivot = m.Apply(n.LocalPivot());
  if (m.IsAxisAligned()) {
    p.dest = m.MapRect(local);
    p.rotation = 0;
  } else {
    // A turned rectangle: its scaled size placed by the pivot, turned about it.
    const Vec2 size{local.w * p.scale.x, local.h * p.scale.y};
    // The pivot is a fraction of the size. A local 100 x 40 at scale 2 with pivot (0.5, 0.5) on
    // screen at (300, 200) becomes 200 x 80 starting at (200, 160).
    const Vec2 piv = n.Pivot();
    p.dest = {p.pivot.x - piv.x * size.x, p.pivot.y - piv.y * size.y, size.x, size.y};
    p.rotation = m.RotationDegrees();
  }
  return p;
}

void DrawImage(const Image& img, const Placement& at, Canvas& canvas, const Theme& theme) {
  Color color = img.DrawColor();
  if (color.a <= 0 || img.fillAmount <= 0) return;
  const bool partial = img.fillAmount < 1;
  if (partial) {
    const float f = img.fillAmount;
    const Rect& d = at.dest;
    // A partial fill is cut by a clip, so the picture is not squeezed. Horizontal keeps the left
    // part, otherwise the bottom stays: a fill of 0.25 on a height of 200 at y 100 clips to y 250,
    // height 50.
    canvas.PushClip(img.fillMethod == FillMethod::Horizontal ? Rect{d.x, d.y, d.w * f, d.h}
                                                              : Rect{d.x, d.y + d.h * (1 - f), d.w, d.h * f});
  }
  const Edges& e = img.borders;
  // The last argument tells the theme whether the picture has a border on any side.
  color = img.picture.empty() ? theme.Apply(color)
                              : theme.PictureTint(img.picture, color, e.left > 0 || e.right > 0 || e.top > 0 || e.bottom > 0);
  if (img.picture.empty()) {
    // The radius is one number for both axes, so it follows the smaller scale, as the border scale
    // does below.
    canvas.FillRoundedRect(at.dest, img.cornerRadius * std::min(at.scale.x, at.scale.y), color);
  } else {
    PictureDraw d;
    d.picture = img.picture;
    d.dest = at.dest;
    d.tint = color;
    d.borders = img.borders;
    d.borderScale = img.borderScale * std::min(at.scale.x, at.scale.y);
    d.fillCenter = img.fillCenter;
    d.preserveAspect = img.preserveAspect;
    d.rotation = at.rotation;
    d.pivot = at.pivot;
    canvas.DrawPicture(d);
  }
  if (partial) canvas.PopClip();
}

void DrawText(const Text& t, const Placement& at, Canvas& canvas, const Theme& theme) {
  if (t.text.empty()) return;
  TextStyle style = t.Style();
  if (style.color.a <= 0) return;
  style.color = theme.Apply(style.color);
  // Text size and outline width follow the vertical scale alone.
  style.size *= at.scale.y;
  if (t.outline && t.outline->width > 0 && t.outline->color.a > 0) {
    // Eight offset copies in the outline colour beneath the text.
    TextStyle os = style;
    os.color = theme.Apply(t.outline->color * t.tint);
    // The outline fades with its text: 0.8 under text at 0.5 is drawn at 0.4.
    os.color.a *= style.color.a;
    const float w = t.outline->width * at.scale.y;
    static constexpr float kDirs[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (const auto& dir : kDirs) {
      Rect r = at.dest;
      r.x += dir[0] * w;
      r.y += dir[1] * w;
      canvas.DrawText(t.text, os, r);
    }
  }
  canvas.DrawText(t.text, style, at.dest);
}

// Particle positions are offsets from the node's pivot in local units, carried to the screen by
// the world matrix. Colours go out as the emitter gives them, without the theme.
void DrawParticles(const Node& n, const ParticleEmitter& e, const Placement& at, Canvas& canvas) {
  const Affine& m = n.WorldMatrix();
  const Vec2 origin = n.LocalPivot();
  for (const Particle& p : e.Particles()) {
    const Vec2 c = m.Apply(origin + p.position);
    const float size = e.SizeOf(p) * std::min(at.scale.x, at.scale.y);
    if (size <= 0) continue;
    const Color color = e.ColorOf(p);
    if (color.a <= 0) continue;
    const Rect r{c.x - size / 2, c.y - size / 2, size, size};
    if (e.picture.empty()) {
      canvas.FillRoundedRect(r, size / 2, color);
    } else {
      PictureDraw d;
      d.picture = e.picture;
      d.dest = r;
      d.tint = color;
      d.rotation = p.rotation + at.rotation;
      // Turning about its own centre spins a particle in place.
      d.pivot = c;
      canvas.DrawPicture(d);
    }
  }
}

void DrawNode(const Node& n, Canvas& canvas, const Theme& theme) {
  if (!n.ActiveSelf()) return;
  const CanvasGroup* group = n.Get<CanvasGroup>();
  bool pushedOpacity = false;
  if (group && group->enabled) {
    // Returning before any push skips the whole subtree and keeps the canvas balanced.
    if (group->alpha <= 0) return;
    if (group->alpha < 1) {
      canvas.PushOpacity(group->alpha);
      pushedOpacity = true;
    }
  }
  const Image* img = n.Get<Image>();
  const Text* txt = n.Get<Text>();
  const ParticleEmitter* fx = n.Get<ParticleEmitter>();
  const bool drawsParticles = fx && fx->enabled && !fx->Particles().empty();
  if ((img && img->enabled) || (txt && txt->enabled) || drawsParticles) {
    const Placement at = PlacementOf(n);
    if (img && img->enabled) DrawImage(*img, at, canvas, theme);
    if (txt && txt->enabled) DrawText(*txt, at, canvas, theme);
    if (drawsParticles) DrawParticles(n, *fx, at, canvas);
  }
  const bool clip = n.ClipsChildren() && n.ChildCount() > 0;
  // Pushed after the node's own drawing, so its image and text are not cut by its own rectangle.
  // The pops below run in reverse order of the pushes.
  if (clip) canvas.PushClip(n.WorldRect());
  for (size_t i = 0; i < n.ChildCount(); ++i) DrawNode(*n.Child(i), canvas, theme);
  if (clip) canvas.PopClip();
  if (pushedOpacity) canvas.PopOpacity();
}
}  // namespace

void Renderer::Render(const Node& root, Canvas& canvas, const Theme& theme) { DrawNode(root, canvas, theme); }

}  // namespace ui
