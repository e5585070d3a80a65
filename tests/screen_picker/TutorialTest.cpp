// The guided tour over the game screen.
#include <gtest/gtest.h>

#include <memory>

#include "PickerFixture.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Stage.h"
#include "ui/Text.h"
#include "popups/TutorialPopup.h"
#include "look/GameContext.h"

namespace {

using PCT = WordSearchController::PlayCountType;

// Runs the tour popup over a bare game screen, with a real controller that holds the progress.
// SetUp builds the controls under the game node before the popup that is given that node. ShowStep
// opens a step, a tap on its marker leads to the next, and the go button of step 6 ends the tour.
// Tests read the popup's nodes for what shows and the controller for what is recorded, while
// gameTaps tells whether a tap got through to the game.
class Tutorial : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fixture::MakeTempDir("tutorial");
    Services services;
    services.files = &files;
    controller = std::make_unique<WordSearchController>(picker_test::PickerCatalog(dir), services);
    controller->featured = true;
    controller->SetSelectedChar(0, 0);

    ui::Node& root = stage.Root();
    ui::Node& bg = root.CreateChild("backgrounds");
    ui::Node& screens = root.CreateChild("screens");
    ui::Node& popups = root.CreateChild("popups");
    ui::Node& overlay = root.CreateChild("overlay");
    for (ui::Node* n : {&bg, &screens, &popups, &overlay}) n->Stretch();
    ctx = std::make_unique<GameContext>(GameContext{root, bg, screens, popups, overlay, stage.Tweens(), stage.Waits(),
                                                    services, nullptr, nullptr, {}});
    ctx->controller = controller.get();

    // A game screen with the controls the tour points at.
    game = &screens.CreateChild("game");
    game->Stretch();
    avatar = &Control("char", {600, 20, 100, 100});
    avatar->Add<ui::Button>().onClick.Add([this] { ++gameTaps; });
    // The picture is bear's though fox is selected, so the fox that the tour shows must come from
    // the controller, not from this node.
    avatar->CreateChild("icon").Add<ui::Image>("char/bear/icon");
    ui::Node& difficulty = Control("difficulty", {40, 150, 260, 70});
    difficulty.CreateChild("caption").Add<ui::Text>("Easy");
    clock = &Control("timeLeft", {320, 150, 140, 60});
    clock->Add<ui::Text>("1:00");
    Control("soundOn", {600, 150, 80, 80});
    Control("soundOff", {600, 150, 80, 80});
    hint = &Control("hints", {560, 1060, 120, 120});
    bubble = &Control("bubble", {40, 300, 300, 100});
    banner = &Control("banner", {0, 1180, 720, 100});
    // Hidden before the tour, to check that its end brings back only what the tour itself hid.
    banner->SetActive(false);

    tutorial = std::make_unique<TutorialPopup>(*ctx, TutorialPopup::BuildNode(*ctx), game);
    tutorial->AddObjectToHide(*bubble);
    tutorial->AddObjectToHide(*banner);
    stage.Update(0.02f);
  }

  ui::Node& Control(const char* name, ui::Rect r) {
    ui::Node& n = game->CreateChild(name);
    n.Place({0, 0}, {r.x, r.y}, {r.w, r.h});
    n.Add<ui::Image>(ui::Color::White());
    return n;
  }
  // The layout gives the tap current positions to hit; the frame afterwards lets the popup settle
  // into the step it led to.
  void Tap(ui::Vec2 p) {
    stage.Layout();
    stage.Input().PointerDown(p);
    stage.Input().PointerUp(p);
    stage.Update(0.02f);
  }
  void TapCentre(const ui::Node& n) {
    stage.Layout();
    const ui::Rect r = n.WorldRect();
    Tap({r.x + r.w / 2, r.y + r.h / 2});
  }
  static bool Shown(const ui::Node* n) { return n && n->ActiveInHierarchy(); }
  static std::string TextOf(const ui::Node* n) { return n && n->Get<ui::Text>() ? n->Get<ui::Text>()->text : "<none>"; }
  // The mask's top panel reaches from the screen's top to the opening, so its height is where the
  // opening starts: 10 for the avatar at y 20 with a margin of 10.
  float MaskTop(const ui::Node& mask) {
    stage.Layout();
    return mask.Find("top")->WorldRect().h;
  }

  fixture::fs::path dir;
  MemoryFileSystem files;
  // Members are destroyed in reverse order: the popup first, then context and controller, and only
  // then the stage and files they use. The plain node pointers own nothing.
  ui::Stage stage;
  std::unique_ptr<WordSearchController> controller;
  std::unique_ptr<GameContext> ctx;
  ui::Node* game = nullptr;
  ui::Node* avatar = nullptr;
  ui::Node* clock = nullptr;
  ui::Node* hint = nullptr;
  ui::Node* bubble = nullptr;
  ui::Node* banner = nullptr;
  std::unique_ptr<TutorialPopup> tutorial;
  int gameTaps = 0;
};

}  // namespace

