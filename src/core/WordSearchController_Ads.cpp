// Advertisement placements: one request operation and the networks' completion events.
#include "ads/AudienceNetworkManager.h"
#include "ads/TapjoyManager.h"
#include "core/WordSearchController.h"
#include "platform/IAdvertisingService.h"
#include "platform/IVideoAdNetwork.h"
#include "platform/Log.h"

// Carries an advertisement request from asking to paying out. ShowRewardedAd finds the placement,
// stores the caller's actions in it, remembers it in runningAdvertisementInfo and offers it to the
// listed networks in order through TryNetwork. Tapjoy's dismissal brings its own placement; the
// other completion handlers use the remembered one. They meet in ShowRewardedAdCompleteDismiss,
// which runs the action and updates the counters. IsAdShowing is set once a network has accepted
// the request, and a completion, skip or failure clears it.
WordSearchController::AdvertisementInfo* WordSearchController::GetAdvertisementInfo(AdvertisementID id) {
  // The result points into advertisementInfos itself, so changes to curAdShow and the stored
  // actions last between requests, and runningAdvertisementInfo relies on the entries staying in
  // place.
  for (auto& info : advertisementInfos)
    if (info.advertisementID == id) return &info;
  return nullptr;
}

bool WordSearchController::ShowRewardedAd(AdvertisementID advertisementID, std::function<void()> onComplete,
                                          std::function<void()> OnSkipped) {
  AdvertisementInfo* info = GetAdvertisementInfo(advertisementID);
  // Set even for an unknown id: a late completion event then finds null and does nothing, instead
  // of paying for the previous placement.
  runningAdvertisementInfo = info;
  if (!info) return false;
  info->OnCompleted = std::move(onComplete);
  info->OnSkipped = std::move(OnSkipped);
  if (TapjoyManager::Exists()) {
    TapjoyManager::Instance().OnContentDismiss = [](catalog::AdvertisementInfo& dismissed) {
      if (WordSearchController::Exists()) WordSearchController::Instance().ShowRewardedAdCompleteDismiss(&dismissed);
    };
  }
  PlayCount(PlayCountType::WatchingVideo, "Start", 1, false);
  Log::Info("ShowRewardedAd Start");

  // With RemoveAdsApply the action runs at once without a video, and curAdShow keeps its value.
  if (info->RemoveAdsApply) {
    PlayCount(PlayCountType::WatchingVideo, "RemoveShow", 1, false);
    ShowRewardedAdCompleteDismiss(info);
    return true;
  }
  // Only some requests show a video. With AdShown 3, a shown video sets curAdShow to 3; the next
  // two requests lower it to 2 and 1 and complete at once, and the third reaches 0 and asks the
  // networks. If none can show, the counter stays at or below 0, so the next request asks again.
  if (--info->curAdShow > 0) {
    ShowRewardedAdCompleteDismiss(info);
    return true;
  }
  for (AdvertisementType type : info->listAdvertisementType) {
    // A value outside the enum ends the whole request; networks listed after it are not tried.
    if (static_cast<int>(type) < 0 || static_cast<int>(type) > static_cast<int>(AdvertisementType::UnityAdsRewarded))
      return false;
    const bool shown = TryNetwork(*info, type);
    Log::Info("ShowRewardedAd {} {} {}", catalog::Name(info->advertisementID), catalog::Name(type),
              shown ? "True" : "False");
    if (shown) {
      IsAdShowing = true;
      PlayCount(PlayCountType::WatchingVideo, "Show", 1, false);
      // The video awards count videos shown, watched to the end or not.
      CheckAchievement(AchievementType::WatchingVideo);
      info->curAdShow = info->AdShown;
      return true;
    }
  }
  return false;
}

