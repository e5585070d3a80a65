// The state every sound player shares reaches the player's output once per change.
#include "platform/BasicSoundPlayer.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the sound output: it counts the three hooks the base calls and leaves the one-shot
// calls empty.
class CountingPlayer : public BasicSoundPlayer {
 public:
  int volumes = 0, pauses = 0, resumes = 0;
  void PlayOneShot(int, const std::string&) override {}
  void StopChannel(int) override {}
  bool IsChannelPlaying(int) const override { return false; }
  // loops_ belongs to the base, so the overrides that start and stop a loop have to keep it
  // current.
  void PlayLoop(const std::string& clip) override { loops_.insert(clip); }
  void StopLoop(const std::string& clip) override { loops_.erase(clip); }
  bool Held() const { return EffectsHeld(); }

 private:
  void VolumesChanged() override { ++volumes; }
  void Paused() override { ++pauses; }
  void Resumed() override { ++resumes; }
};

TEST(BasicSoundPlayer, PauseAndResumeReachTheOutputOnlyWhenTheyChangeSomething) {
  CountingPlayer p;
  // Nothing is paused yet, so this call must not reach Resumed(); resumes is still 0 below.
  p.ResumeAll();
  p.PauseAll();
  p.PauseAll();
  EXPECT_EQ(p.pauses, 1);
  EXPECT_EQ(p.resumes, 0);
  EXPECT_TRUE(p.Held());
  p.SetPauseEffectsWithApp(false);
  EXPECT_FALSE(p.Held());  // music alone is held
  p.ResumeAll();
  p.ResumeAll();
  EXPECT_EQ(p.resumes, 1);
  EXPECT_FALSE(p.IsPaused());
}

TEST(BasicSoundPlayer, VolumesAreClampedBeforeTheOutputSeesThem) {
  CountingPlayer p;
  p.SetEffectsVolume(-0.5f);
  p.SetMusicVolume(2.0f);
  // -0.5 is raised to 0 and 2.0 lowered to 1; each setter calls the hook once.
  EXPECT_EQ(p.EffectsVolume(), 0.0f);
  EXPECT_EQ(p.MusicVolume(), 1.0f);
  EXPECT_EQ(p.volumes, 2);
}

}  // namespace
