// The daily mode screen: the strip's tiles through a claim and the days after it, the
// countdown, avatar rewards, and continue.
#include "MenuFixture.h"
#include "look/MenuLook.h"
#include "ui/Image.h"
#include "popups/DailyCalendarPopup.h"
#include "popups/NewCharPopup.h"
#include "popups/NoticePopup.h"
#include "screens/items/DailyRewardUI.h"
#include "screens/parts/DailyRewardsView.h"
#include "screens/UIScreenModeDaily.h"

using namespace menus_test;
using State = RewardDayState;

namespace {

class DailyScreen : public MenuTest {
 protected:
  UIScreenModeDaily& Daily() { return menus->ModeDaily(); }
  DailyRewardsView& Strip() { return *Daily().dailyStrip(); }
  std::vector<State> States() {
    std::vector<State> out;
    for (const auto& t : Strip().Tiles()) out.push_back(t->ShownState());
    return out;
  }
  std::string TimeDue() { return TextOf(*Strip().views().textTimeDue); }
  ui::Node& Claim() { return Strip().views().buttonClaim->GetNode(); }
  // Hours pass while the strip's clock runs (one long frame).
  void Hours(double h) { Frame(static_cast<float>(h * 3600)); }
};

TEST_F(DailyScreen, TilesThroughAClaimAndTheDaysAfter) {
  cat.initialCoins = 100;
  Build();
  ShowScreen("modedaily");
  using S = State;
  // Four tiles for the four entries of MenuOptions::dailyList, with only the first open before a
  // claim has been made.
  EXPECT_EQ(States(), (std::vector<S>{S::Available, S::Unavailable, S::Unavailable, S::Unavailable}));
  EXPECT_FALSE(Strip().views().textTimeDue->ActiveSelf()) << "no zero clock under a ready reward";
  EXPECT_TRUE(Daily().readyToClaim);
  EXPECT_TRUE(Interactable(Claim()));
  EXPECT_EQ(TextOf(*Strip().Tiles()[0]->textDay()), "Day 1");

  // Tap() runs no frame, so the checks down to Hours(23) see what the claim changed at once. The
  // first entry is Coins(25), hence 100 + 25 = 125.
  Tap(Claim());
  EXPECT_EQ(controller->GetCoins(), 125);
  EXPECT_EQ(controller->GetPlayCount(WordSearchController::PlayCountType::DailyCheck, "MaxDaily"), 1);
  EXPECT_EQ(States(), (std::vector<S>{S::Claimed, S::Unavailable, S::Unavailable, S::Unavailable}));
  EXPECT_FALSE(Daily().readyToClaim);
  EXPECT_FALSE(Interactable(Claim()));
  EXPECT_TRUE(Strip().Tiles()[0]->imageClaimed()->ActiveSelf());
  EXPECT_FALSE(Strip().Tiles()[0]->imageReward()->ActiveSelf());

  // The next reward opens 24 hours after the claim: 23 hours leave 01:00:00, and one more hides
  // the countdown and opens the second tile.
  Hours(23);
  EXPECT_EQ(TimeDue(), "01:00:00");
  EXPECT_TRUE(Strip().views().textTimeDue->ActiveSelf());
  EXPECT_FALSE(Daily().readyToClaim);
  Hours(1);
  EXPECT_FALSE(Strip().views().textTimeDue->ActiveSelf());
  EXPECT_TRUE(Daily().readyToClaim);
  EXPECT_EQ(States(), (std::vector<S>{S::Claimed, S::Available, S::Unavailable, S::Unavailable}));

  // Two days without a claim start the strip over.
  Hours(25);
  // The claim is now 23 + 1 + 25 = 49 hours old, just past two full days. The states are read
  // after the screen has been shown again.
  screens->ShowDisplay(ScreenId::ModeDaily);
  EXPECT_EQ(States(), (std::vector<S>{S::Available, S::Unavailable, S::Unavailable, S::Unavailable}));
}

TEST_F(DailyScreen, SecondClaimPaysNothing) {
  cat.initialCoins = 100;
  Build();
  ShowScreen("modedaily");
  // Calls the claim handler directly. The button is not interactable after a claim, so going
  // through it would not reach the handler's own check for a repeated claim.
  Strip().Strip().OnClickClaimPrize();
  // Capturing starts after the first claim, so the message can only come from the second.
  Log::Capture cap;
  Strip().Strip().OnClickClaimPrize();
  EXPECT_TRUE(cap.Contains("Error! The player is trying to claim the same reward twice."));
  EXPECT_EQ(controller->GetCoins(), 125);
}

TEST_F(DailyScreen, AvatarRewardWithNoneLeftShowsTheNotice) {
  // A strip of one entry makes the first claim also the last, which the final check on the states
  // depends on.
  options.dailyList = {{"Char", 1, "reward/char"}};
  cat.unlockChar = {"bear", "fox"};  // owl is special: no normal avatar is left
  Build();
  // Read before the claim, to show that a missing avatar is not made up for with hints.
  const int hints = controller->GetHints();
  ShowScreen("modedaily");
  Tap(Claim());
  ASSERT_TRUE(menus->Notice().IsDisplayed());
  EXPECT_EQ(menus->Notice().Title(), "All friends found!");
  EXPECT_EQ(controller->GetHints(), hints);
  // The last day of the strip claimed: on the same day every tile reads unavailable.
  EXPECT_EQ(States(), std::vector<State>{State::Unavailable});
}

TEST_F(DailyScreen, NewAvatarRewardOffersThePicker) {
  options.dailyList = {{"Char", 1, "reward/char"}};
  Build();
  ShowScreen("modedaily");
  Tap(Claim());
  NewCharPopup& popup = menus->DailyNewChar();
  ASSERT_TRUE(popup.IsDisplayed());
  EXPECT_FALSE(menus->Notice().IsDisplayed());
  EXPECT_EQ(popup.pickCharInfo->charName, "bear");  // the one normal avatar still locked
  EXPECT_TRUE(controller->IsCharUnlocked("bear"));
  Tap(popup.useButton->GetNode());
  Run(0.5f);
  EXPECT_EQ(screens->CurrentScreenId(), "pickchar");
  EXPECT_EQ(controller->charScrollName, "bear");
  EXPECT_TRUE(screens->GetScreenInfo(ScreenId::PickChar)->backgame);
}

TEST_F(DailyScreen, ContinueStartsOneBoardPerShowing) {
  Build();
  ShowScreen("modedaily");
  Strip().Strip().OnClickClaimPrize();  // nothing waiting: straight to the game
  ASSERT_FALSE(Daily().readyToClaim);
  ui::Node& play = At(Screen("modedaily"), "continue");
  Tap(play);
  // No frame runs between the two taps, so the second arrives before the screen change could have
  // played out.
  Tap(play);
  EXPECT_EQ(controller->ActiveBoardState(), WordSearchController::BoardState::Generating);
  EXPECT_EQ(screens->CurrentScreenId(), "game");
  // The board is still generating at this point, so the counts are read only after it is done.
  fixture::WaitForBoard(*controller);
  int started = 0;
  // Adds up the play counts of all categories because the test does not know which one was played;
  // a second board would make the sum 2 whatever its category. The loop's cat hides the fixture's
  // catalog.
  for (const auto& cat : controller->CategoryInfos())
    started += controller->GetPlayCount(WordSearchController::PlayCountType::Category, cat.categoryName);
  EXPECT_EQ(started, 1);
}

TEST_F(DailyScreen, PlayTappedWhileTheScreenSlidesInStaysPlay) {
  Build();
  ShowScreen("mode");
  Strip().Strip().OnClickClaimPrize();  // nothing waiting: PLAY goes straight to the board
  screens->Show(ScreenId::ModeDaily);
  // Without a slide in progress the next tap would prove nothing, so this check is fatal.
  ASSERT_TRUE(screens->isAnimating);
  ui::Node& play = At(Screen("modedaily"), "continue");
  Tap(play);
  Run(0.5f);
  EXPECT_EQ(screens->CurrentScreenId(), "modedaily");
  // The tap during the slide had no effect and did not use the button up: the same button starts
  // the game once the slide is over.
  Tap(play);
  EXPECT_EQ(screens->CurrentScreenId(), "game");
  fixture::WaitForBoard(*controller);
}

TEST_F(DailyScreen, ContinueWithARewardWaitingPausesFirst) {
  Build();
  ShowScreen("modedaily");
  ASSERT_TRUE(Daily().readyToClaim);
  ui::Node& play = At(Screen("modedaily"), "continue");
  Tap(play);
  EXPECT_FALSE(Interactable(play)) << "pressed: dimmed while its board is on the way";
  // The fixture sets waitNextUI to 1.5 s. After 1.4 s the screen must still be there, and after
  // 1.4 + 0.2 = 1.6 s the game must have replaced it.
  Run(1.4f);
  EXPECT_EQ(screens->CurrentScreenId(), "modedaily");
  Run(0.2f);
  EXPECT_EQ(screens->CurrentScreenId(), "game");
  fixture::WaitForBoard(*controller);
}

// Leaving during that pause starts no board, and the screen left to offers none to continue.
TEST_F(DailyScreen, LeavingDuringThePauseLeavesNoBoard) {
  Build();
  ShowScreen("mode");
  ShowScreen("modedaily");
  ASSERT_TRUE(Daily().readyToClaim);
  Tap(At(Screen("modedaily"), "continue"));
  Run(0.5f);
  fixture::WaitForBoard(*controller);  // a board made at the tap would be ready by now
  ShowScreen("mode");
  EXPECT_FALSE(controller->HasUnfinishedBoard());
  EXPECT_FALSE(At(Screen("mode"), "continue").ActiveSelf()) << "Continue offered for no board";
  Run(2.0f);
  EXPECT_EQ(screens->CurrentScreenId(), "mode");
  EXPECT_EQ(controller->ActiveBoard(), nullptr);
}

}  // namespace

