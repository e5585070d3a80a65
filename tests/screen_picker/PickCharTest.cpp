// The avatar picker: choosing, buying, the lists, the welcome gift, scrolling and Back.
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>

#include "PickerFixture.h"
#include "platform/Log.h"
#include "ui/ScrollView.h"
#include "popups/CharUnlockPopup.h"
#include "popups/NewCharPopup.h"
#include "screens/items/CharListItem.h"

using picker_test::PickerTest;
using PCT = WordSearchController::PlayCountType;
using BoardState = WordSearchController::BoardState;
// Drives the picker by taps and checks the controller's state, the current screen and what the
// nodes show. Each test builds the stage once, prepares the controller, opens the picker and taps
// a card; the controller reacts within the tap, while counts and list scrolls need Run to pass
// frames. Rows follow the catalog: 0 fox, 1 bear, 2 owl, then the pups; daily 0 moon, 1 sun. A
// board is still generating when the tap returns, so tests that start one wait for it before they
// end.
constexpr int kDaily = static_cast<int>(catalog::CharInfo::CharType::Daily);
constexpr int kNormal = static_cast<int>(catalog::CharInfo::CharType::Normal);

// Mode 0 and background 0 are in force before the tap, so the 2 and the 1 expected after it come
// from the choice: Sequential is the last of three modes, and Meadow is index 1 in Menu, Meadow,
// Sunset.
TEST_F(PickerTest, FromTheTitleAnOwnedAvatarStartsABoardInItsCategoryWithTheLastMode) {
  Build();
  controller->SetSelectedMode(0);
  OpenPicker();
  EXPECT_EQ(appliedBackgrounds.back(), 0) << "the picker shows the first background";

  Tap(Row(0).ItemUI());  // fox: owned, category animals, background Meadow
  EXPECT_EQ(controller->SelectedChar()->charName, "fox");
  EXPECT_EQ(controller->SelectedModeIndex(), 2);
  ASSERT_NE(controller->ActiveCategory(), nullptr);
  EXPECT_EQ(controller->ActiveCategory()->categoryName, "animals");
  EXPECT_EQ(controller->ActiveBoardState(), BoardState::Generating);
  EXPECT_EQ(controller->SelectedBgIndex(), 1);
  EXPECT_EQ(appliedBackgrounds.back(), 1);
  EXPECT_EQ(screenController->CurrentScreenId(), "game");
  fixture::WaitForBoard(*controller);
}

// Mode 0 marks the running board. A board begun by the picker gets mode 2, so a pointer still at
// ModeInfos()[0] shows that the old board survived. Bear is made owned first, or its tap would buy
// instead of choose.
TEST_F(PickerTest, FromTheGameTheSameAvatarReturnsAndAnotherStartsItsOwnBoard) {
  Build();
  controller->AddBuyChar("bear", false);
  controller->SetSelectedChar(0, kNormal);
  controller->SetSelectedMode(0);
  controller->StartCategory(std::string("animals"));
  fixture::WaitForBoard(*controller);
  GoTo("game");

  OpenPicker(true, false);
  Tap(Row(0).ItemUI());  // fox, already selected
  Run(0.5f);
  EXPECT_EQ(screenController->CurrentScreenId(), "game");
  EXPECT_EQ(controller->ActiveMode(), &controller->ModeInfos()[0]) << "no new board";
  EXPECT_EQ(controller->ActiveBoardState(), BoardState::BoardActive);
  EXPECT_FALSE(picker->instancebackid.has_value());

  OpenPicker(true, false);
  Tap(Row(1).ItemUI());  // bear, owned, category fruits
  EXPECT_EQ(controller->SelectedChar()->charName, "bear");
  EXPECT_EQ(controller->ActiveMode(), &controller->ModeInfos()[2]);
  EXPECT_EQ(controller->ActiveCategory()->categoryName, "fruits");
  Run(0.5f);
  EXPECT_EQ(screenController->CurrentScreenId(), "game");
  fixture::WaitForBoard(*controller);
}

