#pragma once
// Scriptable advertising service for tests: readiness is set by the test, Show calls
// are counted, and the test raises the close, complete or skip events when it likes.
#include "platform/IAdvertisingService.h"

class TestAdvertisingService : public IAdvertisingService {
 public:
  bool interstitialReady = false;
  bool rewardedReady = false;
  bool showSucceeds = true;  // false: Show returns false even when ready
  int interstitialLoads = 0, interstitialShows = 0;
  int rewardedLoads = 0, rewardedShows = 0;

  bool IsInterstitialReady() const override { return interstitialReady; }
  void LoadInterstitial() override { ++interstitialLoads; }
  bool ShowInterstitial() override {
    ++interstitialShows;
    if (!interstitialReady || !showSucceeds) return false;
    interstitialReady = false;
    return true;
  }

  bool IsRewardedReady() const override { return rewardedReady; }
  void LoadRewarded() override { ++rewardedLoads; }
  bool ShowRewarded() override {
    ++rewardedShows;
    if (!rewardedReady || !showSucceeds) return false;
    rewardedReady = false;
    return true;
  }

  void CloseInterstitial() { OnInterstitialClosed.Invoke(); }
  void CompleteRewarded() { OnRewardedCompleted.Invoke(); }
  void SkipRewarded() { OnRewardedSkipped.Invoke(); }
};
