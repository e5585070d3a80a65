#pragma once
// An authored advertisement placement: which networks serve it and how often. The
// catalog loads these; the ad adapters read them, so they sit below the catalog.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace catalog {

struct AdvertisementInfo {
  enum class AdvertisementID : int32_t {
    None = 0,
    PowerSaving = 1,
    UIScreenTitle_FreeCoins = 2,
    UIScreenGame_Next_Easy = 3,
    UIScreenGame_Next_Normal = 4,
    UIScreenGame_Next_Hard = 5,
    UIScreenGame_Back = 6,
    UIScreenGame_Pause_Quit = 7,
    UIScreenGame_X2 = 8,
    UIScreenGame_TimesUp = 9,
    UIScreenGame_Hint = 10,
    SpecialOffer = 11,
    OfferWall = 12,
    Count = 13,
  };
  enum class AdvertisementType : int32_t {
    None = 0,
    Tapjoy = 1,
    AdMobInterstitial = 2,
    AdMobRewarded = 3,
    AudienceNetworkInterstitial = 4,
    AudienceNetworkRewarded = 5,
    UnityAdsInterstitial = 6,
    UnityAdsRewarded = 7,
  };
  std::string advertisementName;
  AdvertisementID advertisementID = AdvertisementID::None;
  int32_t AdShown = 1;
  int32_t curAdShow = 0;
  std::function<void()> OnSkipped;
  std::function<void()> OnCompleted;
  std::vector<AdvertisementType> listAdvertisementType;
  bool RemoveAdsApply = false;
};

// Enumeration names as they appear in logs and the content files.
const char* Name(AdvertisementInfo::AdvertisementID id);
const char* Name(AdvertisementInfo::AdvertisementType t);

}  // namespace catalog