// Both ways in must refuse: ShowStep returns false and Show leaves the step at 0. In the loop,
// rfind from position 0 is a prefix test, so no dumped path may begin with the popup's.
TEST_F(Tutorial, WithoutTheFeaturedVariantNothingShowsAndPlayIsNotHeld) {
  controller->featured = false;
  EXPECT_FALSE(tutorial->ShowStep(1));
  tutorial->Show(1);
  EXPECT_FALSE(tutorial->IsDisplayed());
  EXPECT_EQ(tutorial->CurrentStep(), 0);
  EXPECT_TRUE(Shown(bubble)) << "the game screen is left as it is";
  for (const auto& entry : stage.DumpTree())
    EXPECT_EQ(entry["path"].get<std::string>().rfind("popups/tutorial", 0), std::string::npos) << entry["path"];
  TapCentre(*avatar);
  EXPECT_EQ(gameTaps, 1) << "the game screen takes taps";
}

// Each tap must hide the finished step's parts and show the next one's. IsAdShowing is set by
// hand, as no game screen runs here to hold play; its final false shows that the tour let go.
TEST_F(Tutorial, TheTourWalksThroughItsStepsAndIsRecordedAsDone) {
  controller->IsAdShowing = true;  // as the game screen holds play when the tour shows
  controller->SetTimeLeft(125);
  controller->charSoundToggle = 1;

  ASSERT_TRUE(tutorial->ShowStep(1));
  EXPECT_TRUE(tutorial->IsDisplayed());
  EXPECT_FALSE(Shown(bubble));
  EXPECT_TRUE(Shown(tutorial->charImageButton));
  EXPECT_TRUE(Shown(tutorial->charTarget));
  EXPECT_TRUE(Shown(tutorial->charMask));
  const ui::Node* icon = tutorial->charImageButton->FindPath("copy/icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Get<ui::Image>()->picture, "char/fox/icon") << "the selected avatar";
  EXPECT_FLOAT_EQ(MaskTop(*tutorial->charMask), 20 - 10) << "the opening frames the avatar button";

  // This is the avatar button's own place, so gameTaps staying 0 while the step moves on shows
  // that the marker kept the tap.
  TapCentre(*avatar);  // the marker over the opening takes the tap
  EXPECT_EQ(gameTaps, 0);
  EXPECT_EQ(tutorial->CurrentStep(), 2);
  EXPECT_FALSE(Shown(tutorial->charImageButton));
  EXPECT_TRUE(Shown(tutorial->difficultyElement));
  EXPECT_TRUE(Shown(tutorial->difficultyMask));
  EXPECT_EQ(TextOf(tutorial->difficultyElement->FindPath("copy/caption")), "Easy");

  TapCentre(*tutorial->difficultyTarget);
  EXPECT_EQ(tutorial->CurrentStep(), 3);
  EXPECT_FALSE(Shown(tutorial->difficultyElement));
  EXPECT_TRUE(Shown(tutorial->clockElement));
  EXPECT_EQ(TextOf(tutorial->GameTimeLeftText), "2:05");
  EXPECT_EQ(TextOf(tutorial->TutorialTimeLeftText), "2:05");
  // The label is the game's own clock, so the 2:05 above replaced the 1:00 from SetUp there as
  // well.
  EXPECT_EQ(tutorial->GameTimeLeftText, clock);

  TapCentre(*tutorial->clockTarget);
  EXPECT_EQ(tutorial->CurrentStep(), 4);
  EXPECT_FALSE(Shown(tutorial->clockElement));
  EXPECT_TRUE(Shown(tutorial->voiceTarget));
  EXPECT_TRUE(Shown(tutorial->voiceOffButton)) << "voice on: the button that turns it off";
  EXPECT_FALSE(Shown(tutorial->voiceOnButton));

  TapCentre(*tutorial->voiceTarget);
  EXPECT_EQ(tutorial->CurrentStep(), 5);
  EXPECT_FALSE(Shown(tutorial->voiceOffButton));
  EXPECT_FALSE(Shown(tutorial->voiceMask));
  EXPECT_TRUE(Shown(tutorial->hintMask));
  EXPECT_TRUE(Shown(tutorial->hintTarget));
  EXPECT_FLOAT_EQ(MaskTop(*tutorial->hintMask), 1060 - 10);

  TapCentre(*tutorial->hintTarget);
  EXPECT_EQ(tutorial->CurrentStep(), 6);
  EXPECT_FALSE(Shown(tutorial->hintMask));
  ASSERT_TRUE(Shown(tutorial->readyGoTarget));

  TapCentre(*tutorial->readyGoTarget->FindPath("panel/go"));
  EXPECT_FALSE(tutorial->IsDisplayed());
  EXPECT_FALSE(controller->IsAdShowing) << "play resumes";
  EXPECT_TRUE(controller->tutorial);
  EXPECT_EQ(controller->GetPlayCount(PCT::Result, "TutorialComplete"), 1);
  EXPECT_TRUE(Shown(bubble));
  EXPECT_FALSE(Shown(banner)) << "what was hidden before the tour stays hidden";
  TapCentre(*avatar);
  EXPECT_EQ(gameTaps, 1) << "the game screen takes taps again";

  // The save file holds it.
  tutorial.reset();
  // The popup that used this controller is already gone; the next controller reads the same files.
  controller.reset();
  WordSearchController restarted(picker_test::PickerCatalog(dir), Services{&files});
  EXPECT_TRUE(restarted.tutorial);
}

// The visible button offers the opposite of the present state: toggle 1 shows off, 0 shows on.
// Hiding the popup ends each round before the toggle changes.
TEST_F(Tutorial, TheVoiceStepShowsTheButtonThatFlipsTheVoice) {
  for (int voice : {1, 0}) {
    SCOPED_TRACE(voice);
    controller->charSoundToggle = voice;
    EXPECT_EQ(tutorial->GetCharSoundToggle(), voice == 1);
    ASSERT_TRUE(tutorial->ShowStep(4));
    EXPECT_EQ(Shown(tutorial->voiceOffButton), voice == 1);
    EXPECT_EQ(Shown(tutorial->voiceOnButton), voice == 0);
    tutorial->Hide(false);
  }
}

TEST_F(Tutorial, TheClockReadsMinutesAndTwoDigitSeconds) {
  // Minutes are not padded, seconds are padded to two digits: 65 is 1:05, 600 is 10:00 and 9 is
  // 0:09.
  const std::pair<int, const char*> cases[] = {{125, "2:05"}, {65, "1:05"}, {600, "10:00"}, {9, "0:09"}, {0, "0:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(TutorialPopup::TimeText(seconds), text) << seconds;
}

// The place must be read again as frames pass, not just when the step opens. Shifted by 720, the
// clock sits at 1040; back at 0 it sits at 320, so the mask's left panel is 320 - 10 = 310 wide.
TEST_F(Tutorial, TheOpeningFollowsTheControlWhileTheScreenSlides) {
  game->SetAnchoredX(720);  // the game screen still waiting to slide in
  ASSERT_TRUE(tutorial->ShowStep(3));
  stage.Update(0.02f);
  stage.Layout();
  EXPECT_GE(tutorial->clockElement->WorldRect().x, 720);
  game->SetAnchoredX(0);
  stage.Update(0.02f);
  stage.Layout();
  EXPECT_FLOAT_EQ(tutorial->clockElement->WorldRect().x, 320);
  EXPECT_FLOAT_EQ(tutorial->clockMask->Find("left")->WorldRect().w, 320 - 10);
}

// Leaving at step 3 must not carry its clock parts into a tour begun again at step 1.
TEST_F(Tutorial, ATourStartedAgainBeginsFromACleanSlate) {
  ASSERT_TRUE(tutorial->ShowStep(3));
  tutorial->Hide(false);
  ASSERT_TRUE(tutorial->ShowStep(1));
  EXPECT_FALSE(Shown(tutorial->clockElement));
  EXPECT_FALSE(Shown(tutorial->clockMask));
  EXPECT_TRUE(Shown(tutorial->charMask));
}
