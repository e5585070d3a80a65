// The sound front: the switch, named sources, restart on replay, music loops, pausing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/Log.h"
#include "platform/testing/RecordingSoundPlayer.h"
#include "look/SoundController.h"

namespace {

using Source = SoundController::AudioSource;

// Plays through the sound controller into a recording player and checks the channels, loops,
// volumes and pauses that arrive there. The position of a source in the sound list is its channel,
// while music has a list of its own and is tracked as loops by clip. Names are looked up when
// first played and then remembered with their position, and several tests depend on whether that
// has happened yet. The tests after the fixture build their own controllers for registration,
// duplicate names and languages, or read manifests without one.
class Sounds : public ::testing::Test {
 protected:
  void SetUp() override {
    // This gives CLICK channel 0 and Success channel 1; Clock_Warning is number 0 of the separate
    // music list.
    sc = std::make_unique<SoundController>(&player, std::vector<Source>{{"CLICK", "CLICK"}, {"Success", "Success"}},
                                           std::vector<Source>{{"Clock_Warning", "Clock_Warning"}});
  }
  // Declared before the controller, which keeps a pointer to it, and so destroyed after it.
  RecordingSoundPlayer player;
  std::unique_ptr<SoundController> sc;
};

TEST_F(Sounds, OffUntilSwitchedOnThenPlaysOnTheSourcesChannel) {
  EXPECT_FALSE(sc->soundToggle);
  sc->PlaySound("CLICK");
  sc->PlaySound("CLICK", 2);
  // The overload by index: source 0, played once. All three ways of playing must ask the switch.
  sc->PlaySound(0, 1);
  EXPECT_TRUE(player.oneShots.empty());
  EXPECT_TRUE(player.stoppedChannels.empty());
  // Nothing was played, so nothing was learnt either.
  EXPECT_TRUE(sc->listSoundAudios.empty());

  sc->soundToggle = true;
  sc->PlaySound("Success");
  ASSERT_EQ(player.oneShots.size(), 1u);
  EXPECT_EQ(player.oneShots[0].channel, 1);
  EXPECT_EQ(player.oneShots[0].clip, "Success");
  EXPECT_EQ(player.stoppedChannels, std::vector<int>{1});  // stopped, then played
  EXPECT_EQ(sc->listSoundAudios.at("Success"), 1);
}

TEST_F(Sounds, CountRestartsTheSourceEachTime) {
  sc->soundToggle = true;
  sc->PlaySound("CLICK", 3);
  EXPECT_EQ(player.oneShots.size(), 3u);
  // One stop of channel 0 before each of the three plays, so a repeat restarts the source instead
  // of overlapping it.
  EXPECT_EQ(player.stoppedChannels, (std::vector<int>{0, 0, 0}));
  // A count of 0 plays nothing, and the total stays at 3.
  sc->PlaySound("CLICK", 0);
  EXPECT_EQ(player.oneShots.size(), 3u);
}

TEST_F(Sounds, UnknownNamesAndIndicesPlayNothingAndLogNothing) {
  sc->soundToggle = true;
  Log::Capture cap;
  sc->PlaySound("Nope");
  // Two sources make 0 and 1 the valid indices, so 2 is the first one past the end and -1 lies
  // just below the start.
  sc->PlaySound(2, 1);
  sc->PlaySound(-1, 1);
  sc->StopSound(7);
  sc->PlayMusic("Nope");
  sc->PlayMusic(3);
  EXPECT_TRUE(player.oneShots.empty());
  EXPECT_TRUE(player.stoppedChannels.empty());
  EXPECT_TRUE(player.loopsStarted.empty());
  EXPECT_TRUE(cap.Lines().empty());
  EXPECT_FALSE(sc->listSoundAudios.count("Nope"));
}

TEST_F(Sounds, StopSoundKnowsOnlyNamesPlayedBefore) {
  sc->soundToggle = true;
  sc->PlaySound(0, 1);  // by index: the name is not learnt
  ASSERT_TRUE(player.IsChannelPlaying(0));
  // Playing also records a stop on its channel, so the list is emptied to leave only what
  // StopSound does.
  player.stoppedChannels.clear();
  sc->StopSound("CLICK");
  EXPECT_TRUE(player.stoppedChannels.empty());
  EXPECT_TRUE(player.IsChannelPlaying(0));

  // Playing by name is what stores CLICK with its channel 0; from here on StopSound can find it.
  sc->PlaySound("CLICK");
  player.stoppedChannels.clear();
  sc->soundToggle = false;  // stopping does not ask the switch
  sc->StopSound("CLICK");
  EXPECT_EQ(player.stoppedChannels, std::vector<int>{0});
  EXPECT_FALSE(player.IsChannelPlaying(0));
}

TEST_F(Sounds, MusicFollowsTheCallersSwitchNotTheSoundToggle) {
  // sound toggle off: the caller's flag decides
  sc->PlayMusic("Clock_Warning");
  sc->PlayMusic("Clock_Warning");  // already playing: not restarted
  EXPECT_EQ(player.loopsStarted, std::vector<std::string>{"Clock_Warning"});
  EXPECT_TRUE(player.IsLoopPlaying("Clock_Warning"));

  sc->PlayMusic("Clock_Warning", {.isPlayingOverWrite = true});  // overwrite with the switch on: nothing
  EXPECT_EQ(player.loopsStarted.size(), 1u);
  EXPECT_TRUE(player.loopsStopped.empty());

  // With the caller's switch off the call stops the running loop instead of starting one.
  sc->PlayMusic("Clock_Warning", {.isSoundToggle = false});
  EXPECT_EQ(player.loopsStopped, std::vector<std::string>{"Clock_Warning"});
  EXPECT_FALSE(player.IsLoopPlaying("Clock_Warning"));
  EXPECT_EQ(sc->listMusicAudios.at("Clock_Warning"), 0);
  // One-shot and music names live apart.
  sc->soundToggle = true;
  // The sound switch is on now, so the silence comes from the name being absent from the sound
  // list.
  sc->PlaySound("Clock_Warning");
  EXPECT_TRUE(player.oneShots.empty());
}

TEST_F(Sounds, StartSetsMasterVolumesAndPauseKeepsClicksDuringAGamePause) {
  // Set as plain fields; they reach the player when Start is called.
  sc->soundVolume = 0.25f;
  sc->musicVolume = 0.5f;
  sc->Start();
  EXPECT_FLOAT_EQ(player.EffectsVolume(), 0.25f);
  EXPECT_FLOAT_EQ(player.MusicVolume(), 0.5f);

  // Pausing does two things: it pauses the player and lifts the rule that effects pause with it,
  // which is how a pause menu can still click. Resuming puts both back.
  sc->SoundPause(true);
  EXPECT_TRUE(player.IsPaused());
  EXPECT_FALSE(player.PausesEffectsWithApp());
  sc->SoundPause(false);
  EXPECT_FALSE(player.IsPaused());
  EXPECT_TRUE(player.PausesEffectsWithApp());
}

TEST_F(Sounds, VoicesPlayAtTheirOwnVolumeApartFromEffectsAndMusic) {
  // Added after construction, so it takes channel 2, and playing by name must still find it.
  sc->SoundAudioSources.push_back({"Mia_Success", "Mia_Success"});
  sc->soundToggle = true;
  // The order is effects, voices, music.
  sc->SetVolumes(0.2f, 0.9f, 0.5f);
  EXPECT_FLOAT_EQ(player.EffectsVolume(), 0.2f);
  EXPECT_FLOAT_EQ(player.VoicesVolume(), 0.9f);
  EXPECT_FLOAT_EQ(player.MusicVolume(), 0.5f);
  sc->PlayVoice("Mia_Success");
  sc->PlaySound("CLICK");
  ASSERT_EQ(player.oneShots.size(), 2u);
  // The voice was played first, so entry 0 is its channel and entry 1 is the click's.
  EXPECT_FLOAT_EQ(player.ChannelVolume(player.oneShots[0].channel), 0.9f);
  EXPECT_FLOAT_EQ(player.ChannelVolume(player.oneShots[1].channel), 0.2f);
  // The voices' volume follows a later change; the effects keep theirs.
  sc->SetVolumes(0.2f, 0.4f, 0.5f);
  EXPECT_FLOAT_EQ(player.ChannelVolume(player.oneShots[0].channel), 0.4f);
  EXPECT_FLOAT_EQ(player.ChannelVolume(player.oneShots[1].channel), 0.2f);
  // Behind the sound switch like every sound.
  sc->soundToggle = false;
  sc->PlayVoice("Mia_Success");
  EXPECT_EQ(player.oneShots.size(), 2u);
}

TEST(SoundControllerInstance, FirstRegistersSecondStaysOutDestructorClears) {
  EXPECT_FALSE(SoundController::Exists());
  {
    SoundController first(nullptr, {}, {});
    Log::Capture cap;
    {
      SoundController second(nullptr, {}, {});
      // The second controller logs a line and leaves the registration with the first.
      EXPECT_EQ(&SoundController::Instance(), &first);
      EXPECT_TRUE(cap.ContainsPrefix("[SoundController]"));
    }
    // The second has been destroyed by now, and its destructor must not clear a registration that
    // was not its own.
    EXPECT_EQ(&SoundController::Instance(), &first);
    // Without a player everything is silent and safe.
    first.soundToggle = true;
    first.Start();
    first.PlaySound(0, 1);
    first.PlayMusic(0);
    first.SoundPause(true);
  }
  EXPECT_FALSE(SoundController::Exists());
}

TEST(SoundControllerInstance, FirstSourceOfADuplicatedNameWins) {
  RecordingSoundPlayer player;
  SoundController sc(&player, {{"CLICK", "a"}, {"CLICK", "b"}}, {});
  sc.soundToggle = true;
  sc.PlaySound("CLICK");
  // The first play has to search the list and the second finds the name remembered. Both must lead
  // to channel 0 and clip "a".
  sc.PlaySound("CLICK");
  ASSERT_EQ(player.oneShots.size(), 2u);
  EXPECT_EQ(player.oneShots[1].channel, 0);
  EXPECT_EQ(player.oneShots[1].clip, "a");
}

TEST(SoundControllerInstance, VoicesSpeakTheLanguageTheyHaveAClipIn) {
  // A translated voice is a separate source named with a dot and the language code. Where no such
  // source exists the name comes back unchanged, even if the name itself is unknown, as with Leo
  // below.
  SoundController sc(nullptr, {{"Mia_Success", "a"}, {"Mia_Success.es", "b"}}, {});
  EXPECT_EQ(sc.InLanguage("Mia_Success", "es"), "Mia_Success.es");
  EXPECT_EQ(sc.InLanguage("Mia_Success", "fr"), "Mia_Success") << "no French clip: the English voice";
  EXPECT_EQ(sc.InLanguage("Mia_Success", "en"), "Mia_Success");
  EXPECT_EQ(sc.InLanguage("Leo_Success", "es"), "Leo_Success");
}

// ---- the manifest

TEST(SoundManifest, ShippedManifestSplitsSoundsAndMusic) {
  const auto m = SoundController::LoadManifest(std::string(WORDSEARCH_SOURCE_DIR) + "/content/sounds/manifest.json");
  EXPECT_TRUE(m.ok());
  auto has = [](const std::vector<Source>& list, const std::string& name) {
    // Matches name and clip together: these entries use the same word for both.
    return std::any_of(list.begin(), list.end(), [&](const Source& s) { return s.name == name && s.clip == name; });
  };
  EXPECT_TRUE(has(m.sounds, "CLICK"));
  EXPECT_TRUE(has(m.sounds, "Stage_Clear"));
  EXPECT_TRUE(has(m.music, "Clock_Warning"));
  EXPECT_TRUE(has(m.music, "Hint_Loop"));
  EXPECT_FALSE(has(m.sounds, "Hint_Loop"));
  EXPECT_EQ(m.music.size(), 2u);
}

TEST(SoundManifest, FaultsNameTheEntryAndKeepTheRest) {
  struct Case {
    const char* json;
    size_t sounds, music, faults;
    const char* fault;  // first fault, prefix
  };
  // A faulty entry is dropped and the rest kept. In the fourth case B has no file, so A alone
  // remains: one sound, one fault. In the fifth, A's loop is a string and A is dropped, while L
  // loops and so counts as music. In the last, the empty name and the bare number are two separate
  // faults.
  const Case cases[] = {
      {"{", 0, 0, 1, "m.json: (file): not valid JSON"},
      {"[1]", 0, 0, 1, "m.json: (file): must be"},
      {R"({"sound": {}})", 0, 0, 1, "m.json: (file): must be"},
      {R"({"sounds": {"A": {"file": "A.ogg"}, "B": {"loop": true}}})", 1, 0, 1, "m.json: B: \"file\""},
      {R"({"sounds": {"A": {"file": "A.ogg", "loop": "yes"}, "L": {"file": "L.ogg", "loop": true}}})", 0, 1, 1,
       "m.json: A: \"loop\""},
      {R"({"sounds": {"": {"file": "x.ogg"}, "A": 3}})", 0, 0, 2, "m.json: (empty name)"},
  };
  for (const Case& c : cases) {
    Log::Capture cap;
    const auto m = SoundController::ParseManifest(c.json, "m.json");
    SCOPED_TRACE(c.json);
    EXPECT_EQ(m.sounds.size(), c.sounds);
    EXPECT_EQ(m.music.size(), c.music);
    // Stops here on a wrong count, since the next check reads the first fault.
    ASSERT_EQ(m.faults.size(), c.faults);
    // A search that may match only at position 0, which makes it a test for the prefix.
    EXPECT_EQ(m.faults[0].rfind(c.fault, 0), 0u) << m.faults[0];
    EXPECT_TRUE(cap.ContainsPrefix(std::string("[SoundController] ") + c.fault));
  }
  Log::Capture cap;
  EXPECT_FALSE(SoundController::LoadManifest("/nonexistent/manifest.json").ok());
  // The message carries the file's name without its folder.
  EXPECT_TRUE(cap.Contains("[SoundController] manifest.json: (file): cannot be read"));
}

}  // namespace
