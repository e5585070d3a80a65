// Names of the advertisement enumerations.
#include "ads/AdvertisementInfo.h"

#include <array>

namespace catalog {
namespace {
// Values outside the table give an empty string instead of reading past its end: with 14 names,
// both -1 and 14 return "".
template <size_t N>
const char* Lookup(const std::array<const char*, N>& names, int32_t v) {
  return v >= 0 && static_cast<size_t>(v) < N ? names[static_cast<size_t>(v)] : "";
}
}  // namespace

const char* Name(AdvertisementInfo::AdvertisementID id) {
  // Position is the enumerator's value, so UIScreenGame_Hint, 10, must stay at index 10. A new
  // enumerator needs its name at the same place and a larger array size.
  static constexpr std::array<const char*, 14> n = {
      "None", "PowerSaving", "UIScreenTitle_FreeCoins", "UIScreenGame_Next_Easy", "UIScreenGame_Next_Normal",
      "UIScreenGame_Next_Hard", "UIScreenGame_Back", "UIScreenGame_Pause_Quit", "UIScreenGame_X2",
      "UIScreenGame_TimesUp", "UIScreenGame_Hint", "SpecialOffer", "OfferWall", "Count"};
  return Lookup(n, static_cast<int32_t>(id));
}
const char* Name(AdvertisementInfo::AdvertisementType t) {
  // The same rule of position holds here: AdMobRewarded is 3 and reads the fourth entry.
  static constexpr std::array<const char*, 8> n = {
      "None", "Tapjoy", "AdMobInterstitial", "AdMobRewarded", "AudienceNetworkInterstitial",
      "AudienceNetworkRewarded", "UnityAdsInterstitial", "UnityAdsRewarded"};
  return Lookup(n, static_cast<int32_t>(t));
}

}  // namespace catalog
