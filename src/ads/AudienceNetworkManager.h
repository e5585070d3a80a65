#pragma once
// The Audience Network adapter: keeps one interstitial and one rewarded video loaded,
// shows them on request and tells the controller when one has closed.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdapterHooks.h"
#include "platform/IAudienceNetworkKit.h"

class AudienceNetworkManager {
 public:
  struct Settings {
    std::string interstitialPlacementId;
    std::string rewardedPlacementId;
  };

  // The kit must outlive the adapter.
  AudienceNetworkManager(IAudienceNetworkKit& kit, AdapterHooks hooks, Settings settings);
  ~AudienceNetworkManager();
  AudienceNetworkManager(const AudienceNetworkManager&) = delete;
  AudienceNetworkManager& operator=(const AudienceNetworkManager&) = delete;

  static AudienceNetworkManager& Instance();
  static bool Exists();

  // The component's first run: starts loading both formats.
  void Start();

  void LoadInterstitial();
  void LoadRewardedVideo();
  bool IsInterstitialAdReady() const { return isInterstitialLoaded; }
  bool IsRewardedAdReady() const { return isRewardedVideoLoaded; }
  bool ShowInterstitial();
  bool ShowRewardedVideo();

  bool isInterstitialLoaded = false;
  bool didInterstitialClose = false;
  bool isRewardedVideoLoaded = false;
  bool didRewardedVideoClose = false;

  // The object being loaded or ready to show (null when none).
  IAudienceNetworkInterstitial* interstitialAd() const { return interstitialAd_.get(); }
  IAudienceNetworkRewardedVideo* rewardedVideoAd() const { return rewardedVideoAd_.get(); }

 private:
  // Counts the adapter's own code running inside a kit action: objects are only freed
  // outside of every action, since the kit may still be inside the object's code.
  struct ActionScope {
    explicit ActionScope(AudienceNetworkManager& m) : m_(m) { ++m_.actionDepth_; }
    ~ActionScope() { --m_.actionDepth_; }
    AudienceNetworkManager& m_;
  };
  void Retire(std::unique_ptr<IAudienceNetworkAd> ad);
  void CollectRetired();
  void InterstitialClosed(IAudienceNetworkInterstitial* ad);
  void InterstitialActivityDestroyed(IAudienceNetworkInterstitial* ad);
  void RewardedVideoClosed(IAudienceNetworkRewardedVideo* ad);
  void RewardedVideoActivityDestroyed(IAudienceNetworkRewardedVideo* ad);

  static AudienceNetworkManager* instance_;

  IAudienceNetworkKit& kit_;
  AdapterHooks hooks_;
  Settings settings_;
  std::unique_ptr<IAudienceNetworkInterstitial> interstitialAd_;
  std::unique_ptr<IAudienceNetworkRewardedVideo> rewardedVideoAd_;
  bool interstitialLoading_ = false;
  bool rewardedVideoLoading_ = false;
  // A shown object stays alive until it closes: the next one loads while it is on screen.
  std::unique_ptr<IAudienceNetworkInterstitial> shownInterstitial_;
  std::unique_ptr<IAudienceNetworkRewardedVideo> shownRewardedVideo_;
  std::vector<std::unique_ptr<IAudienceNetworkAd>> retired_;  // disposed, not yet freed
  int actionDepth_ = 0;
};
