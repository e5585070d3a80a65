#pragma once
// What the ad network adapters ask of the game controller, given at construction so
// an adapter can run without one. Any hook may be empty; the adapter then skips it.
#include <functional>
#include <vector>

#include "ads/AdvertisementInfo.h"

struct AdapterHooks {
  std::function<void()> onInterstitialClosed;  // the controller's AudienceNetworkInterstitialAd
  std::function<void()> onRewardedClosed;      // the controller's AudienceNetworkRewardedVideoAd
  // An Audience Network ad vanished without closing (its activity was destroyed): nothing
  // is paid, but it is no longer on screen.
  std::function<void()> onAdGone;
  std::function<void(int)> addCoins;
  std::function<int()> getCoins;
  // The catalog's placements, live: the records whose actions the requests set.
  std::function<std::vector<catalog::AdvertisementInfo>&()> placements;
};