// Background 2 differs from the 0 that the picker applies on showing, so a final 2 proves that
// Back restored the selected one.
TEST_F(PickerTest, BackToAModeScreenKeepsTheBoardAndReappliesTheSelectedBackground) {
  Build();
  controller->SetSelectedBg(2);
  controller->StartCategory(std::string("animals"));
  fixture::WaitForBoard(*controller);
  GoTo("mode");
  OpenPicker(true, true);
  EXPECT_EQ(appliedBackgrounds.back(), 0);

  Tap(*picker->RootNode().Find("back"));
  Run(0.5f);
  EXPECT_EQ(screenController->CurrentScreenId(), "mode");
  EXPECT_EQ(controller->ActiveBoardState(), BoardState::BoardActive) << "left to be continued";
  EXPECT_EQ(appliedBackgrounds.back(), 2);
  EXPECT_FALSE(picker->instancebackid.has_value());
}

// The purchase is booked in the tap itself, 800 - 500 = 300 coins, while the labels replay it over
// the following frames. Buying must not touch the selection, whether an avatar was selected or
// none.
TEST_F(PickerTest, BuyingCountsTheCoinsThenPresentsTheAvatarUnselected) {
  Build();
  controller->SetCoins(800);
  const int hints = controller->GetHints();
  OpenPicker();
  const std::string selectedBefore = controller->SelectedChar() ? controller->SelectedChar()->charName : "";

  Tap(Row(1).ItemUI());  // bear: 500 coins, 2 hints
  EXPECT_EQ(controller->GetCoins(), 300);
  EXPECT_EQ(controller->GetHints(), hints + 2);
  EXPECT_TRUE(controller->IsCharUnlocked("bear"));
  EXPECT_EQ(controller->SelectedChar() ? controller->SelectedChar()->charName : "", selectedBefore);
  EXPECT_EQ(screenController->CurrentScreenId(), "pickchar");
  // The card shows it owned at once; the counters start from before the purchase.
  EXPECT_FALSE(Shown(Row(1).LockImage()));
  EXPECT_TRUE(Shown(Row(1).NameText()));
  // No frame has run since the tap, so both labels still stand at the start of the count.
  EXPECT_EQ(TextOf(picker->CoinsText), "800");
  EXPECT_EQ(TextOf(picker->SpentCoinsText), "0");
  EXPECT_TRUE(Shown(picker->SpentCoinsText));

  std::vector<int> wallet, price;
  // Each pass is one 20 ms frame, so the labels are sampled as they move. The cap of 100 frames,
  // about 2 s, ends the loop if the popup stays away.
  for (int frame = 0; frame < 100 && !picker->newCharPopUp->IsDisplayed(); ++frame) {
    Run(0.02f);
    wallet.push_back(std::stoi(TextOf(picker->CoinsText)));
    price.push_back(std::stoi(TextOf(picker->SpentCoinsText)));
  }
  ASSERT_TRUE(picker->newCharPopUp->IsDisplayed()) << "the popup follows the end of the count";
  // Read from the back, a falling sequence is a rising one; repeated values are allowed.
  EXPECT_TRUE(std::is_sorted(wallet.rbegin(), wallet.rend())) << "the wallet only counts down";
  EXPECT_TRUE(std::is_sorted(price.begin(), price.end())) << "the price only counts up";
  EXPECT_EQ(wallet.back(), 300);
  EXPECT_EQ(price.back(), 500);
  EXPECT_GT(std::count_if(wallet.begin(), wallet.end(), [](int v) { return v > 300 && v < 800; }), 0);
  EXPECT_FALSE(Shown(picker->SpentCoinsText));
  EXPECT_EQ(TextOf(picker->newCharPopUp->charText), "bear");
  EXPECT_EQ(TextOf(picker->newCharPopUp->hintText), "x2");
  EXPECT_EQ(TextOf(picker->newCharPopUp->categoryText), "Favourite topic: FRUITS");
}

