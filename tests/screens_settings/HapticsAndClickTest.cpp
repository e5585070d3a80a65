// The vibration switch, the clicking chooser and the start-up hand-over of the switches.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/ControllerFixture.h"
#include "platform/Log.h"
#include "platform/local/LocalHaptics.h"
#include "platform/testing/RecordingSoundPlayer.h"
#include "platform/testing/TestHaptics.h"
#include "ui/Image.h"
#include "ui/Stage.h"
#include "screens/parts/DropDownSound.h"
#include "screens/parts/HapticsController.h"
#include "screens/parts/SavedSwitches.h"
#include "look/SoundController.h"

namespace {

// Fires the vibration triggers, taps a clicking drop-down and hands saved switch values over, then
// checks what reached the recording device and the recording sound player. The vibration test uses
// one table both for firing and for the expected patterns, so the two share an order. The chooser
// tests send pointer events through a stage rather than calling the drop-down directly. The
// controllers register a single instance, so each test must let its own go before the next one
// starts.
struct Trigger {
  void (HapticsController::*fire)();
  HapticPattern pattern;
};
const Trigger kTriggers[] = {
    {&HapticsController::TriggerDefault, HapticPattern::Default},
    {&HapticsController::TriggerVibrate, HapticPattern::Vibrate},
    {&HapticsController::TriggerSelection, HapticPattern::Selection},
    {&HapticsController::TriggerSuccess, HapticPattern::Success},
    {&HapticsController::TriggerWarning, HapticPattern::Warning},
    {&HapticsController::TriggerFailure, HapticPattern::Failure},
    {&HapticsController::TriggerLightImpact, HapticPattern::LightImpact},
    {&HapticsController::TriggerMediumImpact, HapticPattern::MediumImpact},
    {&HapticsController::TriggerHeavyImpact, HapticPattern::HeavyImpact},
};

void FireAll(HapticsController& h) {
  // The inner parentheses are needed: a call binds tighter than the member pointer operator.
  for (const Trigger& t : kTriggers) (h.*t.fire)();
}

TEST(Haptics, EveryTriggerPlaysItsPatternOnlyWhileVibrationIsOn) {
  TestHaptics device;
  HapticsController h(&device);
  EXPECT_TRUE(h.EnableVibrations);
  FireAll(h);
  // Stops the test on a wrong count, because the loop below indexes the recorded patterns by table
  // position.
  ASSERT_EQ(device.played.size(), std::size(kTriggers));
  for (size_t i = 0; i < std::size(kTriggers); ++i) EXPECT_EQ(device.played[i], kTriggers[i].pattern) << i;

  // Without this the nine patterns of the first pass would still be there and the empty check
  // below would fail.
  device.played.clear();
  h.EnableVibrations = false;
  FireAll(h);
  EXPECT_TRUE(device.played.empty());

  h.EnableVibrations = true;
  h.TriggerSuccess();
  EXPECT_EQ(device.played, std::vector<HapticPattern>{HapticPattern::Success});
}

TEST(Haptics, SingleInstanceAndTheDesktopLogLine) {
  EXPECT_FALSE(HapticsController::Exists());
  LocalHaptics desk;
  {
    HapticsController h(&desk);
    // Built while h is alive: the first controller stays the registered instance, and this one
    // still works as a plain object.
    HapticsController other(nullptr);
    EXPECT_EQ(&HapticsController::Instance(), &h);
    Log::Capture cap;
    h.TriggerMediumImpact();
    other.TriggerHeavyImpact();  // no service: nothing
    EXPECT_TRUE(cap.Contains("[Haptics] MediumImpact"));
    EXPECT_EQ(cap.Count("[Haptics] HeavyImpact"), 0u);
  }
  EXPECT_FALSE(HapticsController::Exists());
}

// ---- the clicking chooser, tapped through the pointer routing

class Chooser : public ::testing::Test {
 protected:
  void SetUp() override {
    sound.soundToggle = true;
    node = &stage.Root().CreateChild("chooser");
    node->Place({0, 0}, {100, 100}, {400, 100});
    node->Add<ui::Image>();  // the pointer hits graphics
    dd = &node->Add<DropDownSound>();
    dd->sound = &sound;
    dd->options = {{"A", {}}, {"B", {}}};
    stage.Update(0);
  }
  void Tap() {
    // The middle of the chooser as SetUp places it: 100 + 400 / 2 = 300 across and 100 + 100 / 2 =
    // 150 down.
    const ui::Vec2 p{300, 150};
    stage.Input().PointerDown(p);
    stage.Input().PointerUp(p);
    stage.Update(0);
  }
  size_t Clicks() const { return player.oneShots.size(); }

  // Members go in reverse order, so the stage with the drop-down goes before the sound controller
  // it points to, and that goes before the player.
  RecordingSoundPlayer player;
  SoundController sound{&player, {{"CLICK", "CLICK"}}, {}};
  ui::Stage stage;
  ui::Node* node = nullptr;
  DropDownSound* dd = nullptr;
};

TEST_F(Chooser, OpeningClicksClosingDoesNot) {
  Tap();
  EXPECT_TRUE(dd->IsExpanded());
  ASSERT_EQ(Clicks(), 1u);
  EXPECT_EQ(player.oneShots[0].clip, "CLICK");
  Tap();  // lands on the sheet over everything: closes the list
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(Clicks(), 1u);
}

TEST_F(Chooser, SilentWhenSoundIsOffOrNothingOpens) {
  sound.soundToggle = false;
  Tap();
  EXPECT_TRUE(dd->IsExpanded());
  EXPECT_EQ(Clicks(), 0u);
  // Closes the list, so that the next tap is an attempt to open it. Left open, that tap would
  // merely close it and the check would pass for the wrong reason.
  dd->Hide();

  sound.soundToggle = true;
  dd->interactable = false;
  Tap();
  EXPECT_FALSE(dd->IsExpanded());
  // Made usable again so that the empty option list is the one thing left that can keep it shut.
  dd->interactable = true;
  dd->options.clear();
  Tap();
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(Clicks(), 0u);
}

TEST_F(Chooser, ACopyIsStillTheClickingKind) {
  // Cloned through the base node; the lookup then asks for the clicking component by its own type.
  auto copy = node->Clone();
  EXPECT_NE(copy->Get<DropDownSound>(), nullptr);
}

// ---- the start-up hand-over

TEST(SavedSwitches, OneMeansOnAnythingElseOff) {
  const auto dir = fixture::MakeTempDir("switches");
  WordSearchController c(fixture::StandardCatalog(dir), Services{});
  SoundController sound(nullptr, {}, {});
  HapticsController haptics(nullptr);
  EXPECT_FALSE(sound.soundToggle);  // off until the hand-over

  struct Case {
    int sound, vibration;
    bool soundOn, vibrationOn;
  };
  // The mixed pairs would reveal swapped switches. The last pair shows that the test is for
  // exactly 1: 2 and -1 are both non-zero, yet both mean off. The sound switch also changes with
  // each case, so a value left over from the case before cannot pass.
  for (const Case& k : {Case{1, 1, true, true}, Case{0, 1, false, true}, Case{1, 0, true, false},
                        Case{2, -1, false, false}}) {
    c.soundToggle = k.sound;
    c.EnableVibrations = k.vibration;
    ApplySavedSwitches(c, &sound, &haptics);
    EXPECT_EQ(sound.soundToggle, k.soundOn) << k.sound;
    EXPECT_EQ(haptics.EnableVibrations, k.vibrationOn) << k.vibration;
  }
}

}  // namespace
