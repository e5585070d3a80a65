/*
 * Holds each ad format in two slots, one for the object being loaded or ready and one for the
 * object on screen. A successful show moves the object from the first to the second; a close or a
 * destroyed activity retires it and reports through the hooks. Load handlers compare their ad with
 * the current slot, so a late result from a replaced ad doesn't mark the new one ready. Retired
 * ads are disposed at once but freed when a later load or show runs outside the counted callbacks.
 */
#include "ads/AudienceNetworkManager.h"

#include <cassert>

#include "platform/Log.h"

AudienceNetworkManager* AudienceNetworkManager::instance_ = nullptr;

AudienceNetworkManager::AudienceNetworkManager(IAudienceNetworkKit& kit, AdapterHooks hooks, Settings settings)
    : kit_(kit), hooks_(std::move(hooks)), settings_(std::move(settings)) {
  instance_ = this;
}

AudienceNetworkManager::~AudienceNetworkManager() {
  for (IAudienceNetworkAd* ad : {static_cast<IAudienceNetworkAd*>(interstitialAd_.get()),
                                 static_cast<IAudienceNetworkAd*>(rewardedVideoAd_.get()),
                                 static_cast<IAudienceNetworkAd*>(shownInterstitial_.get()),
                                 static_cast<IAudienceNetworkAd*>(shownRewardedVideo_.get())})
    if (ad) ad->Dispose();
  // Destroying an older adapter must not unregister the newer one that took its place.
  if (instance_ == this) instance_ = nullptr;
}

AudienceNetworkManager& AudienceNetworkManager::Instance() {
  assert(instance_ && "AudienceNetworkManager used before it was created");
  return *instance_;
}

bool AudienceNetworkManager::Exists() { return instance_ != nullptr; }

void AudienceNetworkManager::Start() {
  LoadInterstitial();
  LoadRewardedVideo();
}

// Takes ownership, leaving the caller's slot null, and parks the ad instead of deleting it: a
// close handler gets here while its own std::function, held by the ad, is still running.
void AudienceNetworkManager::Retire(std::unique_ptr<IAudienceNetworkAd> ad) {
  if (!ad) return;
  ad->Dispose();
  retired_.push_back(std::move(ad));
}

void AudienceNetworkManager::CollectRetired() {
  // During a close the depth is at least 1, so a reload from that handler leaves the closed ad
  // parked until a later load or show from outside.
  if (actionDepth_ == 0) retired_.clear();
}

void AudienceNetworkManager::LoadInterstitial() {
  CollectRetired();
  // A load under way is not restarted: each request would otherwise begin it again.
  if (interstitialAd_ && interstitialLoading_) return;
  // An ad that is ready, failed or refused by Show is replaced here, so calling this with a ready
  // ad discards it.
  Retire(std::move(interstitialAd_));
  isInterstitialLoaded = false;
  interstitialAd_ = kit_.CreateInterstitial(settings_.interstitialPlacementId);
  interstitialLoading_ = true;
  // The handlers use this pointer for comparison alone, as the ad may have been replaced by the
  // time they run.
  IAudienceNetworkInterstitial* ad = interstitialAd_.get();

  ad->onLoaded = [this, ad] {
    ActionScope scope(*this);
    if (ad != interstitialAd_.get()) return;
    interstitialLoading_ = false;
    Log::Info("Interstitial ad loaded.");
    isInterstitialLoaded = true;
    didInterstitialClose = false;
  };
  ad->onFailed = [this, ad](const std::string& error) {
    ActionScope scope(*this);
    // Lets the next LoadInterstitial past its early return; the failed ad stays in the slot until
    // that call replaces it.
    if (ad == interstitialAd_.get()) interstitialLoading_ = false;
    Log::Warning("Interstitial ad failed to load with error: {}", error);
  };
  ad->onImpression = [] { Log::Info("Interstitial ad logged impression."); };
  ad->onClick = [] { Log::Info("Interstitial ad clicked."); };
  ad->onClosed = [this, ad] {
    ActionScope scope(*this);
    InterstitialClosed(ad);
  };
  ad->onActivityDestroyed = [this, ad] {
    ActionScope scope(*this);
    InterstitialActivityDestroyed(ad);
  };
  // Comes last so that a result delivered during Load finds the handlers and the loading flag in
  // place.
  ad->Load();
}

// Empties the slot before calling the hook, so a hook that calls back into the adapter finds
// settled state. With A on screen and B loading, closing A retires A and leaves B alone.
void AudienceNetworkManager::InterstitialClosed(IAudienceNetworkInterstitial* ad) {
  Log::Info("Interstitial ad did close.");
  didInterstitialClose = true;
  if (ad == shownInterstitial_.get()) Retire(std::move(shownInterstitial_));
  if (ad == interstitialAd_.get()) Retire(std::move(interstitialAd_));
  if (hooks_.onInterstitialClosed) hooks_.onInterstitialClosed();
  // The show already began loading the next one; only start again when nothing is left.
  if (!interstitialAd_) LoadInterstitial();
}

