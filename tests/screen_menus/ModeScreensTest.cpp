// The mode list and the difficulty-and-category screen: navigation, the show animation
// of rows and buttons, the difficulty a board starts with, buying a category.
#include "MenuFixture.h"
#include "ui/Image.h"
#include "ui/Tweener.h"
#include "playfield/CoinTransfer.h"
#include "popups/CategoryUnlockPopup.h"
#include "popups/NoticePopup.h"
#include "screens/items/CategoryListItem.h"
#include "screens/items/OptionButton.h"
#include "screens/UIScreenMode.h"
#include "screens/UIScreenModeDetail.h"

using namespace menus_test;

namespace {

// Adds a daily mode, three difficulties with known word rules and a locked category to the
// standard catalog. The numbers set here are the ones the tests below calculate with.
class ModeScreens : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    catalog::ModeInfo dailyMode = fixture::Mode("Daily", catalog::ModeInfo::SortType::Random);
    dailyMode.isDaily = true;
    // Appended last, which gives it index 3; the navigation test relies on that number.
    cat.modeInfos.push_back(dailyMode);
    // The last three numbers are the words a board needs and the shortest and longest word
    // allowed: Easy takes 5 words of 3 to 6 letters, Hard 8 words of 4 to 10. The import tests
    // check their messages against these.
    cat.difficultyInfos = {fixture::Difficulty("Easy", 8, 8, 5, 3, 6), fixture::Difficulty("Normal", 10, 10, 6, 3, 8),
                           fixture::Difficulty("Hard", 12, 12, 8, 4, 10)};
    cat.categoryInfos[1].categoryIUnLockCoin = 300;  // fruits, locked
  }
  UIScreenModeDetail& Detail() { return menus->ModeDetail(); }
  // Rows follow the catalog's order (by orderNo: fruits before animals).
  CategoryListItem& Row(const std::string& name) {
    for (auto* row : Detail().categoryListItems)
      if (row->GetCategoryName() == name) return *row;
    throw std::runtime_error("no row " + name);
  }
};

// The first three modes open the detail screen and the daily one its own screen.
TEST_F(ModeScreens, ModeButtonLeadsToDailyOrDetailScreen) {
  Build();
  struct Case {
    int mode;
    const char* screen;
  };
  for (const Case& k : {Case{0, "modedetail"}, Case{1, "modedetail"}, Case{2, "modedetail"}, Case{3, "modedaily"}}) {
    // The tap at the end of the previous round left the mode screen, so each round returns to it
    // first.
    ShowScreen("mode");
    Tap(At(Screen("mode"), ("modes/" + cat.modeInfos[k.mode].modeName).c_str()));
    Run(0.5f);
    EXPECT_EQ(screens->CurrentScreenId(), k.screen) << k.mode;
    EXPECT_EQ(controller->SelectedModeIndex(), k.mode);
    // Checks the mark on each button, so a mark left on the previously chosen mode fails as well
    // as a missing one.
    for (auto* b : menus->Mode().modeButtons) EXPECT_EQ(b->IsSelected(), b->index == k.mode);
  }
}

