#pragma once
// The shape of the view: the reference size a display of a given shape is drawn at, the
// arrangement (portrait or landscape) that shape calls for, and ShapeLayout, the one
// layout engine through which screens place their nodes in either arrangement.
//
// Portrait shapes are 720 reference pixels wide (taller phones get more height); wider
// ones are 1280 high and as wide as the shape asks, so nothing is ever letterboxed
// between 9:16 and the widest and tallest shapes below.
#include <functional>
#include <vector>

#include "ui/Component.h"
#include "ui/Geometry.h"
#include "ui/NodeHandle.h"

namespace ui {

enum class Arrangement { Portrait, Landscape };

inline constexpr Vec2 kPortraitReference{720, 1280};
// Height over width of the tallest phones, width over height of the widest screens (21:9 and a bit).
inline constexpr float kTallestAspect = 2.4f;
inline constexpr float kWidestAspect = 2.4f;
// From this width over height on, the board goes beside its panel.
inline constexpr float kLandscapeAspect = 1.25f;

// A finger's width: a control at least this wide each way (44 CSS px on a touch screen).
inline constexpr float kFingerInches = 44.0f / 160.0f;
// The reference size of the game's controls (buttons, pills, switches).
inline constexpr float kControlSize = 88;

// The reference size for a view of w x h device pixels.
Vec2 ReferenceSizeFor(float w, float h);
Arrangement ArrangementOf(Vec2 referenceSize);

// How much the controls of a view with that density must grow to stay a finger wide
// (1 where kControlSize already is): a phone on its side draws its 1280 reference px in
// about 390 CSS px, so there the board and the dialogs are drawn larger.
float TouchScaleFor(float referencePixelsPerInch);

// The view's touch scale, kept on the root: the front end's density sets it, and the
// layouts that can grow read it.
class TouchScale : public ComponentOf<TouchScale> {
 public:
  float scale = 1;
  static void Set(Node& root, float scale);
  // The value on n's root (1 if none was set).
  static float Of(const Node& n);
};

// Where a node sits in its parent: anchors, pivot, anchored position and size, as Node keeps them.
struct Placement {
  Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, position{0, 0}, size{0, 0};

  static Placement Of(const Node& n);
  // The whole parent, less insets.
  static Placement Stretch(Edges insets = {});
  // A column of the given width at horizontal offset x from the parent's centre, the full height.
  static Placement Column(float width, float x = 0);
  // Node::Place's form: one anchor and pivot, a position and a size.
  static Placement At(Vec2 anchorAndPivot, Vec2 position, Vec2 size);
  void ApplyTo(Node& n) const;
};

// Keeps its node's subtree arranged for the view's shape. Each frame's layout compares the
// view (the root's size) with the one last arranged for; on a change it places every
// registered node for the arrangement, then tells the listeners, which place what
// depends on the exact size. Nothing is rebuilt: state, selections and open popups stay.
class ShapeLayout : public ComponentOf<ShapeLayout> {
 public:
  using Listener = std::function<void(Arrangement, Vec2 view)>;

  ShapeLayout() { WantHooks(kLayoutSize); }
  ShapeLayout(const ShapeLayout& o) : ComponentOf<ShapeLayout>(o) {}

  // The node's place in each arrangement (portrait: where it is now, unless given).
  void Place(Node& n, const Placement& landscape);
  void Place(Node& n, const Placement& portrait, const Placement& landscape);
  // The node's ShapeLayout, added if it has none.
  static ShapeLayout& On(Node& n);
  void OnShape(Listener listener) { listeners_.push_back(std::move(listener)); }
  // Arranges again at the next layout even if the view kept its size.
  void Invalidate() { arranged_ = {}; }

  Arrangement Current() const { return current_; }

  void LayoutSize(LayoutContext&) override;

 private:
  struct Entry {
    NodeHandle node;
    Placement portrait, landscape;
  };
  std::vector<Entry> entries_;
  std::vector<Listener> listeners_;
  Vec2 arranged_{0, 0};
  float arrangedScale_ = 1;
  Arrangement current_ = Arrangement::Portrait;
};

}  // namespace ui

namespace ui {

// Calls back after layout whenever its node's rectangle changes size (not on the first layout).
class SizeWatch : public ComponentOf<SizeWatch> {
 public:
  SizeWatch() { WantHooks(kLayoutPosition); }
  SizeWatch(const SizeWatch& o) : ComponentOf<SizeWatch>(o) {}

  std::function<void()> onResized;
  void LayoutPosition(LayoutContext&) override;

 private:
  Vec2 size_{-1, -1};
};

}  // namespace ui
