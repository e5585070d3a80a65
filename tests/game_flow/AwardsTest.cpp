// Every award of the shipped table can be earned in this build: each award type has a way
// a player earns it, that way raises the award's count, and the count can reach the
// award's mark (no award asks for more avatars, categories, modes or days than there are).
#include <algorithm>
#include <climits>
#include <functional>
#include <map>

#include "GameFixture.h"
#include "board/Board.h"
#include "platform/testing/TestGameServices.h"
#include "platform/testing/TestStoreRating.h"
#include "screens/UIScreenController.h"

namespace {
using AType = catalog::AchievementInfo::AchievementType;
using BoardState = WordSearchController::BoardState;
// Stands for counts the content sets no cap on; as the largest int it lets the later "at most"
// check pass for whatever mark an award has.
constexpr int kNoLimit = INT_MAX;

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}
}  // namespace

class Awards : public GameFixture {
 protected:
  // Both fakes are put into services ahead of Start, so the game comes up with them in place; the
  // 30 frames after Initialise give the sign-in answer time to arrive.
  void StartSignedIn() {
    services.gameServices = &gameServices;
    services.storeRating = &rating;
    // Runs once per award, while the reset between awards leaves ads alone, so they are set up
    // only the first time.
    if (!ads) WithAds();
    Start();
    gameServices.Initialise();
    Settle(30);
  }
  // Frames with the game services' answers delivered.
  void Settle(int frames) {
    // Update follows the frame, so an answer delivered in one round is first seen by the game in
    // the next.
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      gameServices.Update();
    }
  }
  // Looked up anew at each call: a reference kept from before game.reset() would dangle.
  WordSearchController& C() { return game->Controller(); }

  void FinishFirstBoard() {
    PlayFirstBoard();
    SolveBoard();
    Settle(90);
  }
  // Drags across the first word of the list, as the how-to shows.
  void DragFirstWord() {
    // Needs a board in play, since the pointer is dereferenced unchecked; call PlayFirstBoard
    // first.
    const Board& board = *C().ActiveBoard();
    // Matched by word, so nothing rests on placements and used words sharing an order.
    for (const auto& p : board.wordPlacements)
      if (p->word == board.usedWords.front()) {
        const Position end = p->EndPosition();
        ASSERT_TRUE(Drag(p->startingPosition.row, p->startingPosition.col, end.row, end.col));
      }
  }
  // Keeps the order of names: with a, b, c and only a unlocked it gives b. When all are unlocked
  // the result is empty.
  std::string FirstLocked(const std::vector<std::string>& names, const std::vector<std::string>& unlocked) {
    for (const auto& n : names)
      if (!Contains(unlocked, n)) return n;
    return {};
  }

  // One entry per award type: earn acts, most bounds the award's mark, and how names the action in
  // the failure message.
  struct Way {
    const char* how;
    std::function<void()> earn;                          // from a fresh game on the title
    std::function<int(const catalog::Catalog&)> most;    // the highest count this content allows
  };

  TestGameServices gameServices;
  TestStoreRating rating;
};