TEST_F(ModeScreens, CategoryRowsRiseGrowAndFadeInOneAfterAnother) {
  Build();
  screens->Show(ScreenId::ModeDetail);  // OnShowing starts the animation at t = 0
  const ui::Node& row0 = Detail().categoryListItems[0]->ItemUI();
  const ui::Node& row1 = Detail().categoryListItems[1]->ItemUI();
  // At once: 150 px below the place (y grows downwards), at 0.8 and transparent.
  EXPECT_FLOAT_EQ(row0.AnchoredPosition().y, 150);
  EXPECT_FLOAT_EQ(row0.Scale().x, 0.8f);
  EXPECT_FLOAT_EQ(row0.Scale().y, 0.8f);
  EXPECT_FLOAT_EQ(row0.Get<ui::CanvasGroup>()->alpha, 0);

  const float dt = 0.01f;
  // t lives in the lambda and keeps its value between calls, so the argument is the time since the
  // showing and not a duration: runTo(0.24f) after runTo(0.19f) adds five frames.
  auto runTo = [&, t = 0.0f](float until) mutable {
    for (; t < until - 1e-4f; t += dt) Frame(dt);
  };
  runTo(0.19f);  // row 0 waits 0.2 s
  EXPECT_FLOAT_EQ(row0.AnchoredPosition().y, 150);
  runTo(0.24f);  // row 0 moving, row 1 (0.25 s) still waiting
  EXPECT_LT(row0.AnchoredPosition().y, 150);
  EXPECT_GT(row0.Get<ui::CanvasGroup>()->alpha, 0);
  EXPECT_FLOAT_EQ(row1.AnchoredPosition().y, 150);
  runTo(0.59f);  // 400 ms after its start row 0 is nearly home, not yet there
  EXPECT_GT(row0.AnchoredPosition().y, 0);
  runTo(0.61f);
  EXPECT_FLOAT_EQ(row0.AnchoredPosition().y, 0);
  EXPECT_FLOAT_EQ(row0.Scale().x, 1);
  EXPECT_FLOAT_EQ(row0.Get<ui::CanvasGroup>()->alpha, 1);
  // Row 1 still has 40 ms to go, which shows that the rows do not finish together.
  EXPECT_GT(row1.AnchoredPosition().y, 0);
  runTo(0.66f);  // row 1: 0.25 + 0.4
  EXPECT_FLOAT_EQ(row1.AnchoredPosition().y, 0);
  EXPECT_FLOAT_EQ(row1.Scale().y, 1);
}

TEST_F(ModeScreens, DifficultyButtonsFadeInStaggered) {
  Build();
  screens->Show(ScreenId::ModeDetail);
  auto& buttons = Detail().difficultyButtons;
  ASSERT_EQ(buttons.size(), 3u);
  for (auto* b : buttons) EXPECT_FLOAT_EQ(b->GetNode().Get<ui::CanvasGroup>()->alpha, 0);
  // Button i starts after 0.2 + 0.05 i s and is fully shown 400 ms later.
  for (int i = 0; i < 66; ++i) Frame(0.01f);  // 0.66 s
  // At 0.66 s button 0 (done at 0.6) and button 1 (done at 0.65) are opaque, while button 2 needs
  // until 0.7.
  EXPECT_FLOAT_EQ(buttons[0]->GetNode().Get<ui::CanvasGroup>()->alpha, 1);
  EXPECT_FLOAT_EQ(buttons[1]->GetNode().Get<ui::CanvasGroup>()->alpha, 1);
  EXPECT_LT(buttons[2]->GetNode().Get<ui::CanvasGroup>()->alpha, 1);
  for (int i = 0; i < 5; ++i) Frame(0.01f);  // 0.71 s
  EXPECT_FLOAT_EQ(buttons[2]->GetNode().Get<ui::CanvasGroup>()->alpha, 1);
}

// A tap on a difficulty only marks it on the screen; the controller learns of it when a category
// is started. That is why index 2 survives the first tap and "Normal" appears after the second.
TEST_F(ModeScreens, UnlockedCategoryStartsBoardWithTheMarkedDifficulty) {
  Build();
  controller->SetSelectedMode(0);
  controller->SetSelectedDifficulty(2);  // Hard, before the screen is used
  ShowScreen("modedetail");
  Tap(At(Screen("modedetail"), "difficulties/Normal"));
  EXPECT_EQ(controller->SelectedDifficultyIndex(), 2);  // not told yet
  Tap(At(Screen("modedetail"), "categories/content/animals/item"));
  EXPECT_EQ(controller->SelectedDifficulty()->difficultyName, "Normal");
  // The board is still being generated when the game screen is already current. ActiveDifficulty
  // is therefore checked only after WaitForBoard.
  EXPECT_EQ(controller->ActiveBoardState(), WordSearchController::BoardState::Generating);
  EXPECT_EQ(screens->CurrentScreenId(), "game");
  EXPECT_TRUE(Row("animals").categoryButton().IsSelected());
  fixture::WaitForBoard(*controller);
  EXPECT_EQ(controller->ActiveDifficulty()->difficultyName, "Normal");
}