// One coin short is the edge of the price check: 499 against 500 must take no coins and unlock
// nothing, and the popup names the gap of 1.
TEST_F(PickerTest, NotEnoughCoinsOpensTheNeedCoinsPopupAndBuysNothing) {
  Build();
  controller->SetCoins(499);
  OpenPicker();
  Tap(Row(1).ItemUI());
  EXPECT_EQ(controller->GetCoins(), 499);
  EXPECT_FALSE(controller->IsCharUnlocked("bear"));
  EXPECT_FALSE(picker->charUnlockPopup->IsDisplayed());
  ASSERT_TRUE(needCoins->IsDisplayed());
  EXPECT_EQ(TextOf(needCoins->needCoinsText), "1") << "price 500 less the balance 499";
  Run(0.5f);
  EXPECT_FALSE(picker->newCharPopUp->IsDisplayed());

  // Closing the popup refreshes the picker.
  controller->SetCoins(650);
  // The balance was raised without telling the picker, so a label of 650 means that closing the
  // popup made it read the balance again.
  Tap(needCoins->buttonOk->GetNode());
  EXPECT_FALSE(needCoins->IsDisplayed());
  EXPECT_EQ(TextOf(picker->CoinsText), "650");
}

// The table holds what each card shows once its opening animation has ended. Owl is locked, yet
// keeps full opacity, name and category and has no lock image, so it can't be handled as a plain
// locked card.
TEST_F(PickerTest, LockedCardsShowPriceAndLockAndASpecialOneShowsWhatItIs) {
  Build();
  OpenPicker();
  struct Look {
    int row;
    float iconOpacity;
    bool lock, price, glow, name, category, special, sparkle;
  };
  const Look looks[] = {
      {0, 1.0f, false, false, false, true, true, false, false},  // fox, owned
      {1, 0.5f, true, true, true, false, false, false, false},   // bear, locked
      {2, 1.0f, false, true, true, false, true, true, true},     // owl, special and locked
  };
  for (const Look& l : looks) {
    SCOPED_TRACE(Row(l.row).GetCharName());
    CharListItem& r = Row(l.row);
    EXPECT_FLOAT_EQ(r.IconOpacity(), l.iconOpacity);
    EXPECT_EQ(Shown(r.LockImage()), l.lock);
    EXPECT_EQ(Shown(r.PriceTag()), l.price);
    EXPECT_EQ(Shown(r.Glow()), l.glow);
    EXPECT_EQ(Shown(r.NameText()), l.name);
    EXPECT_EQ(Shown(r.CategoryFrame()), l.category);
    EXPECT_EQ(Shown(r.SpecialMarker()), l.special);
    EXPECT_EQ(Shown(r.SpecialEffect()), l.sparkle);
  }
  EXPECT_EQ(TextOf(Row(2).PriceText()), "1500");
  EXPECT_EQ(TextOf(Row(2).CategoryText()), "ANIMALS");

  // The sparkle waits for the card to appear (row 2: 0.3 s delay, 0.4 s animation).
  picker->UpdateUIScreen();
  // The refresh starts the cards' appearance anew, so the sparkle seen above is hidden again. It
  // is due after 0.3 + 0.4 = 0.7 s: still hidden at 0.6 s, shown at 0.8 s.
  EXPECT_FALSE(Shown(Row(2).SpecialEffect()));
  Run(0.6f);
  EXPECT_FALSE(Shown(Row(2).SpecialEffect()));
  Run(0.2f);
  EXPECT_TRUE(Shown(Row(2).SpecialEffect()));

  // Random gifts never hand out the special avatar.
  ASSERT_NE(controller->GetRandomLockChar(), nullptr);
  // Fox is owned, so the call above can only have drawn bear, which it also unlocked. Owl alone is
  // left, and it is not drawn.
  EXPECT_EQ(controller->GetRandomLockChar(), nullptr);
  EXPECT_FALSE(controller->IsCharUnlocked("owl"));
}

