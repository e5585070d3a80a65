// The settings screen: earned backgrounds in the chooser, the two switches, the rating.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/ControllerFixture.h"
#include "platform/Log.h"
#include "platform/testing/RecordingSoundPlayer.h"
#include "platform/testing/TestHaptics.h"
#include "platform/testing/TestPushNotifications.h"
#include "platform/testing/TestStoreRating.h"
#include "ui/Image.h"
#include "ui/Stage.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "screens/parts/DropDownSound.h"
#include "screens/parts/HapticsController.h"
#include "look/GameContext.h"
#include "look/SoundController.h"
#include "screens/UIScreenController.h"
#include "screens/UIScreenSetting.h"

namespace {

using PCT = WordSearchController::PlayCountType;

// Runs the settings screen on a game controller with a small catalog, while sound, vibration, push
// tags and the rating request go to test doubles. A test first prepares owned avatars and the
// selection, then calls Show, which fills the chooser and the switches from that state. Taps and
// chosen values then have to come back out in the controller and the doubles. Owned avatars decide
// which backgrounds are offered, and the catalog decides their order.
catalog::CharInfo WithBg(catalog::CharInfo c, std::string bg) {
  c.charBackground = std::move(bg);
  return c;
}

// Backgrounds A, B, C, D. Avatars: bear (D) before fox (B, unlocked by the catalog), owl
// (C, never owned), cat (none); daily moon (A) and sun (D). Nothing bought yet.
catalog::Catalog SettingsCatalog(const std::filesystem::path& dir) {
  catalog::Catalog c = fixture::StandardCatalog(dir);
  // Emptied because the loop below appends; the avatar lists are replaced whole. The resulting
  // positions, A 0, B 1, C 2 and D 3, are the numbers the tests pass to SetSelectedBg.
  c.bgInfos.clear();
  for (const char* name : {"A", "B", "C", "D"}) {
    catalog::BgInfo bg;
    bg.bgName = name;
    c.bgInfos.push_back(bg);
  }
  // Bear comes before fox but D comes after B in the catalog, so avatar order (D, B) and catalog
  // order (B, D) differ and a test can tell which one a list follows.
  c.charInfos = {WithBg(fixture::Char("bear", 1), "D"), WithBg(fixture::Char("fox", 2), "B"),
                 WithBg(fixture::Char("owl", 3), "C"), fixture::Char("cat", 4)};
  c.dailyCharInfos = {WithBg(fixture::Char("moon", 1), "A"), WithBg(fixture::Char("sun", 2), "D")};
  // Because of this B is earned without buying anything, unless a test clears the list.
  c.unlockChar = {"fox"};
  return c;
}

class SettingScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fixture::MakeTempDir("settings");
    Services s;
    s.storeRating = &rating;
    s.push = &push;
    c = std::make_unique<WordSearchController>(SettingsCatalog(dir), s);
    auto layer = [&](const char* name) -> ui::Node& {
      ui::Node& n = stage.Root().CreateChild(name);
      n.Stretch();
      return n;
    };
    // Braced initialisers run left to right, so the four layers become children of the root in the
    // order written.
    ctx = std::make_unique<GameContext>(GameContext{stage.Root(), layer("background"), layer("screens"),
                                                    layer("popups"), layer("overlay"), stage.Tweens(),
                                                    stage.Waits(), s, nullptr, nullptr, {}});
    ctx->sound = &sound;
    node = &ctx->screenLayer.CreateChild("setting");
    node->Stretch();
    screen = std::make_unique<UIScreenSetting>(*node, ScreenId::Title, ctx.get());
    screen->Initialize();
  }
  // Calls the screen's hook directly, without a screen controller. The zero-length frame
  // afterwards lets the stage update before a test reads rectangles or taps.
  void Show() {
    screen->OnShowing("");
    stage.Update(0);
  }
  void Tap(const char* path) {
    ui::Node* n = node->FindPath(path);
    // Leaves only this helper on failure; the calling test carries on and its later checks may
    // fail as a result.
    ASSERT_NE(n, nullptr) << path;
    const ui::Rect r = n->WorldRect();
    // The centre of the node: a rectangle starting at 100 and 40 wide is pressed at 120.
    const ui::Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
    stage.Input().PointerDown(p);
    stage.Input().PointerUp(p);
    stage.Update(0);
  }
  std::vector<std::string> OptionTexts() const {
    std::vector<std::string> out;
    for (const auto& o : screen->dropdownBgColor->options) out.push_back(o.text);
    return out;
  }
  std::string Caption() const { return node->FindPath("panel/background/caption")->Get<ui::Text>()->text; }

  std::filesystem::path dir;
  // The doubles are declared before the objects that use them and so outlive them. On the way out
  // the screen goes first, then the context, the stage, the controller and finally the doubles.
  TestStoreRating rating;
  TestPushNotifications push;
  RecordingSoundPlayer player;
  TestHaptics device;
  SoundController sound{&player, {{"CLICK", "CLICK"}}, {}};
  HapticsController haptics{&device};
  std::unique_ptr<WordSearchController> c;
  ui::Stage stage;
  std::unique_ptr<GameContext> ctx;
  // Owned by the stage, which makes it in SetUp; never deleted here.
  ui::Node* node = nullptr;
  std::unique_ptr<UIScreenSetting> screen;
};

