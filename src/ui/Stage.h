#pragma once
// The view tree of one window: a root sized to the reference resolution, the scheduler,
// the tweens and the pointer routing, and the frame step that runs them in order.
#include <cstdint>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "ui/FocusRing.h"
#include "ui/Geometry.h"
#include "ui/InputRouter.h"
#include "ui/Node.h"
#include "ui/Scheduler.h"
#include "ui/TextMeasurer.h"
#include "ui/Theme.h"
#include "ui/Tweener.h"

namespace ui {

class Canvas;

class Stage {
 public:
  static constexpr Vec2 kReferenceSize{720, 1280};

  explicit Stage(Vec2 referenceSize = kReferenceSize);
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  Node& Root() { return *root_; }
  const Node& Root() const { return *root_; }
  Vec2 ReferenceSize() const { return referenceSize_; }
  // A screen of another shape (a tall phone): the root takes the new size at the next layout.
  void SetReferenceSize(Vec2 size);
  Scheduler& Waits() { return scheduler_; }
  Tweener& Tweens() { return tweener_; }
  InputRouter& Input() { return input_; }
  // Keyboard focus over the reachable controls; drawn over the tree.
  FocusRing& Focus() { return focus_; }

  // Measures texts that size themselves; null restores the font-free estimate.
  void SetTextMeasurer(TextMeasurer* measurer) { measurer_ = measurer ? measurer : &approx_; }

  // One frame: timed waits and per-frame steps, tweens, component updates (animators,
  // particles, scroll inertia, control looks), removal of destroyed nodes, layout, then
  // end-of-frame waits (and layout again if any ran).
  void Update(float dt);
  // Sizes (children first) then positions (parents first); for code that reads layout
  // results within a frame.
  void Layout();
  void Render(Canvas& canvas) const;
  // The theme the tree is drawn in (the dark theme turns its colours).
  void SetTheme(const Theme& theme) { theme_ = theme; }
  const Theme& GetTheme() const { return theme_; }
  uint64_t FrameCount() const { return frames_; }

  // Every visible node below the root, in draw order: active in the hierarchy and not
  // faded out by a canvas group. Each entry: {"path", "rect": [x, y, w, h] on screen,
  // "text", "active", "interactable"}.
  nlohmann::json DumpTree() const;
  // The topmost visible node whose path ends with the given names ("ok" or "popup/ok").
  Node* FindVisible(std::string_view pathSuffix) const;

 private:
  Vec2 referenceSize_;
  Scheduler scheduler_;
  Tweener tweener_;
  std::unique_ptr<Node> root_;
  InputRouter input_;
  FocusRing focus_;
  ApproxTextMeasurer approx_;
  Theme theme_;
  TextMeasurer* measurer_;
  uint64_t frames_ = 0;
};

}  // namespace ui