// Daily rows keep their catalog index and are hidden when not owned, rather than closing up: with
// only sun owned, row 0 stays hidden and row 1 shows.
TEST_F(PickerTest, TheDailyListShowsOnlyOwnedDailyAvatarsOrThePlaceholder) {
  Build();
  OpenPicker();
  EXPECT_FALSE(Shown(&DailyRow(0).Slot()));
  EXPECT_FALSE(Shown(&DailyRow(1).Slot()));
  EXPECT_TRUE(Shown(picker->gameObjectMyOwn));

  controller->AddBuyChar("sun", false);
  GoTo("title");
  OpenPicker();
  EXPECT_FALSE(Shown(&DailyRow(0).Slot()));
  EXPECT_TRUE(Shown(&DailyRow(1).Slot()));
  EXPECT_FALSE(Shown(picker->gameObjectMyOwn));

  // Choosing it leads to the mode list and starts nothing.
  Tap(DailyRow(1).ItemUI());
  EXPECT_EQ(controller->SelectedChar()->charName, "sun");
  EXPECT_EQ(controller->SelectedCharType(), kDaily);
  EXPECT_EQ(controller->ActiveBoardState(), BoardState::None);
  Run(0.5f);
  EXPECT_EQ(screenController->CurrentScreenId(), "mode");
}

TEST_F(PickerTest, TheWelcomeGiftIsHandedOutOnce) {
  Build(0, false, /*newcomer=*/false);
  const int coins = controller->GetCoins();
  const int hints = controller->GetHints();
  OpenPicker();
  ASSERT_TRUE(picker->NewcomerPopup->IsDisplayed());

  // No frame runs between the two presses. The second must add nothing, so the gains stay at 2000
  // coins and 50 hints and the play count at 1.
  picker->newcomerButton->Click();
  picker->newcomerButton->Click();  // a second press while it closes
  EXPECT_EQ(controller->GetCoins(), coins + 2000);
  EXPECT_EQ(controller->GetHints(), hints + 50);
  EXPECT_TRUE(controller->newcomer);
  EXPECT_EQ(controller->GetPlayCount(PCT::Result, "NewcomerComplete"), 1);
  EXPECT_EQ(TextOf(picker->CoinsText), std::to_string(coins + 2000));
  EXPECT_FALSE(picker->NewcomerPopup->IsDisplayed());

  // Saved: a restarted game knows it.
  const std::string savePath = controller->SaveFilePath();
  ASSERT_TRUE(files.Exists(savePath));
  GoTo("title");
  OpenPicker();
  EXPECT_FALSE(picker->NewcomerPopup->IsDisplayed());
  // The screen controller finalizes its screens when destroyed, so it goes before the picker, and
  // the picker before the controller it uses. The save stays in files for the next controller.
  screenController.reset();
  picker.reset();
  controller.reset();
  WordSearchController restarted(picker_test::PickerCatalog(dir), Services{&files});
  EXPECT_TRUE(restarted.newcomer);
}

// Three cards share a line, so the index decides the case: pup1 is 4, in the second line; pup8 is
// 11, in the last, which stops at the bottom before reaching the view's top; bear is 1, in the
// first, where the list need not move.
TEST_F(PickerTest, ANamedRowIsScrolledToTheTopOfItsList) {
  Build(9);  // 12 avatars: four rows of three
  ui::Node& view = picker->scrollRect->GetNode();
  struct Case {
    const char* name;
    int row;
    bool clampedToBottom;
  };
  for (const Case& k : {Case{"pup1", 4, false}, Case{"pup8", 11, true}, Case{"bear", 1, false}}) {
    SCOPED_TRACE(k.name);
    GoTo("title");
    // A request for one showing: it must be set before Show, which takes the name and empties it.
    controller->charScrollName = k.name;
    // OpenPicker would not do here, as its 1.5 s of frames run past the wait checked below.
    screenController->Show(ScreenId::PickChar);
    EXPECT_TRUE(controller->charScrollName.empty());
    EXPECT_EQ(picker->scrollType, 0);
    Run(0.4f);
    EXPECT_FLOAT_EQ(picker->scrollRect->NormalizedPosition().y, 1) << "the list waits before it scrolls";
    Run(1.2f);
    stage.Layout();
    if (k.clampedToBottom) {
      EXPECT_NEAR(picker->scrollRect->NormalizedPosition().y, 0, 1e-4);
    } else {
      EXPECT_NEAR(Row(k.row).Slot().WorldRect().y, view.WorldRect().y + UIScreenPickChar::kListMargin, 0.5f)
          << "the card's top at the view's top, below the list's margin";
    }
  }
}

