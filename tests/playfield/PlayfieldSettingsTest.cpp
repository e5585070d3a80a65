// The play field's content file: the shipped file is clean; faults name file and field
// and keep the defaults.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "playfield/PlayfieldSettings.h"

// Checks how the play field's settings are read from the shipped file, from JSON with many faults
// and from input that can't be read at all. Parsing gathers faults rather than stopping at the
// first, and hands back settings in which refused fields keep their defaults while good ones
// apply. The tests therefore look at the fault list, the log and the resulting values together.
TEST(PlayfieldSettings, ShippedFileLoadsWithoutFaults) {
  const PlayfieldSettingsLoad load =
      LoadPlayfieldSettings(std::string(WORDSEARCH_SOURCE_DIR) + "/content/" + PlayfieldSettings::FileName);
  EXPECT_TRUE(load.ok()) << (load.faults.empty() ? "" : load.faults.front());
  const CharacterGridSettings& g = load.settings.characterGrid;
  EXPECT_EQ(g.highlightType, HighlightColorType::Range);
  EXPECT_EQ(g.highlightSprite, "capsule");
  EXPECT_LE(g.redMin, g.redMax);
  EXPECT_GT(g.redMin, 100) << "pastel: every channel stays light";
  EXPECT_EQ(load.settings.wordList.foundPicture, "check");
}

TEST(PlayfieldSettings, FaultsNameTheFieldAndKeepDefaults) {
  Log::Capture cap;
  // Eleven faults in one text, next to a few good values, show that one bad field doesn't stop the
  // reading of the others.
  const PlayfieldSettingsLoad load = ParsePlayfieldSettings(R"({
    "characterGrid": {"maxCellSize": 0, "spacing": [4], "highlightType": "Rainbow",
                      "redMin": 200, "redMax": 100, "letterColor": "blue", "padding": {"left": 3, "middle": 1},
                      "customColors": ["#112233", 5], "highlightAlpha": 0.5, "extra": 1},
    "wordList": {"columns": 2.5},
    "coinTransfer": {"transferTime": -1, "delayTime": 0.5},
    "popup": {}
  })", "pf.json");
  const std::vector<std::string> expected = {
      "pf.json: popup: unknown field",
      "pf.json: characterGrid.maxCellSize: must be a number from 1 to 1000",
      "pf.json: characterGrid.spacing: must be a list of two numbers from 0 to 200",
      "pf.json: characterGrid.highlightType: must be \"Random\", \"Range\" or \"Custom\"",
      "pf.json: characterGrid.letterColor: must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"",
      "pf.json: characterGrid.padding.middle: unknown field",
      "pf.json: characterGrid.customColors[1]: must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"",
      "pf.json: characterGrid.extra: unknown field",
      "pf.json: characterGrid.redMin: must not exceed redMax",
      "pf.json: wordList.columns: must be a whole number from 1 to 10",
      "pf.json: coinTransfer.transferTime: must be a number from 0 to 60",
  };
  for (const auto& f : expected) {
    // The search ignores order; the size check after the loop then rules out any fault not listed.
    EXPECT_NE(std::find(load.faults.begin(), load.faults.end(), f), load.faults.end()) << f;
    EXPECT_TRUE(cap.Contains("[PlayfieldSettings] " + f)) << f;
  }
  EXPECT_EQ(load.faults.size(), expected.size());
  const PlayfieldSettings defaults;
  const CharacterGridSettings& g = load.settings.characterGrid;
  EXPECT_EQ(g.maxCellSize, defaults.characterGrid.maxCellSize);
  EXPECT_EQ(g.spacing, defaults.characterGrid.spacing);
  EXPECT_EQ(g.highlightType, defaults.characterGrid.highlightType);
  // 200 and 100 are each in range but wrong as a pair, so both ends go back to their defaults, not
  // just one.
  EXPECT_EQ(g.redMin, 0);
  EXPECT_EQ(g.redMax, 255);
  EXPECT_EQ(g.padding.left, defaults.characterGrid.padding.left) << "a faulty object is taken whole or not at all";
  // One bad entry drops the whole list, including the valid #112233 before it.
  EXPECT_TRUE(g.customColors.empty());
  // A good field applies even though others in the same section were refused.
  EXPECT_EQ(g.highlightAlpha, 0.5f);
  EXPECT_EQ(load.settings.coinTransfer.transferTime, defaults.coinTransfer.transferTime);
  EXPECT_EQ(load.settings.coinTransfer.delayTime, 0.5f);
}

TEST(PlayfieldSettings, UnreadableOrBrokenFiles) {
  Log::Capture cap;
  EXPECT_EQ(LoadPlayfieldSettings("/nonexistent/playfield.json").faults,
            std::vector<std::string>{"/nonexistent/playfield.json: (file): cannot be read"});
  const PlayfieldSettingsLoad broken = ParsePlayfieldSettings("{ nope", "pf.json");
  ASSERT_EQ(broken.faults.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this checks the beginning
  // of the message and leaves its ending free.
  EXPECT_EQ(broken.faults[0].rfind("pf.json: (file): not valid JSON", 0), 0u);
  // Valid JSON, but the top level is an array, which gets its own message.
  EXPECT_EQ(ParsePlayfieldSettings("[1]", "pf.json").faults, std::vector<std::string>{"pf.json: (file): must be a JSON object"});
}