// The controller takes the price and unlocks the category in the tap itself. What follows over
// several frames is display: two texts counting, then the unlock effect on the row.
TEST_F(ModeScreens, BuyingLockedCategoryCountsCoinsThenPlaysTheEffect) {
  Build();
  controller->SetCoins(1000);
  ShowScreen("modedetail");
  ASSERT_NE(Row("fruits").LockIcon(), nullptr);
  EXPECT_TRUE(Row("fruits").LockIcon()->ActiveSelf());

  Tap(At(Screen("modedetail"), "categories/content/fruits/item"));
  CategoryUnlockPopup& popup = menus->CategoryUnlock();
  ASSERT_TRUE(popup.IsDisplayed());
  EXPECT_EQ(TextOf(*popup.categoryUnlockText), "300");
  EXPECT_EQ(screens->CurrentScreenId(), "modedetail");  // a locked row starts nothing

  Tap(popup.categoryUnlockButton->GetNode());
  EXPECT_EQ(controller->GetCoins(), 700);
  EXPECT_TRUE(controller->GetUnLockCategory("fruits"));
  EXPECT_FALSE(Row("fruits").LockIcon()->ActiveSelf());  // at once
  EXPECT_TRUE(Row("fruits").UnLockIcon()->ActiveSelf());
  EXPECT_FALSE(popup.IsDisplayed());
  EXPECT_FALSE(Row("fruits").UnLockEffectNode()->ActiveSelf());

  // The wallet counts down 1000 -> 700 while the price counts up 0 -> 300.
  CoinTransfer& t = *Detail().coinTransfer;
  // "To" is the wallet and "from" the price, named after the text each pair drives.
  EXPECT_EQ(t.fToStart, 1000);
  EXPECT_EQ(t.fToEnd, 700);
  EXPECT_EQ(t.fFromStart, 0);
  EXPECT_EQ(t.fFromEnd, 300);
  int lastWallet = 1000, lastPrice = 0;
  bool effectDuringCount = false;
  // The limit of 200 frames, a little over 3 s, makes a transfer that does not end fail the check
  // after the loop instead of hanging the test.
  for (int i = 0; i < 200 && t.goTransfer; ++i) {
    Frame(1.0f / 60);
    const int wallet = std::stoi(TextOf(*Detail().coinsText));
    EXPECT_LE(wallet, lastWallet);
    lastWallet = wallet;
    // Asked again after Frame, because the frame that ends the count may also start the effect.
    // Only frames that leave the count running may be held against it.
    if (t.goTransfer) {
      lastPrice = std::stoi(TextOf(*Detail().spentText));
      effectDuringCount = effectDuringCount || Row("fruits").UnLockEffectNode()->ActiveSelf();
    }
  }
  EXPECT_FALSE(t.goTransfer);
  EXPECT_EQ(TextOf(*Detail().coinsText), "700");
  // Shows that the price text did count. Its last value seen during the run need not be 300, since
  // the final frame is not read.
  EXPECT_GT(lastPrice, 0);
  EXPECT_FALSE(effectDuringCount);
  EXPECT_TRUE(Row("fruits").UnLockEffectNode()->ActiveSelf());  // when the count ends

  // Bought, not started: the next tap on the row starts it.
  EXPECT_EQ(controller->ActiveBoardState(), WordSearchController::BoardState::None);
  Tap(At(Screen("modedetail"), "categories/content/fruits/item"));
  EXPECT_EQ(screens->CurrentScreenId(), "game");
  // Lets the board that the tap started finish before TearDown resets the controller.
  fixture::WaitForBoard(*controller);
}