bool WordSearchController::TryNetwork(AdvertisementInfo& info, AdvertisementType type) {
  IAdvertisingService* platformAds = services_.advertising;
  IVideoAdNetwork* video = services_.videoAds;
  switch (type) {
    case AdvertisementType::None: return true;
    case AdvertisementType::Tapjoy:
      return TapjoyManager::Exists() && TapjoyManager::Instance().ShowPlacement(info);
    case AdvertisementType::AdMobInterstitial:
      if (!platformAds) return false;
      // When nothing is ready, a load is started and false returned: the caller moves on to the
      // next network, and a later request may find this one ready.
      if (platformAds->IsInterstitialReady()) {
        platformAds->ShowInterstitial();
        return true;
      }
      platformAds->LoadInterstitial();
      return false;
    case AdvertisementType::AdMobRewarded:
      if (!platformAds) return false;
      if (platformAds->IsRewardedReady()) {
        platformAds->ShowRewarded();
        return true;
      }
      platformAds->LoadRewarded();
      return false;
    case AdvertisementType::AudienceNetworkInterstitial: {
      if (!AudienceNetworkManager::Exists()) return false;
      auto& an = AudienceNetworkManager::Instance();
      if (an.IsInterstitialAdReady()) return an.ShowInterstitial();
      an.LoadInterstitial();
      return false;
    }
    case AdvertisementType::AudienceNetworkRewarded: {
      if (!AudienceNetworkManager::Exists()) return false;
      auto& an = AudienceNetworkManager::Instance();
      // Read before the show call, so the answer tells whether an ad was ready when the request
      // came.
      const bool ready = an.IsRewardedAdReady();
      an.ShowRewardedVideo();
      return ready;
    }
    case AdvertisementType::UnityAdsInterstitial:
    case AdvertisementType::UnityAdsRewarded: {
      const char* placement = type == AdvertisementType::UnityAdsInterstitial ? "interstitial" : "rewarded";
      if (!video || !video->IsReady(placement)) return false;
      video->Show(placement, [](VideoAdResult result) {
        if (!WordSearchController::Exists()) return;
        // Any result other than Finished or Skipped is treated as Failed, so it pays nothing.
        auto r = result == VideoAdResult::Finished  ? ShowResult::Finished
                 : result == VideoAdResult::Skipped ? ShowResult::Skipped
                                                    : ShowResult::Failed;
        WordSearchController::Instance().HandleShowResult(r);
      });
      return true;
    }
  }
  return false;
}

void WordSearchController::ShowRewardedAdCompleteDismiss(AdvertisementInfo* info) {
  if (!info) return;
  // Cleared before the action runs: the action may start another advertisement, and clearing the
  // flag afterwards would hide that one.
  IsAdShowing = false;
  Log::Info("ShowRewardedAdCompleteDismiss {}", catalog::Name(info->advertisementID));
  if (info->advertisementID == AdvertisementID::OfferWall && TapjoyManager::Exists())
    TapjoyManager::Instance().GetCurrencyBalance();
  if (info->OnCompleted) {
    // The action may start another request that replaces OnCompleted; run a copy.
    auto action = info->OnCompleted;
    action();
  }
  PlayCount(PlayCountType::WatchingVideo, "End", 1, false);
  CheckAchievement(AchievementType::WatchingVideo);
}

void WordSearchController::ShowRewardedAdCompleteDismiss(AdvertisementID id) {
  if (AdvertisementInfo* info = GetAdvertisementInfo(id)) ShowRewardedAdCompleteDismiss(info);
}

// A skipped or failed advertisement pays nothing, but it is no longer on screen: clearing
// IsAdShowing keeps the timed clock and the screen's sound loops from staying frozen.
void WordSearchController::InterstitialAdCompletedHandler() {
  Log::Info("Interstitial ad has been closed.");
  ShowRewardedAdCompleteDismiss(runningAdvertisementInfo);
}

void WordSearchController::RewardedAdCompletedHandler() {
  Log::Info("Rewarded ad has completed. The user should be rewarded now.");
  ShowRewardedAdCompleteDismiss(runningAdvertisementInfo);
}

void WordSearchController::RewardedAdSkippedHandler() {
  Log::Info("Rewarded ad was skipped. The user should NOT be rewarded.");
  // Neither OnCompleted nor the "End" counter is touched on this path.
  IsAdShowing = false;
}

void WordSearchController::HandleShowResult(ShowResult result) {
  switch (result) {
    case ShowResult::Finished:
      Log::Info("The ad was successfully shown.");
      // Only a finished video takes the paying path; the other two results just clear the flag.
      ShowRewardedAdCompleteDismiss(runningAdvertisementInfo);
      break;
    case ShowResult::Skipped:
      Log::Info("The ad was skipped before reaching the end.");
      IsAdShowing = false;
      break;
    case ShowResult::Failed:
      Log::Error("The ad failed to be shown.");
      IsAdShowing = false;
      break;
  }
}

void WordSearchController::AudienceNetworkInterstitialAd() { ShowRewardedAdCompleteDismiss(runningAdvertisementInfo); }
void WordSearchController::AudienceNetworkRewardedVideoAd() { ShowRewardedAdCompleteDismiss(runningAdvertisementInfo); }