TEST_F(SettingScreen, OffersEarnedBackgroundsInCatalogOrderAndChoosingSelects) {
  c->AddBuyChar("bear", false);
  c->SetSelectedBg(3);  // D
  // Read after the selection and before Show, so that a screen which selected again while filling
  // its chooser would be seen as a raised count.
  const int dCount = c->GetPlayCount(PCT::Bg, "D");
  Show();
  EXPECT_EQ(screen->listUnLockBG, (std::vector<std::string>{"D", "B"}));  // avatar order
  EXPECT_EQ(OptionTexts(), (std::vector<std::string>{"B", "D"}));       // catalog order
  // The options are B and D, so the selected D is at position 1.
  EXPECT_EQ(screen->dropdownBgColor->Value(), 1);
  EXPECT_EQ(Caption(), "D");
  EXPECT_FALSE(screen->textNoBackground->ActiveSelf());
  // Showing chose nothing.
  EXPECT_EQ(c->GetPlayCount(PCT::Bg, "D"), dCount);

  Log::Capture cap;
  // Setting the value runs the screen's handler: option 0 is B, which becomes the selection and
  // has its play count go from 0 to 1.
  screen->dropdownBgColor->SetValue(0);
  EXPECT_TRUE(cap.Contains("[UIScreenSetting] OnValueChanged 0 B"));
  ASSERT_NE(c->SelectedBg(), nullptr);
  EXPECT_EQ(c->SelectedBg()->bgName, "B");
  EXPECT_EQ(c->GetPlayCount(PCT::Bg, "B"), 1);
  EXPECT_EQ(Caption(), "B");
}

TEST_F(SettingScreen, ChoosingFromTheOpenListThroughTaps) {
  c->AddBuyChar("bear", false);
  c->SetSelectedBg(1);  // B
  Show();
  EXPECT_EQ(screen->dropdownBgColor->Value(), 0);
  Tap("panel/background");
  ASSERT_TRUE(screen->dropdownBgColor->IsExpanded());
  EXPECT_EQ(player.oneShots.size(), 0u);  // sound is off until switched on
  // Items are numbered from 0 like the options, so with B and D on offer this is D.
  ui::Node* item = screen->dropdownBgColor->ListNode()->Find("Item 1");
  ASSERT_NE(item, nullptr);
  const ui::Rect r = item->WorldRect();
  stage.Input().PointerDown({r.x + r.w / 2, r.y + r.h / 2});
  stage.Input().PointerUp({r.x + r.w / 2, r.y + r.h / 2});
  stage.Update(0);
  EXPECT_FALSE(screen->dropdownBgColor->IsExpanded());
  EXPECT_EQ(c->SelectedBg()->bgName, "D");
}

TEST_F(SettingScreen, SharedBackgroundsGiveOneOptionAndDailyAvatarsCount) {
  c->AddBuyChar("bear", false);  // D
  c->AddBuyChar("sun", false);   // D again, daily
  c->AddBuyChar("moon", false);  // A, daily
  c->SetSelectedBg(3);
  Show();
  // Bear gives D, fox B, then the daily avatars follow: moon gives A, and sun's D is already
  // listed. The order of buying, sun before moon, plays no part.
  EXPECT_EQ(screen->listUnLockBG, (std::vector<std::string>{"D", "B", "A"}));
  EXPECT_EQ(OptionTexts(), (std::vector<std::string>{"A", "B", "D"}));
  EXPECT_EQ(screen->dropdownBgColor->Value(), 2);
  // Option k stands for the k-th earned background of the catalog.
  screen->OnValueChanged(0);
  EXPECT_EQ(c->SelectedBg()->bgName, "A");
}

