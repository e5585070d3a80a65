// The SDL_mixer sound player on SDL's dummy audio driver, with the shipped sounds.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "TempDir.h"

#include "SdlTestSupport.h"
#include "platform/Log.h"
#include "platform/sdl/SdlSoundPlayer.h"

namespace {

const std::string kSounds = std::string(WORDSEARCH_SOURCE_DIR) + "/content/sounds";

// A bad entry costs only itself: three of the ten are kept and each of the other seven adds one
// fault. A broken outer structure gives no manifest at all.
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
  // A missing loop flag means false, whereas one of the wrong type, as in BadLoop, rejects the
  // entry.
  EXPECT_FALSE(m->clips.at("NoLoop").loop);
  EXPECT_EQ(m->faults.size(), 7u);
  for (const char* bad : {"", "[]", "{}", R"({"sounds": []})", "not json"})
    EXPECT_FALSE(SdlSoundPlayer::ParseManifest(bad).has_value()) << bad;
}

class SdlSoundPlayerTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, because the dummy driver has to be chosen before a
  // player opens the audio device.
  static void SetUpTestSuite() { UseDummyDrivers(); }
};

// Loops are addressed by name and effects by channel number, so stopping one kind must leave the
// other running.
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

  // Volumes are clamped to the range 0 to 1: 1.5 becomes 1 and -1 becomes 0.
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
  // This reports whether the loop is switched on, not whether it can be heard.
  EXPECT_TRUE(player.IsLoopPlaying("Hint_Loop"));  // still on, only held
  player.PlayOneShot(2, "Stage_Clear");            // not heard in the background
  EXPECT_FALSE(player.IsChannelPlaying(2));
  player.ResumeAll();
  EXPECT_FALSE(player.IsPaused());
  // With effects exempt from the pause, the same call that was dropped above now starts its clip
  // although the player is paused.
  player.SetPauseEffectsWithApp(false);
  player.PauseAll();
  player.PlayOneShot(2, "Stage_Clear");
  EXPECT_TRUE(player.IsChannelPlaying(2));
  player.ResumeAll();
}

TEST_F(SdlSoundPlayerTest, UnknownNamesWarnOnceAndAMissingFolderStaysSilent) {
  // Created before both players, since the second one logs its missing manifest while it is being
  // constructed.
  Log::Capture cap;
  SdlSoundPlayer player(kSounds);
  player.PlayOneShot(0, "Nope");
  player.PlayOneShot(0, "Nope");
  player.PlayLoop("Nope");
  // One warning per name, shared by effects and loops: three calls, one line.
  EXPECT_EQ(cap.Count("[SdlSoundPlayer] Unknown sound Nope"), 1u);
  EXPECT_FALSE(player.IsChannelPlaying(0));
  EXPECT_FALSE(player.IsLoopPlaying("Nope"));

  const std::string nowhere = std::string(WORDSEARCH_BINARY_DIR) + "/no-sounds-here";
  SdlSoundPlayer empty(nowhere);
  EXPECT_TRUE(cap.Contains("[SdlSoundPlayer] Cannot read " + nowhere + "/manifest.json"));
  // A player without a manifest remains usable and treats its sounds as unknown ones.
  empty.PlayLoop("Hint_Loop");
  EXPECT_FALSE(empty.IsLoopPlaying("Hint_Loop"));
}

}  // namespace

TEST(SdlSoundHeadroom, GainKeepsTheSumOfPeaksUnderTheLimit) {
  struct Case {
    std::vector<float> loudness;
    float gain;
  };
  const float limit = SdlSoundPlayer::kPeakLimit;
  // The gain is 1 while the summed peaks fit and limit / sum beyond that: 0.6 + 0.6 = 1.2 gives
  // limit / 1.2. No clips must not divide by zero, and the -1 in the last case must not count as a
  // loud clip.
  for (const Case& c : std::vector<Case>{{{}, 1.0f},
                                         {{0.5f}, 1.0f},
                                         {{limit}, 1.0f},
                                         {{1.0f}, limit},
                                         {{0.6f, 0.6f}, limit / 1.2f},
                                         {{1.0f, 1.0f, 1.0f, 1.0f}, limit / 4},
                                         {{0.3f, 0.3f, 0.0f, -1.0f}, 1.0f}}) {
    EXPECT_FLOAT_EQ(SdlSoundPlayer::HeadroomGain(c.loudness), c.gain) << c.loudness.size();
  }
  const int16_t samples[] = {0, 1200, -32768, 400};
  // -32768 / 32767 is slightly above 1, so the result has to be capped. The next call passes a
  // count of 2 and must not see that sample.
  EXPECT_FLOAT_EQ(SdlSoundPlayer::PeakOf(samples, 4), 1.0f);
  EXPECT_FLOAT_EQ(SdlSoundPlayer::PeakOf(samples, 2), 1200.0f / 32767.0f);
}

