// The game screen: clock text and the two loops, the avatar's reactions and voice, the
// result popup per mode, hints, time up, the greeting and the ways out of a board.
#include "GameScreenFixture.h"

#include "board/BoardCreator.h"
#include "ui/Dropdown.h"
#include "popups/EmoticonPopup.h"
#include "popups/PlainPopup.h"
#include "popups/YouWinPopup.h"

namespace game_test {
namespace {

// Base fixture for the game screen tests, apart from the clock-text and settings-file ones, which
// need no built screen. Most tests adjust settings, call Build, start a board with Play, then
// drive frames with Step or Run and read the state back.
class GameScreenTest : public GameScreen {
 protected:
  void SetUp() override {
    GameScreen::SetUp();
    // The flag is shared by the whole process, not held by one board, so a test that ended with a
    // greeting still holding the clock would pass the hold on to the next. Clearing it here makes
    // the tests independent of their order.
    BoardCreator::WaitBoardActive = false;
  }
};

TEST(GameScreenClock, ReadsMinutesAndTwoDigitSeconds) {
  // Minutes are not padded but seconds are: 65 is one minute and 5 seconds, "1:05", while 600
  // gives "10:00". A negative count reads as zero, so a clock that overshoots its end shows no
  // minus sign.
  const std::pair<int, const char*> cases[] = {{9, "0:09"}, {0, "0:00"}, {65, "1:05"}, {600, "10:00"}, {-3, "0:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(UIScreenGame::ClockText(seconds), text) << seconds;
}

TEST_F(GameScreenTest, ClockShowsTimeLeftAndWarningLoopFollowsTheRunningClock) {
  // TimeDelay is the warning time in seconds. It is set before Build, like the other settings in
  // these tests.
  settings.TimeDelay = 10;
  Build();
  Play(kTimed);
  ASSERT_TRUE(Game().timeLeftText->Parent()->ActiveInHierarchy());

  // 10.5 less one frame of 0.1 leaves 10.4, still above the limit of 10. The further 0.5 s brings
  // the clock to about 9.9, which is under the limit yet still reads "0:10", because a started
  // second is shown as a whole one.
  C().SetTimeLeft(10.5f);
  Step(0.1f);
  EXPECT_FALSE(LoopPlaying("Clock_Warning")) << "10.4 s left is above the warning time";
  Run(0.5f);
  EXPECT_TRUE(LoopPlaying("Clock_Warning")) << "the running clock reached 10 s";
  EXPECT_EQ(TextOf(Game().timeLeftText), "0:10");

  screens->ShowPause(true);
  Step(0.1f);
  EXPECT_FALSE(LoopPlaying("Clock_Warning")) << "paused";
  // Nothing restarts the loop by hand: the next frame must find the clock running under the limit
  // again and start it.
  screens->ShowPause(false);
  Step(0.1f);
  EXPECT_TRUE(LoopPlaying("Clock_Warning"));

  C().IsAdShowing = true;
  Step(0.1f);
  EXPECT_FALSE(LoopPlaying("Clock_Warning")) << "an advertisement holds the game";
  C().IsAdShowing = false;

  C().SetTimeLeft(9.0f);
  // A frame of zero length refreshes the text without using up time. This first one still sees a
  // change, the jump to 9.0; the second finds the same value as the frame before, and that is what
  // stops the loop.
  Step(0);
  EXPECT_EQ(TextOf(Game().timeLeftText), "0:09");
  Step(0);
  EXPECT_FALSE(LoopPlaying("Clock_Warning")) << "a clock that did not move is stopped";

  // The remaining 0.05 s runs out inside the 0.2 s that follow, so the board must end and the text
  // must stop at zero.
  C().SetTimeLeft(0.05f);
  Run(0.2f);
  EXPECT_EQ(C().ActiveBoardState(), BoardState::TimesUp);
  EXPECT_EQ(TextOf(Game().timeLeftText), "0:00");
  EXPECT_FALSE(LoopPlaying("Clock_Warning"));
}

TEST_F(GameScreenTest, CompletingATimedBoardStopsTheWarningLoop) {
  settings.TimeDelay = 1000;  // found words add time: only the completion may stop it
  Build();
  Play(kTimed);
  C().SetTimeLeft(5);
  Run(0.2f);
  // Without this check the final one could pass simply because the loop had never started.
  ASSERT_TRUE(LoopPlaying("Clock_Warning"));
  FindAll();
  Run(0.2f);
  EXPECT_EQ(C().ActiveBoardState(), BoardState::Completed);
  EXPECT_FALSE(LoopPlaying("Clock_Warning"));
}

TEST_F(GameScreenTest, HintLoopPlaysOnlyInTimedModeWhileAHintShows) {
  Build();
  Play(kNormal);
  // Two hints are added because each half of the test spends one.
  C().AddHints(2);
  // In normal mode both triggers are set up, a low time left and a hint on show, so the silence
  // that follows can only come from the mode.
  C().SetTimeLeft(3);
  Game().OnClickHints();
  ASSERT_TRUE(C().UseHint());
  Run(0.5f);
  EXPECT_TRUE(player.loopsStarted.empty()) << "neither loop outside timed mode";

  Play(kTimed);
  Game().OnClickHints();
  ASSERT_TRUE(C().UseHint());
  Step(0.1f);
  EXPECT_TRUE(LoopPlaying("Hint_Loop"));
  // Finding the hinted word is what ends the hint, and the loop has to follow on the next frame.
  FindWord(C().GetHintWord());
  Step(0.1f);
  EXPECT_FALSE(LoopPlaying("Hint_Loop")) << "the hint was used up";
}

TEST_F(GameScreenTest, LeavingTheScreenStopsEveryLoop) {
  Build();
  Play(kTimed);
  C().AddHints(1);
  C().SetTimeLeft(5);
  // The hint is shown while the clock is already low, so both loops are playing when the screen is
  // left. The two assertions below confirm that before Back is pressed.
  Game().OnClickHints();
  Run(0.2f);
  ASSERT_TRUE(LoopPlaying("Clock_Warning"));
  ASSERT_TRUE(LoopPlaying("Hint_Loop"));
  Game().OnBackButtonClicked();
  Step(0.1f);
  EXPECT_FALSE(LoopPlaying("Clock_Warning"));
  EXPECT_FALSE(LoopPlaying("Hint_Loop"));
}

TEST_F(GameScreenTest, FoundWordPlaysSuccessAndTheVoiceOnlyWhenTheVoiceIsOn) {
  Build();
  Play(kNormal);
  const std::string voice = C().SelectedChar()->charName + "_Success";
  // Two different words are needed, one found with the voice off and one with it on, hence the
  // size check before they are indexed.
  const auto words = C().ActiveBoard()->usedWords;
  ASSERT_GE(words.size(), 2u);

  C().charSoundToggle = 0;
  FindWord(words[0]);
  EXPECT_EQ(OneShots("Success"), 1u);
  EXPECT_EQ(OneShots(voice), 0u);

  C().charSoundToggle = 1;
  FindWord(words[1]);
  // The counts run on from the first word: the effect goes from 1 to 2, while the voice is heard
  // for the first time.
  EXPECT_EQ(OneShots("Success"), 2u);
  EXPECT_EQ(OneShots(voice), 1u);
  // The voice at the voices' volume, the effect at the effects'.
  EXPECT_TRUE(player.IsVoiceChannel(sound->listSoundAudios.at(voice)));
  EXPECT_FALSE(player.IsVoiceChannel(sound->listSoundAudios.at("Success")));
}

TEST_F(GameScreenTest, MistakePlaysFailAndTheFailVoice) {
  Build();
  Play(kNormal);
  C().charSoundToggle = 1;
  // A selection that starts and ends on the same cell spells no listed word, so it counts as a
  // mistake.
  C().OnWordSelected(Position(0, 0), Position(0, 0));
  EXPECT_EQ(OneShots("Fail"), 1u);
  EXPECT_EQ(OneShots(C().SelectedChar()->charName + "_Fail"), 1u);
  EXPECT_EQ(Game().emoticonPopup->strLastTriggerAction, "Mistake");
}

TEST_F(GameScreenTest, ReactionsFollowTheBoard) {
  Build();
  Play(kNormal);
  EXPECT_EQ(OneShots("Cha_Enter"), 1u) << "the entrance on showing";
  EXPECT_EQ(Game().emoticonPopup->strLastTriggerAction, "Enter");
  FindAll();
  EXPECT_EQ(OneShots("Stage_Clear"), 1u);
  // Only the latest trigger is kept, so this shows where the chain of reactions ended, not each
  // step on the way.
  EXPECT_EQ(Game().emoticonPopup->strLastTriggerAction, "Exit") << "the clear reaction ends in the exit";
  EXPECT_FALSE(Game().showEmoticon);
}

class ResultPopupByMode : public GameScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(ResultPopupByMode, SequentialBoardsOpenTheirOwnResultPopup) {
  const bool sequential = GetParam() == kSequential;
  Build();
  Play(GetParam());
  FindAll();
  ASSERT_EQ(C().ActiveBoardState(), BoardState::Completed);
  // The two checks are opposites, so each mode must open its own popup and also leave the other
  // one closed.
  EXPECT_EQ(Game().sequentialYouWinPopup->IsDisplayed(), sequential);
  EXPECT_EQ(Game().youWinPopup->IsDisplayed(), !sequential);
}

INSTANTIATE_TEST_SUITE_P(Modes, ResultPopupByMode, ::testing::Values(kSequential, kNormal, kTimed));

TEST_F(GameScreenTest, FoundCountIsEmptyWhileGeneratingAndCountsFoundWords) {
  Build();
  Play(kNormal);
  // The total is read from the generated board rather than written as a number, so the test does
  // not depend on how many words the generator placed.
  const size_t total = C().ActiveBoard()->usedWords.size();
  EXPECT_EQ(TextOf(Game().wordsFoundText), "0/" + std::to_string(total));
  FindWord(C().ActiveBoard()->usedWords[0]);
  EXPECT_EQ(TextOf(Game().wordsFoundText), "1/" + std::to_string(total));
  // Starting a category replaces the board. Nothing waits before the next checks, so they see the
  // screen while generation is still under way.
  C().StartCategory(std::string("animals"));
  EXPECT_EQ(C().ActiveBoardState(), BoardState::Generating);
  EXPECT_EQ(TextOf(Game().wordsFoundText), "");
  EXPECT_TRUE(Game().loadingObject->ActiveSelf());
  fixture::WaitForBoard(C());
  EXPECT_FALSE(Game().loadingObject->ActiveSelf());
}

// One way out of a board: the mode played, whether the featured variant is on, and the id of the
// screen that Back should lead to.
struct BackCase {
  int mode;
  bool featured;
  const char* target;
};

class BackWithoutAd : public GameScreenTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackWithoutAd, LeavesAtOnce) {
  const BackCase k = GetParam();
  Build();
  C().featured = k.featured;
  Play(k.mode);
  Game().OnBackButtonClicked();
  EXPECT_EQ(screens->CurrentScreenId(), k.target);
  EXPECT_TRUE(C().HasUnfinishedBoard()) << "left to be continued";
  EXPECT_EQ(ads.interstitialShows, 0) << "the placement's network was not ready";
  EXPECT_EQ(ads.interstitialLoads, 1) << "and was asked to load one";
}

// The first and last rows share a mode and differ only in the featured flag, which shows that the
// flag, not the mode, decides the target there.
INSTANTIATE_TEST_SUITE_P(Targets, BackWithoutAd,
                         ::testing::Values(BackCase{kNormal, false, "modedetail"}, BackCase{kDaily, false, "modedaily"},
                                           BackCase{kNormal, true, "pickchar"}));

TEST_F(GameScreenTest, BackWaitsForAShownAdvertisement) {
  Build();
  Play(kNormal);
  // With an interstitial ready, Back only opens it. The game screen stays current and IsAdShowing
  // is set until the advertisement closes, and the closing is what completes the move.
  ads.interstitialReady = true;
  Game().OnBackButtonClicked();
  EXPECT_EQ(screens->CurrentScreenId(), "game");
  EXPECT_TRUE(C().IsAdShowing);
  ads.CloseInterstitial();
  EXPECT_EQ(screens->CurrentScreenId(), "modedetail");
  EXPECT_FALSE(C().IsAdShowing);
}

TEST_F(GameScreenTest, AvatarButtonOpensThePickerWithThisScreenAsItsBackTarget) {
  Build();
  Play(kNormal);
  Run(0.2f);  // the first slide ends
  ASSERT_TRUE(Tap("game/char"));
  EXPECT_EQ(screens->CurrentScreenId(), "pickchar");
  UIScreen* picker = screens->GetScreenInfo(ScreenId::PickChar);
  // The picker is told to return to the game screen, so the player comes back to the board that is
  // still active below.
  EXPECT_EQ(picker->instancebackid, ScreenId::Game);
  EXPECT_FALSE(picker->backgame);
  EXPECT_EQ(C().ActiveBoardState(), BoardState::BoardActive) << "the board stays";
}

TEST_F(GameScreenTest, HintsSpendOneAndOtherwiseOfferTheAdvertisement) {
  settings.AdRewardHints = 3;
  Build();
  Play(kNormal);
  while (C().GetHints() > 0) C().SpendHints(1);
  // Whatever the player started with has been drained, so exactly one hint is left: the first
  // click takes the count from 1 to 0.
  C().AddHints(1);
  Game().OnClickHints();
  EXPECT_TRUE(C().UseHint());
  EXPECT_EQ(C().GetHints(), 0);
  EXPECT_EQ(TextOf(Game().HintsText), "0");
  // No hints are left now, so this click would open the offer if a hint were not already showing.
  Game().OnClickHints();
  EXPECT_FALSE(Game().hintsPopup->IsDisplayed()) << "ignored while a hint shows";

  // Finding the hinted word ends the hint. With none showing and none left, the same button now
  // opens the offer instead of being ignored.
  FindWord(C().GetHintWord());
  Game().OnClickHints();
  ASSERT_TRUE(Game().hintsPopup->IsDisplayed());
  EXPECT_FALSE(C().UseHint());

  // No video ready: the notice opens and nothing is paid.
  Game().OnClickPopupHintsViewAd();
  EXPECT_TRUE(app->adsPopup->IsDisplayed());
  EXPECT_EQ(C().GetHints(), 0);
  screens->ShowAds(false);

  ads.rewardedReady = true;
  Game().OnClickPopupHintsViewAd();
  EXPECT_FALSE(Game().hintsPopup->IsDisplayed());
  EXPECT_EQ(C().GetHints(), 0) << "paid when the video completes";
  // The reward is AdRewardHints, so the count goes from 0 to 3 only at this point, and the
  // button's text follows.
  ads.CompleteRewarded();
  EXPECT_EQ(C().GetHints(), 3);
  EXPECT_EQ(TextOf(Game().HintsText), "3");
}

TEST_F(GameScreenTest, HintsAreIgnoredWhileTheBoardIsNotActive) {
  Build();
  Play(kNormal);
  C().AddHints(2);
  const int hints = C().GetHints();
  // The board is left generating on purpose. Hints are in stock, so a click that got through would
  // lower the count.
  C().StartCategory(std::string("animals"));
  Game().OnClickHints();
  EXPECT_EQ(C().GetHints(), hints);
  EXPECT_FALSE(Game().hintsPopup->IsDisplayed());
  fixture::WaitForBoard(C());
}

TEST_F(GameScreenTest, TimeUpContinuesAfterTheAdvertisementOrGivesUp) {
  Build();
  Play(kTimed);
  C().SetTimeLeft(0.05f);
  Run(0.2f);
  ASSERT_EQ(C().ActiveBoardState(), BoardState::TimesUp);
  EXPECT_TRUE(Game().timesUpPopup->IsDisplayed());
  EXPECT_EQ(OneShots("Stage_Fail"), 1u);

  // Without a video the request changes nothing on the board: it stays timed up, and the player
  // can try again after closing the notice.
  Game().OnClickTimesUp();
  EXPECT_TRUE(app->adsPopup->IsDisplayed()) << "no video: the notice";
  EXPECT_EQ(C().ActiveBoardState(), BoardState::TimesUp);
  screens->ShowAds(false);

  ads.rewardedReady = true;
  ASSERT_TRUE(Tap("timesUp/content/panel/continue"));
  ads.CompleteRewarded();
  EXPECT_EQ(C().ActiveBoardState(), BoardState::BoardActive);
  // No frame runs between the reward and this check, so the refilled time can be compared exactly.
  EXPECT_FLOAT_EQ(C().TimeLeft(), 30.0f);
  EXPECT_FALSE(Game().timesUpPopup->IsDisplayed()) << "the popup closes with the board running again";

  C().SetTimeLeft(0.05f);
  Run(0.2f);
  ASSERT_TRUE(Tap("timesUp/content/panel/giveUp"));
  // Giving up drops the board altogether, unlike Back, which leaves it unfinished to be continued.
  EXPECT_EQ(C().ActiveBoardState(), BoardState::None);
  EXPECT_EQ(screens->CurrentScreenId(), "modedetail");
  EXPECT_FALSE(Game().timesUpPopup->IsDisplayed());
}

TEST_F(GameScreenTest, GreetingHoldsTheTimedClockUntilItCloses) {
  // The greeting lasts 2 s. After 1.0 s it still holds the clock; after 1.0 + 1.2 = 2.2 s it has
  // closed, and the last second must then come off the time left.
  settings.talkSeconds = 2;
  Build();
  Play(kTimed, false);
  ASSERT_TRUE(Game().charTalk->Parent()->ActiveSelf());
  EXPECT_EQ(TextOf(Game().charTalk), "Hello!\nFind them all.");
  const float start = C().TimeLeft();
  Run(1.0f);
  EXPECT_FLOAT_EQ(C().TimeLeft(), start) << "the clock waits for the greeting";
  Run(1.2f);
  EXPECT_FALSE(Game().charTalk->Parent()->ActiveSelf()) << "closed by itself";
  Run(1.0f);
  EXPECT_LT(C().TimeLeft(), start);

  // A tap closes the next one at once.
  C().StartCategory(std::string("animals"));
  fixture::WaitForBoard(C());
  // A zero-length frame lets the screen react to the new board without using up any of the
  // greeting's time.
  Step(0);
  ASSERT_TRUE(Tap("game/talk"));
  // The tap must lift the hold on the clock as well as hide the text, or the timed board would
  // stay frozen.
  EXPECT_FALSE(C().GetWaitBoardActive());
  EXPECT_FALSE(Game().charTalk->Parent()->ActiveSelf());
}

TEST_F(GameScreenTest, FeaturedVariantShowsTheChooserAndVoiceButtons) {
  Build();
  C().featured = true;
  // Build ran before the flag was set, so the screen is initialised again to take on the featured
  // layout.
  Game().Initialize();
  Play(kNormal);
  EXPECT_FALSE(Game().categoryIconImage->ActiveSelf());
  EXPECT_TRUE(Game().difficultyDropDown->GetNode().ActiveSelf());
  C().charSoundToggle = 1;
  Game().UpdateCharSound();
  // The buttons offer the action, not the state: with the voice on, only the OFF button shows, and
  // tapping it swaps the pair.
  EXPECT_FALSE(Game().buttonSoundON->ActiveSelf());
  EXPECT_TRUE(Game().buttonSoundOFF->ActiveSelf());
  ASSERT_TRUE(Tap("game/soundOff"));
  EXPECT_EQ(C().charSoundToggle, 0);
  EXPECT_TRUE(Game().buttonSoundON->ActiveSelf());

  Game().difficultyDropDown->SetValue(1);
  EXPECT_EQ(C().SelectedDifficultyIndex(), 1);
  EXPECT_EQ(C().ActiveBoardState(), BoardState::Generating) << "the board restarts at the new difficulty";
  fixture::WaitForBoard(C());
  // The size belongs to the difficulty at index 1, so the restarted board really used the new
  // choice.
  EXPECT_EQ(C().ActiveBoard()->rowSize, 12);
}

TEST_F(GameScreenTest, PlainVariantHidesTheChooserAndVoiceButtons) {
  Build();
  Play(kNormal);
  EXPECT_TRUE(Game().categoryIconImage->ActiveSelf());
  EXPECT_FALSE(Game().difficultyDropDown->GetNode().ActiveSelf());
  EXPECT_FALSE(Game().buttonSoundON->ActiveSelf());
  EXPECT_FALSE(Game().buttonSoundOFF->ActiveSelf());
  EXPECT_EQ(TextOf(Game().categoryNameText), "animals");
}

TEST_F(GameScreenTest, EmoticonFrameOutsideTheAvatarsListIsLogged) {
  Build();
  Play(kNormal);
  EmoticonPopup& e = *Game().emoticonPopup;
  Log::Capture cap;
  // The list's size is the first index past its end, the smallest one that must be refused.
  e.ChangeSpriteAnimationEvent(static_cast<int>(e.emoticonCharInfo->charEmoticons.size()));
  EXPECT_TRUE(cap.Contains("ChangeSpriteAnimationEvent Index Error : " +
                           std::to_string(e.emoticonCharInfo->charEmoticons.size())));
}

TEST(GameScreenSettingsFile, FaultsKeepTheDefaults) {
  // An empty sound name is a valid value, kept as given and not counted as a fault.
  const auto ok = ParseGameScreenSettings(R"({"TimeDelay": 15, "AdRewardHints": 5, "HintsSoundFX": ""})", "g.json");
  EXPECT_TRUE(ok.ok());
  EXPECT_FLOAT_EQ(ok.settings.TimeDelay, 15);
  EXPECT_EQ(ok.settings.AdRewardHints, 5);
  EXPECT_EQ(ok.settings.HintsSoundFX, "");

  Log::Capture cap;
  // Four faults in one file: a negative delay, a fraction where a whole number belongs, a number
  // where text belongs, and an unknown field. Each is reported, and the three known fields keep
  // their defaults of 10, 3 and "Enter".
  const auto bad = ParseGameScreenSettings(R"({"TimeDelay": -1, "AdRewardHints": 2.5, "strTriggerEnter": 3, "x": 1})",
                                           "g.json");
  EXPECT_EQ(bad.faults.size(), 4u);
  EXPECT_FLOAT_EQ(bad.settings.TimeDelay, 10);
  EXPECT_EQ(bad.settings.AdRewardHints, 3);
  EXPECT_EQ(bad.settings.strTriggerEnter, "Enter");
  EXPECT_TRUE(cap.Contains("[GameScreenSettings] g.json: x: unknown field"));
}

TEST(GameScreenSettingsFile, ShippedFileIsClean) {
  // Reads the real content file from the source tree, so a misspelt field or bad value in it fails
  // here.
  const auto load = LoadGameScreenSettings(std::string(WORDSEARCH_SOURCE_DIR) + "/content/gamescreen.json");
  EXPECT_TRUE(load.ok());
}

}  // namespace
}  // namespace game_test
