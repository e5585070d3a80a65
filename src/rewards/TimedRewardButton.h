#pragma once
// The timed reward's button for the screens: whether it can be pressed, which
// decorations show, the countdown texts, and paying the gift. The screen binds the
// flags and texts to its button, pictures and labels.
#include <optional>
#include <string>
#include <vector>

#include "rewards/RewardHooks.h"
#include "rewards/TimedRewards.h"

class IPreferenceStore;

class TimedRewardButton {
 public:
  static constexpr const char* PREFS_REWARD_COUNT = "PWordSearchRewardCount";

  struct Layout {
    int textInfoCount = 1;       // countdown labels; 0 when the button has none
    bool hasTextReward = true;   // a label for the amount
  };

  TimedRewardButton(TimedRewards& timedRewards, IPreferenceStore& prefs, RewardHooks hooks, Layout layout);
  ~TimedRewardButton();
  TimedRewardButton(const TimedRewardButton&) = delete;
  TimedRewardButton& operator=(const TimedRewardButton&) = delete;

  // Subscribes to the timed reward and shows the button as not ready. When the timed
  // reward has already started, its result is taken over at once.
  void Start();
  // The per-frame loop OnInitialize starts: the timed reward's step, then the texts.
  void Step(float unscaledSeconds);
  bool IsLoopRunning() const { return running_; }

  void OnClickTimedRewards();
  void OnCanClaimTimedRewards();
  void OnClaimPrizeTimedRewards(int index);
  void OnInitialize(bool error, const std::string& errorMessage);
  void UpdateTextInfo();

  // Bound by the view
  bool buttonInteractable = false;
  bool claimImageShown = false;
  bool claimActivesShown = false;    // gameObjectClaimActives
  bool claimInactivesShown = true;   // gameObjectClaimInactives
  std::vector<std::string> textInfos;
  std::optional<std::string> textReward;

 private:
  void ShowReady(bool ready);

  TimedRewards& timedRewards_;
  IPreferenceStore& prefs_;
  RewardHooks hooks_;
  bool started_ = false;
  bool running_ = false;
  int initHandle_ = 0;
  int canClaimHandle_ = 0;
  int claimHandle_ = 0;
};
