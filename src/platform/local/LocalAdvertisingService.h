#pragma once
// Desktop stand-in for the platform's advertising service: an interstitial and a
// rewarded video that load after the configured delay, fill at the configured rate
// and show on the shared stage. Both start loading at once and again after each close,
// the way the platform keeps its cache warm.
#include "platform/AdSettings.h"
#include "platform/IAdvertisingService.h"
#include "platform/local/LocalAdStage.h"

class LocalAdvertisingService : public IAdvertisingService {
 public:
  LocalAdvertisingService(LocalAdStage& stage, const AdSettings& settings);
  ~LocalAdvertisingService() override;
  LocalAdvertisingService(const LocalAdvertisingService&) = delete;
  LocalAdvertisingService& operator=(const LocalAdvertisingService&) = delete;

  bool IsInterstitialReady() const override { return interstitial_.state == State::Ready; }
  void LoadInterstitial() override { Load(interstitial_); }
  bool ShowInterstitial() override { return Show(interstitial_); }

  bool IsRewardedReady() const override { return rewarded_.state == State::Ready; }
  void LoadRewarded() override { Load(rewarded_); }
  bool ShowRewarded() override { return Show(rewarded_); }

 private:
  enum class State { Empty, Loading, Ready, Showing };
  struct Slot {
    AdKind kind;
    const char* placement;
    State state = State::Empty;
  };
  void Load(Slot& slot);
  bool Show(Slot& slot);
  void Ended(Slot& slot, LocalAdOutcome outcome);

  LocalAdStage& stage_;
  AdSettings::Local settings_;
  Slot interstitial_{AdKind::Interstitial, "interstitial"};
  Slot rewarded_{AdKind::Rewarded, "rewarded"};
};
