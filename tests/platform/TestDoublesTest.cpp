// The test implementations other suites build games with: each header compiles on its
// own and the scripted behaviour they promise holds.
#include <gtest/gtest.h>

#include "platform/local/NullSoundPlayer.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/MemoryFileSystem.h"
#include "platform/testing/MemoryPreferenceStore.h"
#include "platform/testing/RecordingProcessLauncher.h"
#include "platform/testing/RecordingSoundPlayer.h"
#include "platform/testing/ScriptedRandom.h"
#include "platform/testing/TestAlert.h"
#include "platform/testing/TestAnalytics.h"
#include "platform/testing/TestGameServices.h"
#include "platform/testing/TestHaptics.h"
#include "platform/testing/TestLocalNotifications.h"
#include "platform/testing/TestOpenUrl.h"
#include "platform/testing/TestPushNotifications.h"
#include "platform/testing/TestShare.h"
#include "platform/testing/TestStoreRating.h"

namespace {

TEST(TestDoubles, ScriptedRandomPlaysItsScriptWithinTheAskedRange) {
  ScriptedRandom random;
  // Range excludes its upper bound: the scripted 99 comes out of Range(0, 3) as 2, and -5 comes
  // out of Range(-2, 3) as -2. With the script empty, the lower bound is returned.
  random.ints = {1, 99, -5};
  EXPECT_EQ(random.Range(0, 3), 1);
  EXPECT_EQ(random.Range(0, 3), 2);   // clamped below high
  EXPECT_EQ(random.Range(-2, 3), -2);  // clamped to low
  EXPECT_EQ(random.Range(4, 9), 4);   // script used up
  random.floats = {0.25f, 1.0f};
  EXPECT_EQ(random.Value(), 0.25f);
  // Value keeps below 1 as well, so a scripted 1.0 has to be pulled down slightly.
  EXPECT_LT(random.Value(), 1.0f);
  // The call made after the script ran out is recorded too; the calls of Value are not.
  EXPECT_EQ(random.rangeCalls.size(), 4u);
}

TEST(TestDoubles, SoundPlayersKeepLoopAndVolumeState) {
  RecordingSoundPlayer sound;
  sound.PlayOneShot(2, "CLICK");
  // No time passes in this double, so a one-shot counts as playing until its channel is stopped.
  EXPECT_TRUE(sound.IsChannelPlaying(2));
  sound.StopChannel(2);
  EXPECT_FALSE(sound.IsChannelPlaying(2));
  sound.PlayLoop("BGM");
  EXPECT_TRUE(sound.IsLoopPlaying("BGM"));
  sound.StopLoop("BGM");
  EXPECT_FALSE(sound.IsLoopPlaying("BGM"));
  sound.SetMusicVolume(3.0f);
  // Volumes are clamped, so 3 is kept as 1.
  EXPECT_EQ(sound.MusicVolume(), 1.0f);
  sound.PauseAll();
  EXPECT_TRUE(sound.IsPaused());
  // A history of starts, not the current state: BGM stays listed although it was stopped above.
  EXPECT_EQ(sound.loopsStarted, std::vector<std::string>{"BGM"});
}

TEST(TestDoubles, LocalNotificationsTrackWhatIsPending) {
  TestLocalNotifications notifications;
  const std::string a = notifications.Schedule(3600, "T", "S", "FreeCoin Open", "icon");
  const std::string b = notifications.Schedule(60, "T", "S", "B", "icon");
  notifications.Cancel(a);
  EXPECT_EQ(notifications.PendingIds(), std::vector<std::string>{b});
  // Cancelling removes an id from the pending ones but leaves the record, so index 0 is still the
  // cancelled notification.
  EXPECT_EQ(notifications.scheduled[0].delaySeconds, 3600);
}

TEST(TestDoubles, AnalyticsCompletesOnUpdateAndStoreRatingWaitsForItsAnswer) {
  TestAnalytics analytics;
  bool done = false;
  analytics.Initialise([&] { done = true; });
  // Logged before initialisation has completed, so it is dropped; together with the later call the
  // count is 1, not 2.
  analytics.LogAppActivation();
  EXPECT_FALSE(done);
  // Completion is delivered from Update, never from within Initialise, so callers are tested
  // against a late callback.
  analytics.Update();
  EXPECT_TRUE(done);
  analytics.LogAppActivation();
  EXPECT_EQ(analytics.activations, 1);

  TestStoreRating rating;
  std::optional<RatingAnswer> answer;
  rating.RequestReview([&](RatingAnswer a) { answer = a; });
  EXPECT_TRUE(rating.HasPendingRequest());
  EXPECT_TRUE(rating.Answer(RatingAnswer::Feedback));
  EXPECT_EQ(answer, RatingAnswer::Feedback);
  // The first answer used up the request, so a second one finds nothing waiting and returns false.
  EXPECT_FALSE(rating.Answer(RatingAnswer::Rate));
}

TEST(TestDoubles, MemoryPreferenceStoreKeepsTypesApart) {
  MemoryPreferenceStore prefs;
  prefs.SetInt("LastReward", 2);
  prefs.SetString("PowerSaving", "x");
  // An int read as a string gives the default rather than "2", as the real store does.
  EXPECT_EQ(prefs.GetString("LastReward", "d"), "d");
  EXPECT_EQ(prefs.GetInt("PowerSaving", -1), -1);
  prefs.DeleteKey("LastReward");
  EXPECT_FALSE(prefs.HasKey("LastReward"));
}

}  // namespace
