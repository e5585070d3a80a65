#pragma once
// The timed gift on screen: binds the TimedRewardButton model to its button, countdown
// texts, reward text and the decorations shown while the gift is (not) ready. The model
// decides; this class copies its flags and texts onto the nodes after every change.
#include <memory>
#include <vector>

#include "rewards/RewardHooks.h"
#include "rewards/TimedRewardButton.h"

class IPreferenceStore;
class TimedRewards;
namespace ui {
class Button;
class Node;
}  // namespace ui

class TimedRewardsView {
 public:
  struct Views {
    ui::Button* buttonClaim = nullptr;
    std::vector<ui::Node*> textInfos;  // nodes with a ui::Text
    ui::Node* ClaimImage = nullptr;
    ui::Node* textReward = nullptr;
    std::vector<ui::Node*> gameObjectClaimActives;
    std::vector<ui::Node*> gameObjectClaimInactives;
  };

  TimedRewardsView(TimedRewards& timedRewards, IPreferenceStore& prefs, RewardHooks hooks, Views views);

  void Start();
  // The per-frame loop (runs once the timed reward has started without error).
  void Step(float unscaledSeconds);
  void OnClickTimedRewards();
  // Copies the model onto the views.
  void Sync();

  TimedRewardButton& Model() { return *model_; }
  const Views& views() const { return views_; }

 private:
  Views views_;
  std::unique_ptr<TimedRewardButton> model_;
};
