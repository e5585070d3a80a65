// Screen switching, back targets, the back key, popups and the drag threshold.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Log.h"
#include "ui/Node.h"
#include "ui/Stage.h"
#include "popups/Popup.h"
#include "screens/UIScreen.h"
#include "screens/UIScreenController.h"

namespace {

// Screen that writes each of its callbacks into a log shared by the whole fixture, so a test can
// check the order of events across screens as well as the events themselves. The back handler logs
// first and then runs the base handling, so a recorded back click still navigates.
class RecordingScreen : public UIScreen {
 public:
  // The screen's own id has to be a known name, because the lookup result is unwrapped here. The
  // back id is passed on as looked up. The log is kept by reference and has to outlive the screen.
  RecordingScreen(const std::string& id, const std::string& back, ui::Node& node, std::vector<std::string>& log)
      : UIScreen(ScreenIdNamed(id).value(), ScreenIdNamed(back), node), log_(log) {}
  void Initialize() override { log_.push_back("init " + id); }
  void OnShowing(const std::string&) override { log_.push_back("showing " + id); }
  void OnBackButtonClicked() override {
    log_.push_back("back " + id);
    UIScreen::OnBackButtonClicked();
  }

 private:
  std::vector<std::string>& log_;
};

class ScreenControllerTest : public ::testing::Test {
 protected:
  // Screens and popups are all registered before Start. ScreenId::Setting is left out, which the
  // test of an unregistered screen depends on.
  void SetUp() override {
    controller = std::make_unique<UIScreenController>(stage.Tweens(), 300.0f);
    // Each pair is a screen and its standing back target. The title points at itself, and
    // modedetail leads to mode, not to title, which the back key test checks.
    for (const auto& [id, back] : std::vector<std::pair<std::string, std::string>>{
             {"title", "title"}, {"mode", "title"}, {"modedetail", "mode"}, {"pickchar", "title"}, {"game", "modedetail"}}) {
      ui::Node& node = stage.Root().CreateChild(id);
      node.Stretch();
      screens.push_back(std::make_unique<RecordingScreen>(id, back, node, log));
      // The controller gets a bare pointer; the vector above keeps the ownership.
      controller->uiScreens.push_back(screens.back().get());
    }
    quitNode = &Popup::BuildNode(stage.Root(), "quit", {400, 300});
    pauseNode = &Popup::BuildNode(stage.Root(), "pause", {400, 300});
    quit = std::make_unique<Popup>(*quitNode);
    pause = std::make_unique<Popup>(*pauseNode);
    controller->quitPopup = quit.get();
    controller->pausePopup = pause.get();
    stage.Layout();
    controller->Start();
  }
  // Advances the stage in steps of 1/60 s until the asked time is reached, so 0.5 is about 30
  // frames. It moves the tweens only; the controller's own Update, which takes the back key, is
  // called by the tests themselves.
  void Frames(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) stage.Update(1.0f / 60.0f);
  }
  // Dereferences the lookup unchecked, so the id must be one registered in SetUp.
  UIScreen& Screen(const std::string& id) { return *controller->GetScreenInfo(ScreenIdNamed(id).value()); }

  ui::Stage stage;
  std::vector<std::string> log;
  std::vector<std::unique_ptr<RecordingScreen>> screens;
  ui::Node* quitNode = nullptr;
  ui::Node* pauseNode = nullptr;
  std::unique_ptr<Popup> quit, pause;
  // Declared last and so destroyed first, while the stage, screens and popups it points to still
  // exist.
  std::unique_ptr<UIScreenController> controller;
};

TEST_F(ScreenControllerTest, StartsOnTheTitleWithoutAnimation) {
  EXPECT_EQ(log.front(), "init title");
  EXPECT_EQ(controller->CurrentScreenId(), "title");
  EXPECT_EQ(controller->LastScreenId(), "");
  EXPECT_FALSE(controller->isAnimating);
  EXPECT_FLOAT_EQ(Screen("title").RootNode().AnchoredPosition().x, 0);
  // A screen that is not shown rests at -720, left of the visible one at 0.
  EXPECT_FLOAT_EQ(Screen("mode").RootNode().AnchoredPosition().x, -720);
}

TEST_F(ScreenControllerTest, SecondShowDuringASlideIsDropped) {
  controller->Show(ScreenId::Mode);
  // Comes in the same frame as the first call, before any tween has moved, so the slide to mode is
  // still running and this request is lost, not queued.
  controller->Show(ScreenId::PickChar);
  EXPECT_EQ(controller->CurrentScreenId(), "mode");
  Frames(0.1f);
  EXPECT_GT(Screen("mode").RootNode().AnchoredPosition().x, 0);  // sliding in from the right
  Frames(0.4f);
  EXPECT_FLOAT_EQ(Screen("mode").RootNode().AnchoredPosition().x, 0);
  // The old screen leaves to the left while the new one enters from the right, and both have
  // arrived after 0.5 s in total.
  EXPECT_FLOAT_EQ(Screen("title").RootNode().AnchoredPosition().x, -720);
  EXPECT_FALSE(controller->isAnimating);
  controller->Show(ScreenId::PickChar);
  EXPECT_EQ(controller->CurrentScreenId(), "pickchar");
}

