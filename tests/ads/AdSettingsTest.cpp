/*
 * Checks how advertisement settings are read from JSON: the file the game ships with, a text that
 * sets the fields, and a table of faulty texts. Loading reports problems as a list of fault lines
 * beside a settings object that is usable either way, so the tests look at both. The fault wording
 * is compared exactly, so rewording a message means changing the table too.
 */
#include <gtest/gtest.h>

#include "platform/AdSettings.h"
#include "platform/Log.h"

namespace {

TEST(AdSettings, ShippedFileIsClean) {
  // Reads the real content file from the source tree, so an edit to that file can fail this test.
  const auto load = LoadAdSettings(std::string(WORDSEARCH_SOURCE_DIR) + "/content/ads.json");
  // The first fault is printed on failure; the empty check keeps front() off an empty list.
  EXPECT_TRUE(load.ok()) << (load.faults.empty() ? "" : load.faults.front());
  EXPECT_EQ(load.settings.tapjoy.currencyPerOfferWall, 35);
  EXPECT_FALSE(load.settings.tapjoy.testCoin);
  EXPECT_FALSE(load.settings.audienceNetwork.interstitialPlacementId.empty());
}

TEST(AdSettings, ReadsEveryField) {
  // The numbers all differ from one another, and so do the texts, so two fields read into each
  // other's place would be noticed.
  const auto load = ParseAdSettings(R"({
    "local": {"seed": 9, "loadDelaySeconds": 0.5, "fillRate": 0.25, "interstitialSeconds": 4,
              "rewardedSeconds": 12, "offerWallSeconds": 8, "skippableAfterSeconds": 1},
    "audienceNetwork": {"interstitialPlacementId": "a", "rewardedPlacementId": "b"},
    "videoNetwork": {"zoneId": "z"},
    "tapjoy": {"connectDelaySeconds": 3, "currencyPerOfferWall": 7, "currencyName": "Stars",
               "debugPrint": false, "testCoin": true}})",
                                    "ads.json");
  ASSERT_TRUE(load.ok());
  const AdSettings& s = load.settings;
  EXPECT_EQ(s.local.seed, 9u);
  EXPECT_DOUBLE_EQ(s.local.loadDelaySeconds, 0.5);
  EXPECT_DOUBLE_EQ(s.local.fillRate, 0.25);
  EXPECT_DOUBLE_EQ(s.local.interstitialSeconds, 4);
  EXPECT_DOUBLE_EQ(s.local.rewardedSeconds, 12);
  EXPECT_DOUBLE_EQ(s.local.offerWallSeconds, 8);
  EXPECT_DOUBLE_EQ(s.local.skippableAfterSeconds, 1);
  EXPECT_EQ(s.audienceNetwork.interstitialPlacementId, "a");
  EXPECT_EQ(s.audienceNetwork.rewardedPlacementId, "b");
  EXPECT_EQ(s.videoNetwork.zoneId, "z");
  EXPECT_DOUBLE_EQ(s.tapjoy.connectDelaySeconds, 3);
  EXPECT_EQ(s.tapjoy.currencyPerOfferWall, 7);
  EXPECT_EQ(s.tapjoy.currencyName, "Stars");
  EXPECT_FALSE(s.tapjoy.debugPrint);
  EXPECT_TRUE(s.tapjoy.testCoin);
}

TEST(AdSettings, FaultsNameFileFieldAndReasonAndKeepDefaults) {
  struct Case {
    const char* json;
    const char* fault;
  };
  // Each text holds exactly one mistake. The fillrate row shows that field names are matched by
  // case, and the last row that a file which is not an object is reported under (file).
  const Case cases[] = {
      {R"({"local": {"fillRate": 1.5}})", "ads.json: local.fillRate: must be a number from 0 to 1"},
      {R"({"local": {"loadDelaySeconds": -1}})", "ads.json: local.loadDelaySeconds: must be a number of seconds from 0 to 3600"},
      {R"({"local": {"seed": -3}})", "ads.json: local.seed: must be a whole number, 0 or more"},
      {R"({"local": {"fillrate": 0.5}})", "ads.json: local.fillrate: unknown field"},
      {R"({"local": 3})", "ads.json: local: must be an object"},
      {R"({"tapjoy": {"currencyPerOfferWall": 2.5}})", "ads.json: tapjoy.currencyPerOfferWall: must be a whole number from 0 to 1000000"},
      {R"({"tapjoy": {"testCoin": "yes"}})", "ads.json: tapjoy.testCoin: must be true or false"},
      {R"({"videoNetwork": {"zoneId": ""}})", "ads.json: videoNetwork.zoneId: must be a non-empty text"},
      {R"({"unity": {}})", "ads.json: unity: unknown field"},
      {R"([1, 2])", "ads.json: (file): must be a JSON object"},
  };
  const AdSettings defaults;
  for (const auto& c : cases) {
    // A fresh capture for each case, so a line logged by an earlier one cannot satisfy the check.
    Log::Capture cap;
    const auto load = ParseAdSettings(c.json, "ads.json");
    // Stops the test here if the count is wrong, because faults[0] is read next.
    ASSERT_EQ(load.faults.size(), 1u) << c.json;
    EXPECT_EQ(load.faults[0], c.fault);
    EXPECT_TRUE(cap.Contains(std::string("[AdSettings] ") + c.fault));
    // A refused value must leave the default in place: the 1.5 of the first row must not reach
    // fillRate.
    EXPECT_DOUBLE_EQ(load.settings.local.fillRate, defaults.local.fillRate);
    EXPECT_EQ(load.settings.videoNetwork.zoneId, defaults.videoNetwork.zoneId);
  }
  // Broken JSON and a missing file must fail as well, but their wording is left open.
  EXPECT_FALSE(ParseAdSettings("{ nope", "ads.json").ok());
  EXPECT_FALSE(LoadAdSettings("/nonexistent/ads.json").ok());
}

}  // namespace
