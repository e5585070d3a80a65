// The SDL_mixer sound player on SDL's dummy audio driver, with the shipped sounds.
#include <gtest/gtest.h>

#include <filesystem>

#include "SdlTestSupport.h"
#include "platform/Log.h"
#include "platform/sdl/SdlSoundPlayer.h"

namespace {

const std::string kSounds = std::string(WORDSEARCH_SOURCE_DIR) + "/content/sounds";

TEST(SdlSoundManifest, KeepsSoundEntriesAndRefusesUnsafeOnes) {
  const auto m = SdlSoundPlayer::ParseManifest(R"({"sounds": {
      "CLICK": {"file": "CLICK.ogg", "loop": false},
      "Hint_Loop": {"file": "Hint_Loop.ogg", "loop": true},
      "NoLoop": {"file": "a.ogg"},
      "Up": {"file": "../secret.ogg"},
      "Abs": {"file": "/etc/x.ogg"},
      "Sub": {"file": "sub/x.ogg"},
      "Dot": {"file": ".."},
      "Empty": {"file": ""},
      "NoFile": {"loop": true},
      "BadLoop": {"file": "b.ogg", "loop": "yes"}
  }})");
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->clips.size(), 3u);
  EXPECT_FALSE(m->clips.at("CLICK").loop);
  EXPECT_TRUE(m->clips.at("Hint_Loop").loop);
  EXPECT_FALSE(m->clips.at("NoLoop").loop);
  EXPECT_EQ(m->faults.size(), 7u);
  for (const char* bad : {"", "[]", "{}", R"({"sounds": []})", "not json"})
    EXPECT_FALSE(SdlSoundPlayer::ParseManifest(bad).has_value()) << bad;
}

class SdlSoundPlayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UseDummyDrivers(); }
};

TEST_F(SdlSoundPlayerTest, PlaysLoopsAndEffectsOnTheirOwnChannels) {
  SdlSoundPlayer player(kSounds);
  ASSERT_TRUE(player.AudioOpen());
  EXPECT_GE(player.Clips().size(), 8u);

  player.PlayLoop("Hint_Loop");
  player.PlayLoop("Clock_Warning");
  player.PlayLoop("Hint_Loop");  // already on: keeps playing
  EXPECT_TRUE(player.IsLoopPlaying("Hint_Loop"));
  EXPECT_TRUE(player.IsLoopPlaying("Clock_Warning"));
  player.PlayOneShot(0, "Stage_Clear");
  player.PlayOneShot(1, "CLICK");
  EXPECT_TRUE(player.IsChannelPlaying(0));
  EXPECT_TRUE(player.IsChannelPlaying(1));
  player.StopChannel(0);
  EXPECT_FALSE(player.IsChannelPlaying(0));
  EXPECT_TRUE(player.IsLoopPlaying("Hint_Loop"));  // an effect never stops a loop
  player.StopLoop("Hint_Loop");
  EXPECT_FALSE(player.IsLoopPlaying("Hint_Loop"));
  EXPECT_TRUE(player.IsLoopPlaying("Clock_Warning"));

  player.SetEffectsVolume(1.5f);
  player.SetMusicVolume(-1);
  EXPECT_EQ(player.EffectsVolume(), 1.0f);
  EXPECT_EQ(player.MusicVolume(), 0.0f);
}

TEST_F(SdlSoundPlayerTest, PauseHoldsMusicAndOptionallyEffects) {
  SdlSoundPlayer player(kSounds);
  player.PlayLoop("Hint_Loop");
  player.PauseAll();
  EXPECT_TRUE(player.IsPaused());
  EXPECT_TRUE(player.IsLoopPlaying("Hint_Loop"));  // still on, only held
  player.PlayOneShot(2, "Stage_Clear");            // not heard in the background
  EXPECT_FALSE(player.IsChannelPlaying(2));
  player.ResumeAll();
  EXPECT_FALSE(player.IsPaused());
  player.SetPauseEffectsWithApp(false);
  player.PauseAll();
  player.PlayOneShot(2, "Stage_Clear");
  EXPECT_TRUE(player.IsChannelPlaying(2));
  player.ResumeAll();
}

TEST_F(SdlSoundPlayerTest, UnknownNamesWarnOnceAndAMissingFolderStaysSilent) {
  Log::Capture cap;
  SdlSoundPlayer player(kSounds);
  player.PlayOneShot(0, "Nope");
  player.PlayOneShot(0, "Nope");
  player.PlayLoop("Nope");
  EXPECT_EQ(cap.Count("[SdlSoundPlayer] Unknown sound Nope"), 1u);
  EXPECT_FALSE(player.IsChannelPlaying(0));
  EXPECT_FALSE(player.IsLoopPlaying("Nope"));

  const std::string nowhere = std::string(WORDSEARCH_BINARY_DIR) + "/no-sounds-here";
  SdlSoundPlayer empty(nowhere);
  EXPECT_TRUE(cap.Contains("[SdlSoundPlayer] Cannot read " + nowhere + "/manifest.json"));
  empty.PlayLoop("Hint_Loop");
  EXPECT_FALSE(empty.IsLoopPlaying("Hint_Loop"));
}

}  // namespace
