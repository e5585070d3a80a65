/*
 * Shows an interstitial through a video network that it borrows and does not own. The caller's
 * callback waits in a member until the network reports back, and a static pointer gives access to
 * the most recently constructed controller.
 */
#include "ads/AdsController.h"

#include <cassert>

#include "platform/IVideoAdNetwork.h"

AdsController* AdsController::instance_ = nullptr;

AdsController::AdsController(IVideoAdNetwork* videoNetwork, bool enable, InterstitialType type, std::string zone)
    : enableInterstitialAds(enable), interstitialType(type), zoneId(std::move(zone)), video_(videoNetwork) {
  instance_ = this;
}

AdsController::~AdsController() {
  // A newer controller may have taken the slot; its registration must survive this one's
  // destruction.
  if (instance_ == this) instance_ = nullptr;
}

AdsController& AdsController::Instance() {
  assert(instance_);
  return *instance_;
}

bool AdsController::Exists() { return instance_ != nullptr; }

bool AdsController::ShowInterstitialAd(std::function<void()> onAdClosed) {
  // On false the callback is neither stored nor run, so the caller has to carry on by itself.
  if (!enableInterstitialAds || interstitialType != InterstitialType::UnityAds || !video_) return false;
  interstitialAdClosedCallback = std::move(onAdClosed);
  video_->Show(zoneId, [this](VideoAdResult) {
    if (interstitialAdClosedCallback) interstitialAdClosedCallback();
  });
  return true;
}