// The moves come in the 0.5 s wait or, at 0.8 s, about 0.3 s into the scroll; both must cancel the
// rest of it. Pup8's goal is the far end, position 0, so a scroll that went on would be plain to
// see.
TEST_F(PickerTest, ThePlayersWheelOrDragEndsTheListsOwnScroll) {
  Build(9);  // four rows: the list scrolls to pup8 at the bottom
  ui::Node& view = picker->scrollRect->GetNode();
  struct Case {
    const char* what;
    float after;  // seconds into the picker's own scroll (it waits 0.5 s first)
    std::function<void()> move;
  };
  const auto centre = [&] {
    stage.Layout();
    return view.WorldRect().Center();
  };
  const Case cases[] = {
      {"a wheel step while it waits", 0.2f, [&] { stage.Input().Wheel(centre(), {0, -1}); }},
      {"a wheel step while it scrolls", 0.8f, [&] { stage.Input().Wheel(centre(), {0, -1}); }},
      {"a drag while it scrolls", 0.8f,
       [&] {
         const ui::Vec2 c = centre();
         stage.Input().PointerDown(c);
         for (int i = 1; i <= 4; ++i) stage.Input().PointerMove(c + ui::Vec2{0, -15.0f * i});
         stage.Input().PointerUp(c + ui::Vec2{0, -60});
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GoTo("title");
    controller->charScrollName = "pup8";
    screenController->Show(ScreenId::PickChar);
    Run(k.after);
    k.move();
    // Ends the list's leftover momentum, so a later change would have to come from the picker's
    // own scroll.
    picker->scrollRect->StopMovement();
    const float left = picker->scrollRect->NormalizedPosition().y;
    Run(1.6f);
    EXPECT_NEAR(picker->scrollRect->NormalizedPosition().y, left, 0.02f) << "the player's place stands";
    EXPECT_GT(picker->scrollRect->NormalizedPosition().y, 0.05f) << "the list did not reach its own end";
  }
}

// With nothing to scroll, naming a card must not move the list. OpenPicker runs past the 0.5 s
// wait, so a scroll would already show in y.
TEST_F(PickerTest, AListThatFitsItsViewStaysAtTheTop) {
  Build();  // three avatars, one row
  controller->charScrollName = "owl";
  OpenPicker();
  const float y = picker->scrollRect->NormalizedPosition().y;
  EXPECT_FLOAT_EQ(y, 1);
}

// The indices lie one past the end of each list, three avatars and two daily ones, and one below
// zero. With 5000 coins no price is out of reach, so an unchanged balance means nothing was
// bought.
TEST_F(PickerTest, ATapOutsideTheRowsIsLoggedAndChangesNothing) {
  Build();
  controller->SetCoins(5000);
  OpenPicker();
  Log::Capture cap;
  picker->OnListItemClicked(3);
  picker->OnListItemClicked(-1);
  picker->OnDailyListItemClicked(2);
  EXPECT_TRUE(cap.Contains("[UIScreenPickChar] OnListItemClicked failed 3"));
  EXPECT_TRUE(cap.Contains("[UIScreenPickChar] OnListItemClicked failed -1"));
  EXPECT_TRUE(cap.Contains("[UIScreenPickChar] OnListItemClicked failed 2"));
  EXPECT_EQ(controller->GetCoins(), 5000);
  EXPECT_EQ(screenController->CurrentScreenId(), "pickchar");
}

// The select button does for a bought avatar what a tap does for an owned card: bear is chosen and
// a board in its category, fruits, starts. The 1.6 s before it must outlast the coin count.
TEST_F(PickerTest, TheNewAvatarPopupOffersOnlySelectWhichChoosesTheAvatar) {
  Build();
  controller->SetCoins(800);
  OpenPicker();
  EXPECT_EQ(picker->newCharPopUp->useButton, nullptr);
  Tap(Row(1).ItemUI());
  Run(1.6f);
  ASSERT_TRUE(picker->newCharPopUp->IsDisplayed());
  Tap(picker->newCharPopUp->selectButton->GetNode());
  EXPECT_FALSE(picker->newCharPopUp->IsDisplayed());
  EXPECT_EQ(controller->SelectedChar()->charName, "bear");
  EXPECT_EQ(controller->ActiveCategory()->categoryName, "fruits");
  Run(0.5f);
  EXPECT_EQ(screenController->CurrentScreenId(), "game");
  fixture::WaitForBoard(*controller);
}

// The shared popup is the picker's own daily one, so it can be shown over another screen, which
// then becomes the place Back leads to. The used counter shows that the caller's callback runs
// once per press.
TEST_F(PickerTest, TheDailyRewardsPopupOpensThePickerAtItsAvatar) {
  Build();
  auto* shared = dynamic_cast<NewCharPopup*>(ctx->SharedPopup("charUnlock"));
  ASSERT_EQ(shared, picker->dailyNewCharPopUp.get());
  controller->AddBuyChar("sun", false);
  GoTo("modedaily");
  int used = 0;
  shared->Show(controller->DailyCharInfos()[1], [&used] { ++used; });
  Run(0.5f);
  Tap(shared->useButton->GetNode());
  EXPECT_EQ(used, 1);
  EXPECT_FALSE(shared->IsDisplayed());
  EXPECT_EQ(screenController->CurrentScreenId(), "pickchar");
  EXPECT_EQ(picker->instancebackid, ScreenId::ModeDaily);
  EXPECT_TRUE(picker->backgame);
  EXPECT_EQ(picker->scrollType, 1) << "the daily list is scrolled to it";
  EXPECT_TRUE(controller->charScrollName.empty());

  // Used while the picker is already shown: the picker refreshes, no switch is asked for.
  Run(1.5f);
  // The first of standIns is the title; its count of showings would give away a detour that the
  // current screen id alone can't show.
  auto* title = standIns[0].get();
  const int titleShowings = title->showings;
  shared->Show(controller->DailyCharInfos()[1], [&used] { ++used; });
  Run(0.5f);
  Tap(shared->useButton->GetNode());
  EXPECT_EQ(used, 2);
  EXPECT_EQ(screenController->CurrentScreenId(), "pickchar");
  EXPECT_EQ(screenController->LastScreenId(), "modedaily");
  EXPECT_EQ(title->showings, titleShowings);
}

// This layout fills the same charListItems under another container, so Row works in both. The
// daily items are not built at all, and DailyRow would throw here.
TEST_F(PickerTest, TheFeaturedLayoutHasOneListAndNoDailyList) {
  Build(0, /*featured=*/true);
  OpenPicker();
  EXPECT_TRUE(Shown(&picker->featuredScrollRect->GetNode()));
  EXPECT_FALSE(Shown(&picker->scrollRect->GetNode()));
  EXPECT_FALSE(Shown(&picker->dailyScrollRect->GetNode()));
  EXPECT_TRUE(picker->dailyCharListItems.empty());
  ASSERT_EQ(picker->charListItems.size(), 3u);
  EXPECT_EQ(Row(0).Slot().Parent(), picker->featuredcharListContainer);
  Tap(Row(0).ItemUI());
  EXPECT_EQ(controller->SelectedChar()->charName, "fox");
  Run(0.5f);
  EXPECT_EQ(screenController->CurrentScreenId(), "game");
  fixture::WaitForBoard(*controller);
}

// The key reaches the picker through the screen controller, not through a tap on the popup, so
// leaving the screen must close the popup too. The gift was not collected, hence newcomer stays
// false.
TEST_F(PickerTest, TheBackKeyLeavesNoPickerPopupBehind) {
  Build(0, false, /*newcomer=*/false);
  GoTo("mode");
  OpenPicker(true, true);
  ASSERT_TRUE(picker->NewcomerPopup->IsDisplayed());
  screenController->Update(/*backKeyDown=*/true);
  Run(0.5f);
  EXPECT_EQ(screenController->CurrentScreenId(), "mode");
  EXPECT_FALSE(picker->NewcomerPopup->IsDisplayed());
  EXPECT_FALSE(controller->newcomer) << "the gift waits for the next showing";
}
