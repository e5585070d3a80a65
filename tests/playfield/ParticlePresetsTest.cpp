// The named particle effects: the shipped file holds the built-in tuning, faults are named
// by file and path and keep the built-in values, and a burst is set up in one place.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "ui/Node.h"
#include "ui/ParticleEmitter.h"
#include "ui/Stage.h"
#include "playfield/ParticlePresets.h"
#include "playfield/ParticleTimerDeactivate.h"

namespace {

// Checks the path from JSON text to a playing burst: parsing yields presets plus separate lists of
// faults and missing fields, Get looks a preset up by name, and AddParticleBurst turns one into an
// emitter with a timer on a node. The shipped file is read from the source tree and compared with
// a default-made ParticlePresets, so a change to either tuning must be made in both. Broken input
// must leave the built-in values standing.
std::string Shipped() {
  std::ifstream in(std::string(WORDSEARCH_SOURCE_DIR) + "/content/" + ParticlePresets::FileName);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Matches on a part of an entry, so the expected texts may leave out the file name or the end of a
// message.
bool Has(const std::vector<std::string>& list, const std::string& text) {
  for (const auto& l : list)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

TEST(ParticlePresets, TheShippedFileHoldsTheBuiltInTuning) {
  const ParticlePresetsLoad load = ParseParticlePresets(Shipped(), ParticlePresets::FileName);
  // The streamed front() is evaluated only when the check fails, and then the list has an entry;
  // on success the empty list is not touched.
  EXPECT_TRUE(load.faults.empty()) << load.faults.front();
  EXPECT_TRUE(load.missing.empty()) << load.missing.front();
  const ParticlePresets builtIn;
  // Equal sizes together with the lookup of the built-in names rule out an extra preset in the
  // file.
  ASSERT_EQ(load.presets.presets.size(), builtIn.presets.size());
  for (const auto& [name, preset] : builtIn.presets) EXPECT_TRUE(load.presets.Get(name) == preset) << name;
}

struct FaultCase {
  const char* json;
  const char* expected;  // a fault, or with missing = true a missing field
  bool missing = false;
};

TEST(ParticlePresets, FaultsAreNamedAndKeepTheBuiltInValues) {
  // A fault is something present but wrong and is also expected in the log; a missing field is
  // only listed. The case that sets the picture to "coin" repeats the built-in value, so the final
  // comparison holds there too.
  const FaultCase cases[] = {
      {R"({"presets": {"youWinCoins": {"burstCont": 3}}})", "particles.json: presets.youWinCoins.burstCont: unknown field"},
      {R"({"presets": {"youWinCoins": {"burstCount": "many"}}})",
       "presets.youWinCoins.burstCount: must be a whole number from 0 to 1000"},
      {R"({"presets": {"youWinCoins": {"speed": [400, 100]}}})", "presets.youWinCoins.speed: must be [least, most]"},
      {R"({"presets": {"youWinCoins": {"gravity": [0]}}})", "presets.youWinCoins.gravity: must be a list of two"},
      {R"({"presets": {"youWinCoins": {"startColor": "gold"}}})", "presets.youWinCoins.startColor: must be a colour"},
      {R"({"presets": {"youWinCoins": 3}})", "presets.youWinCoins: must be an object"},
      {R"({"presets": [], "extra": 1})", "particles.json: extra: unknown field"},
      {R"({"presets": []})", "presets: must be an object of named presets"},
      {R"({"presets": {"youWinCoins": {"picture": "coin"}}})", "presets.youWinCoins.burstCount: is missing", true},
      {R"({"presets": {}})", "presets.specialSparkles: is missing", true},
      {R"({})", "presets: is missing", true},
  };
  const ParticlePresets builtIn;
  for (const auto& c : cases) {
    // Made anew for each case, so a line logged by an earlier one cannot satisfy the check.
    Log::Capture capture;
    const ParticlePresetsLoad load = ParseParticlePresets(c.json, ParticlePresets::FileName);
    EXPECT_TRUE(Has(c.missing ? load.missing : load.faults, c.expected)) << c.json;
    if (!c.missing) {
      bool logged = false;
      for (const auto& line : capture.Lines()) logged |= line.text.find(c.expected) != std::string::npos;
      EXPECT_TRUE(logged) << "faults are logged: " << c.json;
    }
    EXPECT_TRUE(load.presets.Get(ParticlePresets::YouWinCoins) == builtIn.Get(ParticlePresets::YouWinCoins)) << c.json;
  }
}

TEST(ParticlePresets, ContentChangesAPresetAndMayAddOne) {
  const ParticlePresetsLoad load = ParseParticlePresets(
      R"({"presets": {"categoryUnlock": {"burstCount": 60, "endColor": "#00FF0000"}, "confetti": {"picture": ""}}})",
      ParticlePresets::FileName);
  EXPECT_TRUE(load.faults.empty());
  const ParticlePreset& unlock = load.presets.Get(ParticlePresets::CategoryUnlock);
  EXPECT_EQ(unlock.burstCount, 60);
  // The digits are read as red, green, blue, alpha: 00 FF 00 00 is green with zero alpha.
  EXPECT_EQ(unlock.endColor, ui::Color::FromBytes(0, 255, 0, 0));
  EXPECT_EQ(unlock.picture, "star");  // left out: the built-in value
  EXPECT_EQ(load.presets.Get("confetti").picture, "");
  Log::Capture capture;
  // An unknown name yields a default-made preset and a log line, so callers get a usable value.
  EXPECT_EQ(load.presets.Get("nothing").burstCount, ParticlePreset{}.burstCount);
  EXPECT_TRUE(capture.Contains("[ParticlePresets] There is no particle preset nothing."));
}

// The burst the popups and rows share: switched off until shown, plays when switched on,
// off again once its particles are gone.
TEST(ParticlePresets, AddParticleBurstPlaysOnceWhenShown) {
  ui::Stage stage;
  ui::Node& node = stage.Root().CreateChild("effect");
  ParticlePresets presets;
  // Changes only this local set, and the emitter must pick the count up from the set it is given.
  presets.presets[ParticlePresets::YouWinCoins].burstCount = 7;
  ui::ParticleEmitter& burst = AddParticleBurst(node, &presets, ParticlePresets::YouWinCoins);
  EXPECT_FALSE(node.ActiveSelf());
  EXPECT_EQ(burst.burstCount, 7);
  EXPECT_EQ(burst.picture, "coin");
  ASSERT_NE(node.Get<ParticleTimerDeactivate>(), nullptr);
  node.SetActive(true);
  // A single short frame has to release the whole burst of seven.
  stage.Update(1.0f / 60);
  EXPECT_EQ(burst.Particles().size(), 7u);
  // Two more seconds must be enough for the timer to switch the node off.
  for (int i = 0; i < 120; ++i) stage.Update(1.0f / 60);
  EXPECT_FALSE(node.ActiveSelf());
}

}  // namespace
