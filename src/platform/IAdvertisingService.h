#pragma once
// The platform's advertising service: one interstitial and one rewarded video, each
// loaded on request and shown when ready. Events arrive on the main thread, never
// from inside a Show call.
#include "platform/KitEvent.h"

class IAdvertisingService {
 public:
  virtual ~IAdvertisingService() = default;

  virtual bool IsInterstitialReady() const = 0;
  virtual void LoadInterstitial() = 0;
  // True when the advertisement went on screen; a closed event follows.
  virtual bool ShowInterstitial() = 0;

  virtual bool IsRewardedReady() const = 0;
  virtual void LoadRewarded() = 0;
  // True when the advertisement went on screen; a completed or skipped event follows.
  virtual bool ShowRewarded() = 0;

  KitEvent<> OnInterstitialClosed;
  KitEvent<> OnRewardedCompleted;  // watched to the end: the player earns the reward
  KitEvent<> OnRewardedSkipped;    // closed early: no reward
};
