// The reward components wired to a real controller on the shipped catalog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CatalogLoader.h"
#include "core/WordSearchController.h"
#include "platform/Log.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/MemoryPreferenceStore.h"
#include "platform/testing/TestLocalNotifications.h"
#include "rewards/ControllerRewardHooks.h"
#include "rewards/DailyRewardStrip.h"
#include "rewards/TimedRewardButton.h"

namespace {

using PCT = WordSearchController::PlayCountType;

// The controller is handed the addresses of the clock, store and notifications. It is declared
// after them so that it is destroyed first, while they still exist.
class ControllerHooksTest : public ::testing::Test {
 protected:
  // A failed assertion here makes the framework skip the test body, so no test runs with a null
  // controller.
  void SetUp() override {
    CatalogLoadResult loaded = LoadCatalog(WORDSEARCH_SOURCE_DIR "/content");
    ASSERT_TRUE(loaded.ok());
    content = loaded.catalog;
    Services services;
    services.prefs = &prefs;
    services.clock = &clock;
    services.localNotifications = &notifications;
    controller = std::make_unique<WordSearchController>(content, services);
  }

  ManualClock clock;
  MemoryPreferenceStore prefs;
  TestLocalNotifications notifications;
  catalog::Catalog content;
  std::unique_ptr<WordSearchController> controller;
};

TEST_F(ControllerHooksTest, DailyStripPaysThroughTheController) {
  const auto& days = content.dailyRewards.rewards;
  // The amounts come from the shipped catalog, but the test relies on its shape: coins on day 1
  // and an avatar on day 3. A catalog edit that breaks this stops the test here.
  ASSERT_GE(days.size(), 3u);
  ASSERT_EQ(days[0].unit, "Coins");
  ASSERT_EQ(days[2].unit, "Char");

  DailyRewards daily(clock, prefs, content.dailyRewards);
  std::vector<DailyRewardTile> tiles;
  for (int d = 1; d <= daily.DayCount(); ++d) tiles.emplace_back(d);
  RewardHooks hooks = ControllerRewardHooks(*controller);
  std::vector<std::string> avatarPopups;
  // Replaces one hook and leaves the others wired to the controller. This has to happen before the
  // strip is given the hooks.
  hooks.showNewAvatarPopup = [&](const catalog::CharInfo& c) { avatarPopups.push_back(c.charName); };
  DailyRewardStrip strip(daily, tiles, hooks);
  strip.Start();
  daily.Start();

  const int32_t before = controller->GetCoins();
  strip.OnClickClaimPrize();
  EXPECT_EQ(controller->GetCoins(), before + days[0].amount);
  EXPECT_EQ(controller->GetPlayCount(PCT::DailyCheck, "MaxDaily"), 1);

  // Taken after the first claim, so the later check shows that days 2 and 3 together add exactly
  // one avatar.
  const size_t bought = controller->BuyChars().size();
  // OnClickTimeClaim moves the reward time on by a day and then claims, so the manual clock can
  // stand still.
  strip.OnClickTimeClaim();  // day 2
  strip.OnClickTimeClaim();  // day 3: a locked avatar
  EXPECT_EQ(controller->GetPlayCount(PCT::DailyCheck, "MaxDaily"), 3);
  ASSERT_EQ(avatarPopups.size(), 1u);
  EXPECT_EQ(controller->BuyChars().size(), bought + 1);
  EXPECT_TRUE(controller->IsCharUnlocked(avatarPopups[0]));
}

TEST_F(ControllerHooksTest, TimedGiftPaysCountsAndSchedulesTheReminder) {
  ASSERT_EQ(content.timedRewards.rewards.size(), 1u);
  const RewardEntry gift = content.timedRewards.rewards[0];
  TimedRewards timed(clock, prefs, content.timedRewards);
  RewardHooks hooks = ControllerRewardHooks(*controller);
  std::vector<std::tuple<int, int, int, int>> transfers;
  // The four numbers are 0, the amount, and the coins before and after. A gift of 50 on 200 coins
  // would be recorded as (0, 50, 200, 250).
  hooks.coinTransfer = [&](int a, int b, int c, int d) { transfers.emplace_back(a, b, c, d); };
  TimedRewardButton button(timed, prefs, hooks, {});
  button.Start();
  timed.Start();
  ASSERT_TRUE(button.buttonInteractable);

  const int32_t before = controller->GetCoins();
  button.OnClickTimedRewards();
  EXPECT_EQ(controller->GetCoins(), before + gift.amount);
  EXPECT_EQ(transfers, (std::vector<std::tuple<int, int, int, int>>{{0, gift.amount, before, before + gift.amount}}));
  // The store starts empty, so after one claim the stored count equals a single gift.
  EXPECT_EQ(prefs.GetInt("PWordSearchRewardCount"), gift.amount);
  ASSERT_EQ(notifications.scheduled.size(), 1u);
  // The reminder is due after the full waiting time, and its id is kept in the store.
  EXPECT_DOUBLE_EQ(notifications.scheduled[0].delaySeconds, content.timedRewards.maxTime);
  EXPECT_EQ(prefs.GetString("QDZFreeCoin"), notifications.scheduled[0].id);
}

}  // namespace