// Handles an activity that ended with no close reported: the game hears onAdGone instead of
// onInterstitialClosed. No load is started, as ShowInterstitial has already begun one.
void AudienceNetworkManager::InterstitialActivityDestroyed(IAudienceNetworkInterstitial* ad) {
  if (didInterstitialClose) return;
  Log::Warning("Interstitial activity destroyed without being closed first.");
  Log::Warning("Game should resume.");
  if (ad == shownInterstitial_.get()) Retire(std::move(shownInterstitial_));
  if (hooks_.onAdGone) hooks_.onAdGone();
}

// True means the kit accepted the show; each false path has asked for a load, which does nothing
// if one is under way.
bool AudienceNetworkManager::ShowInterstitial() {
  CollectRetired();
  if (!isInterstitialLoaded || !interstitialAd_) {
    LoadInterstitial();
    return false;
  }
  isInterstitialLoaded = false;
  if (!interstitialAd_->Show()) {
    // The kit would not show it: report no advertisement rather than one that never closes.
    LoadInterstitial();
    return false;
  }
  Retire(std::move(shownInterstitial_));
  shownInterstitial_ = std::move(interstitialAd_);
  // Must follow the move above, or the load would retire the ad that is on screen.
  LoadInterstitial();
  return true;
}

void AudienceNetworkManager::LoadRewardedVideo() {
  CollectRetired();
  if (rewardedVideoAd_ && rewardedVideoLoading_) return;
  Retire(std::move(rewardedVideoAd_));
  isRewardedVideoLoaded = false;
  rewardedVideoAd_ = kit_.CreateRewardedVideo(settings_.rewardedPlacementId);
  rewardedVideoLoading_ = true;
  IAudienceNetworkRewardedVideo* ad = rewardedVideoAd_.get();

  ad->onLoaded = [this, ad] {
    ActionScope scope(*this);
    if (ad != rewardedVideoAd_.get()) return;
    rewardedVideoLoading_ = false;
    Log::Info("RewardedVideo ad loaded.");
    isRewardedVideoLoaded = true;
    didRewardedVideoClose = false;
  };
  ad->onFailed = [this, ad](const std::string& error) {
    ActionScope scope(*this);
    if (ad == rewardedVideoAd_.get()) rewardedVideoLoading_ = false;
    Log::Warning("RewardedVideo ad failed to load with error: {}", error);
  };
  ad->onImpression = [] { Log::Info("RewardedVideo ad logged impression."); };
  ad->onClick = [] { Log::Info("RewardedVideo ad clicked."); };
  ad->onServerValidationPassed = [] { Log::Info("Rewarded video ad validated by server"); };
  ad->onServerValidationFailed = [] { Log::Warning("Rewarded video ad not validated, or no response from server"); };
  ad->onClosed = [this, ad] {
    ActionScope scope(*this);
    RewardedVideoClosed(ad);
  };
  ad->onActivityDestroyed = [this, ad] {
    ActionScope scope(*this);
    RewardedVideoActivityDestroyed(ad);
  };
  ad->Load();
}

void AudienceNetworkManager::RewardedVideoClosed(IAudienceNetworkRewardedVideo* ad) {
  Log::Info("Rewarded video ad did close.");
  didRewardedVideoClose = true;
  if (ad == shownRewardedVideo_.get()) Retire(std::move(shownRewardedVideo_));
  if (ad == rewardedVideoAd_.get()) Retire(std::move(rewardedVideoAd_));
  // A close completes the placement whether or not the video was watched to the end.
  if (hooks_.onRewardedClosed) hooks_.onRewardedClosed();
  // ShowRewardedVideo starts no load after a successful show, so the next video begins here; a
  // load the hook has already started is left running.
  LoadRewardedVideo();
}

// Reports onAdGone, not onRewardedClosed, so this path doesn't complete the placement.
void AudienceNetworkManager::RewardedVideoActivityDestroyed(IAudienceNetworkRewardedVideo* ad) {
  if (didRewardedVideoClose) return;
  Log::Warning("Rewarded video activity destroyed without being closed first.");
  Log::Warning("Game should resume. User should not get a reward.");
  if (ad == shownRewardedVideo_.get()) {
    Retire(std::move(shownRewardedVideo_));
    // Nothing else would ever load the next rewarded video in this run.
    if (!rewardedVideoAd_) LoadRewardedVideo();
  }
  if (hooks_.onAdGone) hooks_.onAdGone();
}

bool AudienceNetworkManager::ShowRewardedVideo() {
  CollectRetired();
  if (!isRewardedVideoLoaded || !rewardedVideoAd_) return false;
  isRewardedVideoLoaded = false;
  if (!rewardedVideoAd_->Show()) {
    LoadRewardedVideo();
    return false;
  }
  Retire(std::move(shownRewardedVideo_));
  shownRewardedVideo_ = std::move(rewardedVideoAd_);
  return true;
}