// Runs the same failed purchase with and without the shared popup. The shortfall is 300 - 299 = 1
// in both rounds, and only the popup that reports it differs.
TEST_F(ModeScreens, TooFewCoinsClosesUnlockPopupAtOnceAndTellsTheMissingAmount) {
  for (bool withNeedCoinsPopup : {true, false}) {
    SCOPED_TRACE(withNeedCoinsPopup);
    // Releases the previous round; in the first round there is nothing to release. prefs outlives
    // it, so the coins are set again after each Build.
    TearDown();
    options.needCoinsPopup = withNeedCoinsPopup;
    Build();
    controller->SetCoins(299);
    ShowScreen("modedetail");
    Tap(At(Screen("modedetail"), "categories/content/fruits/item"));
    CategoryUnlockPopup& popup = menus->CategoryUnlock();
    Tap(popup.categoryUnlockButton->GetNode());

    // No Frame runs between the tap and these checks, so an animated close would still be visible
    // here.
    EXPECT_EQ(controller->GetCoins(), 299);
    EXPECT_FALSE(controller->GetUnLockCategory("fruits"));
    EXPECT_TRUE(Row("fruits").LockIcon()->ActiveSelf());
    // Closed without animation: gone in the same frame.
    EXPECT_FALSE(popup.IsDisplayed());
    EXPECT_FLOAT_EQ(popup.Group().alpha, 0);
    EXPECT_FALSE(Detail().coinTransfer->goTransfer);
    if (withNeedCoinsPopup) {
      ASSERT_TRUE(needCoins->IsDisplayed());
      EXPECT_EQ(TextOf(*needCoins->needCoinsText), "1");
    } else {
      ASSERT_TRUE(menus->Notice().IsDisplayed());
      // One missing coin also covers the singular "coin" in the message.
      EXPECT_EQ(menus->Notice().Message(), "You need 1 more coin to unlock fruits.");
    }
  }
}

// Without a guard the second tap would charge again and leave 1000 - 300 - 300 = 400 coins.
TEST_F(ModeScreens, UnlockButtonBuysOncePerShowing) {
  Build();
  controller->SetCoins(1000);
  ShowScreen("modedetail");
  Tap(At(Screen("modedetail"), "categories/content/fruits/item"));
  CategoryUnlockPopup& popup = menus->CategoryUnlock();
  ui::Node& unlock = popup.categoryUnlockButton->GetNode();
  Tap(unlock);
  Tap(unlock);  // a second tap in the same frame
  EXPECT_EQ(controller->GetCoins(), 700);
}

// The picker here is a stub, so the test checks what the mode screen sets on it: the backgame flag
// and the screen to go back to.
TEST_F(ModeScreens, AvatarButtonOpensPickerThatEndsTheBoardOnBack) {
  Build();
  ShowScreen("mode");
  Tap(At(Screen("mode"), "char"));
  Run(0.5f);
  EXPECT_EQ(screens->CurrentScreenId(), "pickchar");
  UIScreen* picker = screens->GetScreenInfo(ScreenId::PickChar);
  EXPECT_TRUE(picker->backgame);
  EXPECT_EQ(picker->instancebackid, ScreenId::Mode);
}

}  // namespace

namespace {

TEST_F(ModeScreens, CategoryNamesShareTheSizeOfTheOneThatHadToShrinkMost) {
  // The copy keeps the orderNo of the category it was made from and is appended after it. The test
  // counts on its row coming last, as sizes.back() stands for the long name.
  catalog::CategoryInfo longName = cat.categoryInfos[0];
  longName.categoryName = "Extraordinarily long topic";
  cat.categoryInfos.push_back(longName);
  Build();
  ShowScreen("modedetail");
  Run(0.2f);
  std::vector<float> sizes;
  for (auto* row : Detail().categoryListItems)
    sizes.push_back(row->NameText()->Get<ui::Text>()->EffectiveFontSize());
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_LT(sizes.back(), 32.0f) << "the long name shrank to fit";
  for (float s : sizes) EXPECT_FLOAT_EQ(s, sizes.back()) << "every name takes its size";
}

}  // namespace