// Four full-scale clips at once, mixed by the real mixer: what reaches the device stays
// at or under -1 dBFS.
TEST_F(SdlSoundPlayerTest, OverlappingLoudClipsNeverPassMinusOneDbfs) {
  TempDir dir("wordsearch-sound");
  ASSERT_FALSE(dir.Path().empty());
  {
    // A square wave at full scale, 0.5 s of 44.1 kHz mono 16-bit PCM.
    const int rate = 44100, n = rate / 2;
    std::vector<int16_t> pcm(n);
    // The sign flips every 50 samples, a 441 Hz tone that sits at full scale all the time, so any
    // overlap of clips adds whole peaks.
    for (int i = 0; i < n; ++i) pcm[i] = (i / 50) % 2 ? 32767 : -32767;
    // WAV numbers are little-endian and these helpers write the host's byte order, so the files
    // are valid on a little-endian machine.
    auto put32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    for (const char* name : {"a", "b", "c", "d"}) {
      std::ofstream o(dir.Path() + "/" + name + ".wav", std::ios::binary);
      o.write("RIFF", 4);
      // The RIFF size leaves out its own first 8 bytes: 36 of header and 44100 of samples make
      // 44136.
      put32(o, 36 + n * 2);
      o.write("WAVEfmt ", 8);
      put32(o, 16);
      put16(o, 1);
      put16(o, 1);
      put32(o, rate);
      // Bytes per second, at two bytes per mono sample: 88200.
      put32(o, rate * 2);
      put16(o, 2);
      put16(o, 16);
      o.write("data", 4);
      put32(o, n * 2);
      o.write(reinterpret_cast<const char*>(pcm.data()), n * 2);
    }
    // The clips and this manifest are closed, and so fully written, before the player reads the
    // folder.
    std::ofstream(dir.Path() + "/manifest.json")
        << R"({"sounds": {"a": {"file": "a.wav"}, "b": {"file": "b.wav"}, "c": {"file": "c.wav"},
                           "d": {"file": "d.wav", "loop": true}}})";
  }
  SdlSoundPlayer player(dir.Path());
  ASSERT_TRUE(player.AudioOpen());
  // The mixer takes a plain function pointer, so the lambda cannot capture and shares these
  // statics instead. They are atomic because it runs on the audio thread, and reset below because
  // statics outlive a repeated test.
  static std::atomic<int> peak{0};
  static std::atomic<int> callbacks{0};
  peak = 0;
  callbacks = 0;
  // The hook sees the finished mix just before it goes to the device, after all channel gains have
  // been applied.
  Mix_SetPostMix(
      [](void*, Uint8* stream, int len) {
        const auto* s = reinterpret_cast<const int16_t*>(stream);
        int p = peak;
        // len counts bytes, hence the half. Widening to int first keeps the absolute value of
        // -32768 in range.
        for (int i = 0; i < len / 2; ++i) p = std::max(p, std::abs(static_cast<int>(s[i])));
        peak = p;
        ++callbacks;
      },
      nullptr);
  player.PlayLoop("d");
  player.PlayOneShot(0, "a");
  player.PlayOneShot(1, "b");
  player.PlayOneShot(2, "c");
  // Waits for eight mixed buffers but at most about one second, so a dead device fails the
  // assertion below instead of hanging.
  for (int i = 0; i < 100 && callbacks < 8; ++i) SDL_Delay(10);
  // Unhooked before the results are read, so the peak no longer changes.
  Mix_SetPostMix(nullptr, nullptr);
  ASSERT_GE(callbacks.load(), 8) << "the dummy device mixed nothing";
  // The lower bound keeps a silent mix from passing. Four full-scale clips without the shared gain
  // would be clipped at full scale and break the upper one.
  EXPECT_GT(peak.load(), 16000);  // still loud
  EXPECT_LE(peak.load(), static_cast<int>(SdlSoundPlayer::kPeakLimit * 32768.0f));
}