TEST_F(SettingScreen, SelectedBackgroundNotEarnedShowsFirstOptionAndKeepsTheSelection) {
  c->AddBuyChar("bear", false);
  c->SetSelectedBg(3);
  Show();
  // Makes sure the chooser stands at 1 first, so that the 0 expected after the second showing is a
  // real change.
  ASSERT_EQ(screen->dropdownBgColor->Value(), 1);
  c->SetSelectedBg(2);  // C: no owned avatar brings it
  Show();
  EXPECT_EQ(screen->dropdownBgColor->Value(), 0);
  EXPECT_EQ(c->SelectedBg()->bgName, "C");
  // The chooser falls back to displaying B, but that must not count as choosing it.
  EXPECT_EQ(c->GetPlayCount(PCT::Bg, "B"), 0);
}

TEST_F(SettingScreen, NothingEarnedLeavesAnEmptyLockedChooser) {
  // No avatar unlocked by the catalog and none bought.
  c.reset();
  auto cat = SettingsCatalog(dir);
  // Fox was the only avatar the catalog gave away, so now no background is earned.
  cat.unlockChar.clear();
  // The context was never handed a controller pointer, so the screen needs no rewiring for the new
  // one.
  c = std::make_unique<WordSearchController>(cat, Services{});
  Show();
  EXPECT_TRUE(screen->listUnLockBG.empty());
  EXPECT_TRUE(screen->listOptionDatas.empty());
  EXPECT_EQ(Caption(), "");
  EXPECT_TRUE(screen->textNoBackground->ActiveSelf());
  EXPECT_FALSE(screen->dropdownBgColor->interactable);
  // Switched on so that the silence below shows that nothing opened, not that sound was off.
  sound.soundToggle = true;
  Tap("panel/background");
  EXPECT_FALSE(screen->dropdownBgColor->IsExpanded());
  EXPECT_TRUE(player.oneShots.empty());
  screen->OnValueChanged(0);  // no option to stand for: ignored
  EXPECT_EQ(c->SelectedBg()->bgName, "A");

  // Earning one later fills it at the next showing.
  c->AddBuyChar("owl", false);
  Show();
  EXPECT_EQ(OptionTexts(), std::vector<std::string>{"C"});
  EXPECT_TRUE(screen->dropdownBgColor->interactable);
  EXPECT_FALSE(screen->textNoBackground->ActiveSelf());
}

TEST_F(SettingScreen, SwitchesShowTheLiveValuesAndWriteBothCopies) {
  // The saved numbers start in agreement with the live switches, since the sound controller begins
  // off and vibration begins on.
  c->soundToggle = 0;
  c->EnableVibrations = 1;
  Show();
  EXPECT_FALSE(screen->toggleSound->IsOn());
  EXPECT_TRUE(screen->toggleVibration->IsOn());
  // The switch shows its state.
  EXPECT_FALSE(node->FindPath("panel/sound/switch/on")->ActiveSelf());
  EXPECT_TRUE(node->FindPath("panel/vibration/switch/on")->ActiveSelf());
  // Looks the picture up at each call, because the taps below change it.
  auto soundIcon = [&] { return node->FindPath("panel/sound/icon/glyph")->Get<ui::Image>()->picture; };
  EXPECT_EQ(soundIcon(), "sound/off");

  // Sound off: a click plays nothing; the switch turns it on and answers with a click.
  sound.PlaySound("CLICK");
  EXPECT_TRUE(player.oneShots.empty());
  Tap("panel/sound/switch");
  EXPECT_TRUE(sound.soundToggle);
  EXPECT_EQ(c->soundToggle, 1);
  EXPECT_TRUE(node->FindPath("panel/sound/switch/on")->ActiveSelf());
  EXPECT_EQ(soundIcon(), "sound/on");
  // One click in all: the call made while sound was off left nothing, and switching on turned the
  // sound on before playing its answer.
  EXPECT_EQ(player.oneShots.size(), 1u);
  Tap("panel/sound/switch");
  EXPECT_FALSE(sound.soundToggle);
  EXPECT_EQ(c->soundToggle, 0);
  // Switching off adds no click, so the count stays at 1.
  EXPECT_EQ(player.oneShots.size(), 1u);

  Tap("panel/vibration/switch");
  EXPECT_FALSE(haptics.EnableVibrations);
  EXPECT_EQ(c->EnableVibrations, 0);
  // Goes through the trigger itself, so the tap is shown to silence the device and not just to
  // change a flag.
  haptics.TriggerSuccess();
  EXPECT_TRUE(device.played.empty());
  Tap("panel/vibration/switch");
  EXPECT_TRUE(haptics.EnableVibrations);
  EXPECT_EQ(c->EnableVibrations, 1);

  // Changed elsewhere (the title's sound button): the next showing follows.
  sound.soundToggle = true;
  Show();
  EXPECT_TRUE(screen->toggleSound->IsOn());
  // No tap happened since the saved value went to 0, so it is the showing that brings it level
  // with the live switch.
  EXPECT_EQ(c->soundToggle, 1);
}