namespace {

// Ten words of three letters: enough for Easy and Normal (3 letters and up), none for Hard.
constexpr const char* kShortWords = "cat\ndog\nhen\nfox\nowl\nyak\nemu\nant\nbee\ncow\n";

// An imported list is accepted when it suits some difficulties and not others. The row follows the
// marked difficulty, and the same refusal is expected from a tap, from StartCategory and from a
// board code.
TEST_F(ModeScreens, AListIsOfferedOnlyAtTheDifficultiesABoardOfItCanBeMade) {
  Build();
  const ImportReport r = controller->ImportWordList(kShortWords, "Short");
  ASSERT_TRUE(r.accepted) << r.Text();
  EXPECT_EQ(r.difficulties, (std::vector<std::string>{"Easy", "Normal"}));
  controller->SetSelectedMode(0);
  ShowScreen("modedetail");
  Tap(At(Screen("modedetail"), "difficulties/Easy"));
  EXPECT_TRUE(Row("Short").UnLockIcon()->ActiveSelf());
  Tap(At(Screen("modedetail"), "difficulties/Hard"));
  EXPECT_FALSE(Row("Short").UnLockIcon()->ActiveSelf());  // no tick where no board can be made
  EXPECT_TRUE(Row("animals").UnLockIcon()->ActiveSelf());

  // Hard is still marked from the step above, so this tap must leave both the screen and the board
  // state alone and explain itself in the notice.
  Tap(At(Screen("modedetail"), "categories/content/Short/item"));
  EXPECT_EQ(screens->CurrentScreenId(), "modedetail");
  EXPECT_EQ(controller->ActiveBoardState(), WordSearchController::BoardState::None);
  ASSERT_TRUE(menus->Notice().IsDisplayed());
  EXPECT_NE(menus->Notice().Message().find("a Hard board needs 8"), std::string::npos) << menus->Notice().Message();

  // The controller refuses it too, and so does a code naming it.
  controller->SetSelectedDifficulty(2);
  controller->StartCategory("Short");
  EXPECT_EQ(controller->ActiveBoardState(), WordSearchController::BoardState::None);
  // The imported list is the last entry in the controller's categories.
  const int own = static_cast<int>(controller->CategoryInfos().size()) - 1;
  // StartBoardCode returns the reason for a refusal, or an empty string when the board starts. The
  // two codes differ only in the difficulty, 2 for Hard and 0 for Easy.
  const std::string said = controller->StartBoardCode(*controller->BoardCodeFor(0, 2, own, 5));
  EXPECT_NE(said.find("a Hard board needs 8"), std::string::npos) << said;
  EXPECT_FALSE(controller->ActiveBoard());
  ASSERT_EQ(controller->StartBoardCode(*controller->BoardCodeFor(0, 0, own, 5)), "");
  fixture::WaitForBoard(*controller);
  // Easy uses 5 of the ten words.
  EXPECT_EQ(controller->ActiveBoard()->usedWords.size(), 5u);
}

// The words have 3, 3 and 5 letters. All three fit Easy's 3 to 6, but it needs 5; only "horse"
// fits Hard's 4 to 10, hence "1 fit".
TEST_F(ModeScreens, ARefusedListSaysEachDifficultysOwnRule) {
  Build();
  const ImportReport r = controller->ImportWordList("cat\ndog\nhorse\n", "Few");
  ASSERT_FALSE(r.accepted);
  const std::string text = r.Text();
  for (const char* says : {"only 3 usable words", "Easy needs at least 5 words of 3 to 6 letters (3 fit)",
                           "Hard needs at least 8 words of 4 to 10 letters (1 fit)"})
    EXPECT_NE(text.find(says), std::string::npos) << text;
}

}  // namespace
