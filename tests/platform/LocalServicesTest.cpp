// The small desktop stand-ins: random numbers, haptics, analytics, store rating,
// share, open address and alert.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Log.h"
#include "platform/local/LocalAlert.h"
#include "platform/local/LocalAnalytics.h"
#include "platform/local/LocalHaptics.h"
#include "platform/local/LocalOpenUrl.h"
#include "platform/local/LocalRandom.h"
#include "platform/local/LocalStoreRating.h"
#include "platform/testing/MemoryFileSystem.h"
#include "platform/testing/RecordingProcessLauncher.h"

namespace {

TEST(LocalRandom, SameSeedRepeatsTheRunAndDrawsStayInRange) {
  // Two generators with one seed, drawn from in the same order, must agree on every step; the int
  // and float draws are mixed to cover both.
  LocalRandom a(42), b(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    // The upper bound is exclusive, so the results run from -3 to 3, seven values.
    const int v = a.Range(-3, 4);
    ASSERT_EQ(v, b.Range(-3, 4));
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    sawLow |= v == -3;
    sawHigh |= v == 3;
    const float f = a.Value();
    ASSERT_EQ(f, b.Value());
    ASSERT_GE(f, 0.0f);
    ASSERT_LT(f, 1.0f);
  }
  // 2000 draws over seven values make missing either end practically impossible, and the fixed
  // seed makes the outcome repeatable.
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty or reversed range gives back its lower argument.
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(5, 2), 5);
  EXPECT_GE(a.Range(INT32_MIN, INT32_MAX), INT32_MIN);  // the span does not fit an int
  // Still the starting seed after thousands of draws, so a run can be repeated from it.
  EXPECT_EQ(a.Seed(), 42u);
}

TEST(LocalHaptics, LogsEachPattern) {
  LocalHaptics haptics;
  Log::Capture cap;
  haptics.Play(HapticPattern::LightImpact);
  haptics.Play(HapticPattern::Failure);
  EXPECT_TRUE(cap.Contains("[Haptics] LightImpact"));
  EXPECT_TRUE(cap.Contains("[Haptics] Failure"));
}

TEST(LocalAnalytics, InitialisesOnTheNextFrameAndCountsActivationsAcrossRuns) {
  MemoryFileSystem files;
  {
    LocalAnalytics analytics(files);
    bool done = false;
    // The callback counts an activation itself, so the service must already be marked initialised
    // when it is called.
    analytics.Initialise([&] {
      done = true;
      analytics.LogAppActivation();
    });
    EXPECT_FALSE(done);
    EXPECT_FALSE(analytics.IsInitialised());
    Log::Capture cap;
    analytics.LogAppActivation();  // too early: not counted
    EXPECT_TRUE(cap.Contains("[LocalAnalytics] App activation before initialisation ignored"));
    analytics.Update();
    EXPECT_TRUE(done);
    // One, not two: the early call above was dropped, not held back for later.
    EXPECT_EQ(analytics.ActivationCount(), 1);
  }
  LocalAnalytics analytics(files);
  // The count comes from the file system at construction, before Initialise.
  EXPECT_EQ(analytics.ActivationCount(), 1);
  // A null callback is allowed.
  analytics.Initialise(nullptr);
  analytics.Update();
  Log::Capture cap;
  analytics.LogAppActivation();
  EXPECT_TRUE(cap.Contains("[LocalAnalytics] App activation 2"));
}

TEST(LocalStoreRating, TheGamesDialogAnswersOnceAndNoDialogMeansPostpone) {
  LocalStoreRating rating;
  std::vector<RatingAnswer> answers;
  // With no handler on the dialog event, the answer comes before RequestReview returns, so the
  // caller is never left waiting.
  rating.RequestReview([&](RatingAnswer a) { answers.push_back(a); });
  EXPECT_EQ(answers, std::vector<RatingAnswer>{RatingAnswer::Postpone});

  std::function<void(RatingAnswer)> dialog;
  // The handler keeps the answer function and calls it after RequestReview has returned, as a
  // dialog waiting for a tap would.
  rating.OnReviewDialogRequested.Add([&](const std::function<void(RatingAnswer)>& answer) { dialog = answer; });
  rating.RequestReview([&](RatingAnswer a) { answers.push_back(a); });
  ASSERT_TRUE(dialog);
  // Still only the first request's answer; the second waits for the dialog.
  EXPECT_EQ(answers.size(), 1u);
  dialog(RatingAnswer::Rate);
  dialog(RatingAnswer::Refuse);  // a second tap is ignored
  EXPECT_EQ(answers, (std::vector<RatingAnswer>{RatingAnswer::Postpone, RatingAnswer::Rate}));
  // Both requests count, including the one that had no dialog.
  EXPECT_EQ(rating.RequestCount(), 2);
}

class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvVar() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(LocalOpenUrl, OpensOnlyWebAddresses) {
  struct Case {
    const char* url;
    bool ok;
  };
  // An address needs an http or https scheme, in either letter case, followed by a host. Spaces,
  // control characters and bytes outside ASCII are refused anywhere in it, and so is text like
  // "--help", which the launched command could take for an option.
  const Case cases[] = {
      {"https://example.com/app?id=1&x=2", true},
      {"HTTP://example.com", true},
      {"http://example.com:8080/a#b", true},
      {"https://", false},
      {"https:///path", false},
      {"http://?q", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"ftp://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nsecond", false},
      {"https://example.com/\x7f", false},
      {"https://exa\xffmple.com", false},
      {" https://example.com", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalOpenUrl::IsWebAddress(c.url), c.ok) << c.url;

  RecordingProcessLauncher launcher;
  LocalOpenUrl open(launcher);
  // Nothing is installed in the launcher yet, so even a good address returns false.
  EXPECT_FALSE(open.OpenUrl("https://example.com"));  // no xdg-open
  launcher.installed = {"xdg-open"};
  EXPECT_FALSE(open.OpenUrl("file:///etc/passwd"));
  EXPECT_TRUE(open.OpenUrl("https://example.com/a;b&c"));
  // One launch in total: neither the call without xdg-open nor the refused file address reached
  // the launcher.
  ASSERT_EQ(launcher.launched.size(), 1u);
  // The address travels as a single argument, so ";" and "&" are plain characters and not shell
  // syntax.
  EXPECT_EQ(launcher.launched[0].argv, (std::vector<std::string>{"xdg-open", "https://example.com/a;b&c"}));
}

TEST(LocalAlert, LogsAndRaisesTheDialogEvent) {
  LocalAlert alert;
  std::string seen;
  // The separator shows that title and message arrive as two arguments in this order.
  alert.OnAlertRequested.Add([&](const std::string& t, const std::string& m) { seen = t + "|" + m; });
  Log::Capture cap;
  alert.Show("No network", "Try again later");
  EXPECT_EQ(seen, "No network|Try again later");
  EXPECT_TRUE(cap.Contains("[LocalAlert] No network: Try again later"));
}

}  // namespace