namespace {

// PLAY starts the date's puzzle, goes back into it while it is unfinished, and once it is
// finished the screen says to come back tomorrow; the calendar marks the day.
TEST_F(DailyScreen, TheDatesPuzzleThenComeBackTomorrowAndTheCalendar) {
  clock.Set(*DateTime::FromUtcParts(2027, 1, 2, 20, 30, 0));
  Build();
  ShowScreen("modedaily");
  Strip().Strip().OnClickClaimPrize();  // nothing waiting: straight to the game
  EXPECT_EQ(TextOf(At(Screen("modedaily"), "about")), "Saturday 2 January 2027");
  ui::Node& play = At(Screen("modedaily"), "continue");
  Tap(play);
  fixture::WaitForBoard(*controller);
  Run(0.5f);
  ASSERT_EQ(controller->ActiveDailyDate(), (CalendarDate{2027, 1, 2}));
  const std::string code = *controller->ActiveBoardCode();

  ShowScreen("modedaily");
  EXPECT_EQ(TextOf(At(play, "label")), "Continue");
  Tap(play);
  EXPECT_EQ(controller->ActiveBoardCode(), code) << "the same board, not a new one";
  EXPECT_EQ(screens->CurrentScreenId(), "game");
  Run(0.5f);

  for (const auto& word : std::vector<std::u16string>(controller->ActiveBoard()->usedWords))
    controller->SetWordFound(word);
  ShowScreen("modedaily");
  EXPECT_EQ(TextOf(At(Screen("modedaily"), "status")), "Come back tomorrow: a new puzzle in 3:30:00");
  EXPECT_EQ(TextOf(At(play, "label")), "Play again");

  DailyCalendarPopup& calendar = *Daily().calendar();
  Tap(At(Screen("modedaily"), "calendar"));
  ASSERT_TRUE(calendar.IsDisplayed());
  ui::Node& panel = *calendar.Panel();
  EXPECT_EQ(TextOf(At(panel, "month")), "January 2027");
  // 1 January 2027 is a Friday: the 2nd sits in the sixth cell of the first week.
  EXPECT_EQ(TextOf(At(panel, "days/day5/number")), "2");
  EXPECT_EQ(At(panel, "days/day5").Get<ui::Image>()->color, menu::colors::kMint);
  EXPECT_EQ(At(panel, "days/day4").Get<ui::Image>()->color, menu::colors::kCream);
  EXPECT_FALSE(At(panel, "next").ActiveSelf()) << "no months ahead";
  EXPECT_EQ(TextOf(At(panel, "streak")), "Streak: 1 day    Longest: 1");
  Tap(At(panel, "previous"));
  EXPECT_EQ(TextOf(At(panel, "month")), "December 2026");
  // Back closes the calendar first, and only then leaves the screen.
  Daily().OnBackButtonClicked();
  EXPECT_FALSE(calendar.IsDisplayed());
  EXPECT_EQ(screens->CurrentScreenId(), "modedaily");
}

}  // namespace
