#pragma once
// The first board's how-to: a hand that drags across the letters of one word, again and
// again, drawing the capsule a drag draws (beneath the letters, in the grid's overlay),
// with a line saying what to do, until the player's own first selection. It takes no
// pointer: every press goes through to the grid beneath.
#include <string>
#include <vector>

#include "board/Position.h"
#include "ui/Geometry.h"

class CharacterGrid;
namespace ui {
class CanvasGroup;
class Node;
class Tweener;
}  // namespace ui

class DragHowTo {
 public:
  // One loop, in seconds: the hand appears, drags, rests at the last letter, fades.
  static constexpr float kAppear = 0.4f;
  static constexpr float kDrag = 1.3f;
  static constexpr float kRest = 0.5f;
  static constexpr float kFade = 0.3f;
  static constexpr float kLoop = kAppear + kDrag + kRest + kFade;

  // parent: a node over the grid (the game screen); the how-to is its child "howTo".
  // tweener: read for the player's reduced motion and the held ambient motion.
  DragHowTo(ui::Node& parent, const ui::Tweener& tweener, const CharacterGrid& grid);
  DragHowTo(const DragHowTo&) = delete;
  DragHowTo& operator=(const DragHowTo&) = delete;

  // Shows the hand dragging from the cell `from` to the cell `to`, the caption beside.
  void Show(const Position& from, const Position& to, const std::string& caption);
  void Hide();
  bool Shown() const;
  // A node the caption must leave clear when it has to sit outside the grid (the word list).
  void KeepClear(const ui::Node& node) { keepClear_.push_back(&node); }
  // Each frame while shown: the hand and its capsule move on.
  void Update(float dt);
  ui::Node& Node() const { return *node_; }

 private:
  void Place();
  // A cell's centre in a node's frame (from its top-left corner, y down).
  ui::Vec2 CellPoint(const Position& cell, const ui::Node& frameNode) const;
  void PlaceCaption(ui::Vec2 from, ui::Vec2 to);
  // A node's rectangle in the how-to's frame (from its top-left corner, y down).
  ui::Rect FrameRect(const ui::Node& n) const;
  void PlaceTrail(ui::Vec2 from, ui::Vec2 to, float thickness);

  ui::Node* node_ = nullptr;
  ui::Node* hand_ = nullptr;
  ui::Node* trail_ = nullptr;
  ui::Node* caption_ = nullptr;
  ui::CanvasGroup* handAlpha_ = nullptr;
  ui::CanvasGroup* trailAlpha_ = nullptr;
  const ui::Tweener& tweener_;
  const CharacterGrid& grid_;
  std::vector<const ui::Node*> keepClear_;
  Position from_{0, 0};
  Position to_{0, 0};
  float time_ = 0;
};
