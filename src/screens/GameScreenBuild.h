#pragma once
// The game screen with everything it owns: the screen (grid and word list inside), its
// popups (the two result popups, the tripled-reward popup, time up, no hints) and the
// avatar's reaction popup. BuildGameScreen also registers the screen with the screen
// controller and hands the grid and the word list to the game controller.
#include <memory>

struct GameContext;
struct GameScreenSettings;
struct PlayfieldSettings;
class EmoticonPopup;
class PlainPopup;
class RewardPopup;
class UIScreenGame;
class YouWinPopup;
namespace ui {
class Node;
}

struct GameScreenParts {
  GameScreenParts();
  ~GameScreenParts();
  GameScreenParts(const GameScreenParts&) = delete;
  GameScreenParts& operator=(const GameScreenParts&) = delete;

  std::unique_ptr<UIScreenGame> screen;
  std::unique_ptr<YouWinPopup> youWinPopup;
  std::unique_ptr<YouWinPopup> sequentialYouWinPopup;
  std::unique_ptr<RewardPopup> rewardPopup;
  std::unique_ptr<PlainPopup> timesUpPopup;
  std::unique_ptr<PlainPopup> hintsPopup;
  std::unique_ptr<EmoticonPopup> emoticonPopup;
};

// node: the stretched child of ctx.screenLayer named "game". settings / playfield: the
// authored values (null: defaults).
std::unique_ptr<GameScreenParts> BuildGameScreen(GameContext& ctx, ui::Node& node,
                                                 const GameScreenSettings* settings = nullptr,
                                                 const PlayfieldSettings* playfield = nullptr);