TEST_F(Awards, EveryAwardOfTheTableHasAWayToEarnIt) {
  const catalog::Catalog content = Content();
  // Takes a pointer to member, so the same lambda reads the names of avatars and of categories.
  auto names = [](const auto& infos, auto field) {
    std::vector<std::string> out;
    for (const auto& i : infos) out.push_back(i.*field);
    return out;
  };
  const std::vector<std::string> chars = names(content.charInfos, &catalog::CharInfo::charName);
  const std::vector<std::string> categories = names(content.categoryInfos, &catalog::CategoryInfo::categoryName);
  // Counts what is still locked at the start, as only that can be bought: five names with two of
  // them free give 3.
  auto unlockable = [](const std::vector<std::string>& all, const std::vector<std::string>& free) {
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const std::string& n) { return !Contains(free, n); }));
  };

  auto buyAvatar = [&] {
    ToPicker();
    // Ample coins, so that the tap buys the avatar and doesn't end at the question for more coins.
    C().AddCoins(100000);
    const std::string locked = FirstLocked(chars, content.unlockChar);
    ASSERT_TRUE(Tap("pickchar/list/content/" + locked)) << locked;
    Settle(30);
  };
  // The lambdas hold the locals above by reference and run only in the loop below. An ASSERT
  // failing inside one leaves that lambda alone; the loop still goes on to compare the counts.
  const std::map<AType, Way> ways{
      {AType::AppRunCount, {"start the game again", [&] { Start(); gameServices.Initialise(); Settle(30); },
                            [](const auto&) { return kNoLimit; }}},
      {AType::FindingWord, {"find the words of a board", [&] { FinishFirstBoard(); }, [](const auto&) { return kNoLimit; }}},
      {AType::DailyCheck,
       {"claim the daily gift",
        [&] {
          UIScreenController::Instance().Show(ScreenId::ModeDaily, {.animate = false});
          Settle(120);
          ASSERT_TRUE(Tap("modedaily/rewards/claim"));
          Settle(30);
        },
        [](const catalog::Catalog& c) { return static_cast<int>(c.dailyRewards.rewards.size()); }}},
      {AType::UnlockingChar,
       {"buy an avatar", buyAvatar, [&](const catalog::Catalog& c) { return unlockable(chars, c.unlockChar); }}},
      {AType::UnlockingCategory,
       {"buy a category (its unlock button)",
        [&] {
          C().AddCoins(100000);
          C().AddBuyCategory(FirstLocked(categories, content.unlockCategory), true);
          Settle(10);
        },
        [&](const catalog::Catalog& c) { return unlockable(categories, c.unlockCategory); }}},
      {AType::ReachingCoin, {"finish a board", [&] { FinishFirstBoard(); }, [](const auto&) { return kNoLimit; }}},
      {AType::ReachingHint, {"buy an avatar, which brings hints", buyAvatar, [](const auto&) { return kNoLimit; }}},
      {AType::WatchingVideo,
       {"watch the title's free-coins video",
        [&] {
          Settle(60);
          ASSERT_TRUE(Tap("title/bottom/freeCoinsCard/freeCoins"));
          WatchAdvertisement();
          Settle(10);
        },
        [](const auto&) { return kNoLimit; }}},
      {AType::ClearAllModes,
       {"finish a board of a mode", [&] { FinishFirstBoard(); },
        [](const catalog::Catalog& c) { return static_cast<int>(c.modeInfos.size()); }}},
      {AType::TutorialComplete,
       {"drag across a word on the first board, as its how-to shows",
        [&] {
          PlayFirstBoard();
          DragFirstWord();
          Settle(10);
        },
        [](const auto&) { return 1; }}},
      {AType::Purchase,
       {"rate the game from the settings",
        [&] {
          UIScreenController::Instance().Show(ScreenId::Setting, {.animate = false});
          Settle(60);
          ASSERT_TRUE(Tap("setting/rateUs"));
          // The tap only asks; the fake store has to give the player's answer before the count is
          // read.
          ASSERT_TRUE(rating.Answer(RatingAnswer::Rate));
          Settle(10);
        },
        [](const auto&) { return kNoLimit; }}},
      {AType::X2Reward,
       {"finish the day's daily puzzle",
        [&] {
          ToPicker();
          C().StartDailyPuzzle(C().Today());
          UIScreenController::Instance().Show(ScreenId::Game, {.animate = false});
          WaitForBoard();
          // A video may come before the board; it is played out only if one is on stage, so that
          // solving starts on a free board.
          if (ads->stage.Current()) WatchAdvertisement();
          SolveBoard();
          Settle(90);
          EXPECT_NE(game->FindVisible("youWin/content/panel/reward/doubled"), nullptr) << "the result says x2";
        },
        [](const auto&) { return kNoLimit; }}},
      {AType::X3Reward,
       {"triple a board's reward with a video",
        [&] {
          FinishFirstBoard();
          // Checked before the video, while the result still shows the plain reward.
          EXPECT_EQ(game->FindVisible("youWin/content/panel/reward/doubled"), nullptr) << "an ordinary board pays once";
          ASSERT_TRUE(Tap("youWin/content/panel/x3"));
          WatchAdvertisement();
          Settle(10);
        },
        [](const auto&) { return kNoLimit; }}},
      {AType::NewcomerComplete, {"collect the welcome gift", [&] { ToPicker(); }, [](const auto&) { return 1; }}},
  };

  // With an empty table the loop would check nothing and the test would pass.
  ASSERT_FALSE(content.achievementInfos.empty());
  for (const auto& award : content.achievementInfos) {
    SCOPED_TRACE(award.achievementID);
    const auto way = ways.find(award.achievementType);
    if (way == ways.end()) {
      ADD_FAILURE() << "no way to earn " << award.achievementName << " (" << catalog::Name(award.achievementType) << ")";
      // Goes on to the next award, so one run names every type that lacks a way.
      continue;
    }
    // With four modes, an award for four passes and one for five fails.
    EXPECT_LE(award.achievementCount, way->second.most(content))
        << award.achievementName << " asks for more than this content holds";

    StartSignedIn();
    // Read after the start, so what starting itself counts is not credited to the way.
    const int before = C().CounterFor(award.achievementType);
    way->second.earn();
    Settle(10);
    const int after = C().CounterFor(award.achievementType);
    EXPECT_GT(after, before) << "\"" << way->second.how << "\" does not count towards " << award.achievementName;
    // One earning may fall short of the mark: a count of 3 towards 50 proves only that it rises,
    // while a mark of 1 must also be reported as complete.
    if (after >= award.achievementCount) {
      EXPECT_TRUE(Contains(C().CompleteAchievements(), award.achievementID))
          << award.achievementName << " reached but not reported";
    }
    // The game goes first, so it is gone before its storage is emptied. Without new files and
    // preferences the next Start would carry on from this award's coins and counts.
    game.reset();
    files = MemoryFileSystem{};
    prefs = MemoryPreferenceStore{};
  }
}