TEST_F(ScreenControllerTest, ShowBackReturnsOnceThenStandingTarget) {
  controller->Show(ScreenId::Mode, {.animate = false});
  // Gives pickchar a back target for one visit: mode, the screen it was opened from, in place of
  // its standing target title.
  controller->ShowBack(ScreenId::PickChar, {.animate = false, .backGame = true});
  EXPECT_EQ(Screen("pickchar").instancebackid, ScreenId::Mode);
  EXPECT_TRUE(Screen("pickchar").backgame);
  Screen("pickchar").OnBackButtonClicked();
  Frames(0.5f);
  EXPECT_EQ(controller->CurrentScreenId(), "mode");
  // Going back used up the one-time target, so the next visit, opened with a plain Show, returns
  // to title.
  EXPECT_EQ(Screen("pickchar").instancebackid, std::nullopt);
  controller->Show(ScreenId::PickChar, {.animate = false});
  Screen("pickchar").OnBackButtonClicked();
  Frames(0.5f);
  EXPECT_EQ(controller->CurrentScreenId(), "title");
}

TEST_F(ScreenControllerTest, BackKeyTogglesQuitOnTitleAndRunsBackElsewhere) {
  // The argument says that the back key was pressed this frame. On the title the first press opens
  // the quit popup and the second closes it.
  controller->Update(true);
  EXPECT_TRUE(quit->IsDisplayed());
  EXPECT_TRUE(controller->IsPause());
  controller->Update(true);
  EXPECT_FALSE(quit->IsDisplayed());
  controller->Show(ScreenId::ModeDetail, {.animate = false});
  controller->ShowPause(true);
  // With the pause menu up, the key closes the menu and never reaches the screen, so the log has
  // no back entry yet. Only the next press runs the screen's handler and leads to mode.
  controller->Update(true);
  EXPECT_FALSE(pause->IsDisplayed()) << "the pause menu resumes";
  EXPECT_EQ(std::find(log.begin(), log.end(), "back modedetail"), log.end()) << "and nothing else happens";
  controller->Update(true);
  EXPECT_NE(std::find(log.begin(), log.end(), "back modedetail"), log.end());
  Frames(0.5f);
  EXPECT_EQ(controller->CurrentScreenId(), "mode");
}

TEST_F(ScreenControllerTest, UnregisteredScreenLogsAndKeepsTheCurrentOne) {
  // Has to exist before the call whose message it should catch.
  Log::Capture cap;
  controller->Show(ScreenId::Setting);  // not registered in this fixture
  EXPECT_TRUE(cap.Contains("[UIScreenController] No UIScreen exists with the id setting"));
  EXPECT_EQ(controller->CurrentScreenId(), "title");
}

// Ids are a type, so a misspelt one does not compile; their names read back.
TEST(ScreenIds, EveryNameReadsBackAndNoOtherTextIsAnId) {
  for (ScreenId id : {ScreenId::Title, ScreenId::Mode, ScreenId::ModeDetail, ScreenId::ModeDaily, ScreenId::PickChar,
                      ScreenId::Game, ScreenId::Setting})
    EXPECT_EQ(ScreenIdNamed(Name(id)), id) << Name(id);
  // The lookup is exact: empty text, a capital as in "Title" and the mixed case "modeDaily" all
  // give no id.
  for (const char* text : {"", "Title", "modeDaily", "nowhere"}) EXPECT_FALSE(ScreenIdNamed(text)) << text;
}

TEST_F(ScreenControllerTest, ShowDisplayRefreshesTheCurrentScreen) {
  // Drops the entries from Start, so the comparison below covers the complete log: one refresh,
  // with no second init.
  log.clear();
  controller->ShowDisplay(ScreenId::Title);
  EXPECT_EQ(log, std::vector<std::string>{"showing title"});
  EXPECT_FALSE(controller->isAnimating);
}

TEST_F(ScreenControllerTest, ShowingTheCurrentScreenKeepsItShown) {
  controller->Show(ScreenId::Mode, {.animate = false});
  // Showing the current screen again must not treat it as the one leaving, or it would end at
  // -720. Both ways of showing have to give just one refresh.
  for (bool animate : {true, false}) {
    log.clear();
    controller->Show(ScreenId::Mode, {.animate = animate});
    Frames(0.5f);
    EXPECT_EQ(log, std::vector<std::string>{"showing mode"});
    EXPECT_EQ(controller->CurrentScreenId(), "mode");
    EXPECT_TRUE(Screen("mode").IsDisplayed);
    EXPECT_FLOAT_EQ(Screen("mode").RootNode().AnchoredPosition().x, 0);
    EXPECT_FALSE(controller->isAnimating);
  }
}

TEST_F(ScreenControllerTest, HidingASlidingScreenDoesNotLockNavigation) {
  controller->Show(ScreenId::Mode);
  // Hides the screen in mid-slide. If isAnimating stayed set after that, the Show below would be
  // dropped like any second request during a slide.
  controller->HideOverlay(ScreenId::Mode);
  Frames(0.5f);
  EXPECT_FALSE(controller->isAnimating);
  controller->Show(ScreenId::PickChar);
  EXPECT_EQ(controller->CurrentScreenId(), "pickchar");
}

TEST(DragThreshold, FromScreenDensity) {
  ui::Stage stage;
  UIScreenController c(stage.Tweens());
  EXPECT_EQ(c.SetDragThreshold(160), 31);
  EXPECT_EQ(c.SetDragThreshold(320), 62);
  // 94 is more than three times 31, so rounding has to come after scaling by the density, not
  // before.
  EXPECT_EQ(c.SetDragThreshold(480), 94);
}

}  // namespace
