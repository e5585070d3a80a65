#pragma once
// The leaderboard screen of the local game services: the player's best and last score
// on "KVRTO_Leaderboard" and the points earned by awards. Shown when the game services
// ask for their leaderboard screen (IGameServices::OnLeaderboardUIRequested).
#include <cstdint>
#include <optional>
#include <string>

#include "popups/Popup.h"

struct GameContext;
namespace ui {
class Node;
}

class LeaderboardPopup : public Popup {
 public:
  LeaderboardPopup(GameContext& ctx, ui::Node& node);

  using Popup::Show;
  // Fills the board from the game services (or the controller's counters) and shows it.
  void Show();

  static ui::Node& BuildNode(GameContext& ctx);

  // What the last Show displayed.
  std::string playerName;
  std::optional<int64_t> bestScore;
  std::optional<int64_t> lastScore;
  int awardPoints = 0;

 private:
  GameContext& ctx_;
  ui::Node* name_ = nullptr;
  ui::Node* best_ = nullptr;
  ui::Node* last_ = nullptr;
  ui::Node* points_ = nullptr;
};
