/*
 * Reads the advertisement settings from JSON into an AdSettingsLoad, which carries the settings
 * together with the faults found. LoadAdSettings fetches the text and passes it to
 * ParseAdSettings, where a SettingsReader tied to that load's lists goes through the document
 * section by section.
 */
#include "platform/AdSettings.h"

#include "platform/SettingsReader.h"

namespace {

const char* const kAdSettingsTag = "[AdSettings]";

}  // namespace

AdSettingsLoad ParseAdSettings(std::string_view jsonText, const std::string& fileName) {
  AdSettingsLoad load;
  SettingsReader r(fileName, load.faults, kAdSettingsTag, &load.missing);
  // Text that does not parse returns at once, with the settings still at their defaults.
  if (!r.Parse(jsonText)) return load;

  AdSettings& s = load.settings;
  // A new section needs its name here as well as a Section call of its own.
  r.OnlyMembers({"local", "audienceNetwork", "videoNetwork", "tapjoy"});
  r.Section("local",
            {{"seed", r.Unsigned(s.local.seed)},
             {"loadDelaySeconds", r.Seconds(s.local.loadDelaySeconds, 0, 3600)},
             {"fillRate", r.Number(s.local.fillRate, 0, 1)},
             {"interstitialSeconds", r.Seconds(s.local.interstitialSeconds, 0, 3600)},
             {"rewardedSeconds", r.Seconds(s.local.rewardedSeconds, 0, 3600)},
             {"offerWallSeconds", r.Seconds(s.local.offerWallSeconds, 0, 3600)},
             {"skippableAfterSeconds", r.Seconds(s.local.skippableAfterSeconds, 0, 3600)}});
  r.Section("audienceNetwork",
            {{"interstitialPlacementId", r.NonEmptyText(s.audienceNetwork.interstitialPlacementId)},
             {"rewardedPlacementId", r.NonEmptyText(s.audienceNetwork.rewardedPlacementId)}});
  r.Section("videoNetwork", {{"zoneId", r.NonEmptyText(s.videoNetwork.zoneId)}});
  r.Section("tapjoy",
            {{"connectDelaySeconds", r.Seconds(s.tapjoy.connectDelaySeconds, 0, 3600)},
             {"currencyPerOfferWall", r.Whole(s.tapjoy.currencyPerOfferWall, 0, 1000000)},
             {"currencyName", r.NonEmptyText(s.tapjoy.currencyName)},
             {"debugPrint", r.Flag(s.tapjoy.debugPrint)},
             {"testCoin", r.Flag(s.tapjoy.testCoin)}});
  return load;
}

AdSettingsLoad LoadAdSettings(const std::string& path) {
  std::string text;
  if (!SettingsReader::ReadFile(path, text)) {
    AdSettingsLoad load;
    // A short-lived reader records the failure under the same tag as parsing faults; the settings
    // returned beside it are the defaults.
    SettingsReader(path, load.faults, kAdSettingsTag).Fault("(file)", "cannot be read");
    return load;
  }
  return ParseAdSettings(text, path);
}