TEST_F(SettingScreen, WithoutAChooserTheSwitchesStillWork) {
  c->AddBuyChar("bear", false);
  // Taken away after Initialize and before the showing, so OnShowing must cope with null. The
  // option data is still worked out: B from fox and D from bear make the 2 below.
  screen->dropdownBgColor = nullptr;
  Show();
  EXPECT_EQ(screen->listOptionDatas.size(), 2u);
  Tap("panel/vibration/switch");
  EXPECT_FALSE(haptics.EnableVibrations);
}

TEST_F(SettingScreen, BackReturnsToTheTitle) {
  ui::Node& titleNode = stage.Root().CreateChild("title");
  titleNode.Stretch();
  UIScreen title(ScreenId::Title, std::nullopt, titleNode);
  // Declared after the screens it finalises when it goes.
  UIScreenController screens(stage.Tweens(), 100);
  screens.uiScreens = {&title, screen.get()};
  screens.Start();
  screens.Show(ScreenId::Setting, {.animate = false});
  Show();
  EXPECT_EQ(screens.CurrentScreenId(), "setting");

  Tap("panel/sound/switch");
  // Sound has to be on by now, or the back button's click could not be counted at the end.
  EXPECT_EQ(c->soundToggle, 1);

  Tap("back");
  EXPECT_EQ(screens.CurrentScreenId(), "title");
  EXPECT_EQ(player.oneShots.size(), 2u);  // the switch and the back button clicked
}

TEST_F(SettingScreen, RateUsSendsTheAnswerAsAPushTag) {
  struct Case {
    RatingAnswer answer;
    const char* line;
    const char* tag;
  };
  const Case cases[] = {{RatingAnswer::Refuse, "[UIScreenSetting] storereview - Refuse", "refuse"},
                        {RatingAnswer::Postpone, "[UIScreenSetting] storereview - Postpone", "postpone"},
                        {RatingAnswer::Feedback, "[UIScreenSetting] storereview - Feedback", "feedback"},
                        {RatingAnswer::Rate, "[UIScreenSetting] storereview - Rate", "rate"}};
  Show();
  for (const Case& k : cases) {
    Log::Capture cap;
    Tap("rateUs");
    EXPECT_TRUE(cap.Contains("[UIScreenSetting] OnRateUsButtonClicked"));
    // Checked before answering, since an answer needs a request that is waiting.
    ASSERT_TRUE(rating.HasPendingRequest());
    // Tags pile up over the four cases, so only those from this position on belong to the present
    // answer.
    const size_t before = push.tags.size();
    rating.Answer(k.answer);
    EXPECT_TRUE(cap.Contains(k.line));
    // One answer tag (a rating or feedback also moves the support counter, mirrored as its tag).
    std::vector<std::string> answers;
    for (size_t i = before; i < push.tags.size(); ++i)
      if (push.tags[i].first == "storereview") answers.push_back(push.tags[i].second);
    EXPECT_EQ(answers, std::vector<std::string>{k.tag});
  }
  EXPECT_EQ(rating.requests, 4);
  // Counts over the whole run: four answers give four tags, with none sent twice between the
  // cases.
  EXPECT_EQ(std::count_if(push.tags.begin(), push.tags.end(), [](const auto& t) { return t.first == "storereview"; }), 4);
}

TEST_F(SettingScreen, AnAnswerAfterTheScreenIsGoneIsDropped) {
  screen->OnRateUsButtonClicked();
  // Destroyed while the request is still open, so the answer below arrives when its receiver no
  // longer exists.
  screen.reset();
  // True means the service still had a request to answer; the empty tag list then shows that the
  // answer went no further.
  EXPECT_TRUE(rating.Answer(RatingAnswer::Rate));
  EXPECT_TRUE(push.tags.empty());
}

}  // namespace
