#pragma once
// The "Continue" button of the menu screens: shown while a board left unfinished waits,
// it shows that board again (through the screen navigator, as the title's does).
struct GameContext;
namespace ui {
class Button;
class Node;
struct Vec2;
}  // namespace ui

class ContinueBoardButton {
 public:
  // Built on parent at position (anchored at its top centre), hidden until Refresh.
  ContinueBoardButton(GameContext& ctx, ui::Node& parent, ui::Vec2 position);
  // Shown only while there is a board to continue; call when the screen shows.
  void Refresh();
  ui::Node& Node() const;

 private:
  GameContext& ctx_;
  ui::Button* button_ = nullptr;
};
