#pragma once
// Settings of the advertising kits, authored in content/ads.json (documented in
// content/ads.README.md): the networks' identifiers and, for the desktop stand-ins,
// load time, fill rate and durations.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct AdSettings {
  static constexpr const char* FileName = "ads.json";

  struct Local {
    uint64_t seed = 0;  // 0: a different run each time
    double loadDelaySeconds = 2.0;
    double fillRate = 0.9;  // chance that a load finds an advertisement
    double interstitialSeconds = 5.0;
    double rewardedSeconds = 15.0;
    double offerWallSeconds = 10.0;
    double skippableAfterSeconds = 5.0;  // interstitials and rewarded videos
  } local;

  struct AudienceNetwork {
    std::string interstitialPlacementId = "wordsearch_interstitial";
    std::string rewardedPlacementId = "wordsearch_rewarded";
  } audienceNetwork;

  struct VideoNetwork {
    std::string zoneId = "video";
  } videoNetwork;

  struct Tapjoy {
    double connectDelaySeconds = 1.5;
    int currencyPerOfferWall = 35;
    std::string currencyName = "Gems";
    bool debugPrint = true;
    bool testCoin = false;
  } tapjoy;
};

struct AdSettingsLoad {
  AdSettings settings;              // defaults where a field is missing or faulty
  std::vector<std::string> faults;  // "<file>: <field>: <reason>"
  std::vector<std::string> missing;  // fields left out, in the same form: their defaults serve
  bool ok() const { return faults.empty(); }
};

// Reads and checks the file; every fault is also logged as an error.
AdSettingsLoad LoadAdSettings(const std::string& path);
AdSettingsLoad ParseAdSettings(std::string_view jsonText, const std::string& fileName);
