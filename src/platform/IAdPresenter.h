#pragma once
// The game's advertisement card and the platform that plays advertisements inside the
// game's own view (the desktop's ad stage): the card reads the advertisement on screen
// and hands back the player's actions. A platform whose ads draw themselves has none.
#include <string>

enum class AdKind { Interstitial, Rewarded, Offerwall };
const char* Name(AdKind kind);

// What the card draws.
struct CurrentAdvertisement {
  std::string network;    // "AdMob", "UnityAds", "AudienceNetwork", "Tapjoy"
  std::string placement;  // the kit's placement name or id
  AdKind kind = AdKind::Interstitial;
  double duration = 0;
  double remaining = 0;
  double skippableAfter = 0;  // seconds watched before a close is allowed
  bool canCloseEarly = false;
};

class IAdPresenter {
 public:
  virtual ~IAdPresenter() = default;
  // The advertisement on screen, or null.
  virtual const CurrentAdvertisement* Current() const = 0;
  // The player's actions; false when there is no ad (or it may not be closed yet).
  virtual bool Finish() = 0;
  virtual bool CloseEarly() = 0;
  virtual bool Click() = 0;
};
