#pragma once
// The interstitial between boards, served by the video network.
#include <functional>
#include <string>

class IVideoAdNetwork;

class AdsController {
 public:
  enum class InterstitialType { UnityAds = 0, AdMob = 1 };

  AdsController(IVideoAdNetwork* videoNetwork, bool enableInterstitialAds, InterstitialType type, std::string zoneId);
  ~AdsController();
  AdsController(const AdsController&) = delete;
  AdsController& operator=(const AdsController&) = delete;

  static AdsController& Instance();
  static bool Exists();

  bool IsInterstitialAdsEnabled() const { return enableInterstitialAds; }
  // Shows the interstitial; onAdClosed runs when it closes, whatever the result.
  bool ShowInterstitialAd(std::function<void()> onAdClosed);

  bool enableInterstitialAds;
  InterstitialType interstitialType;
  std::string zoneId;

 private:
  static AdsController* instance_;
  IVideoAdNetwork* video_;
  std::function<void()> interstitialAdClosedCallback;
};
