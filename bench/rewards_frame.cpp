// Cost of one frame of the reward countdowns: the daily strip (clock advance and one
// duration) and the timed button (clock, timer, stored instant and the texts).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Log.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/MemoryPreferenceStore.h"
#include "rewards/DailyRewardStrip.h"
#include "rewards/TimedRewardButton.h"

namespace {

const std::vector<RewardEntry> kWeek{{"Coins", 10, ""}, {"Coins", 20, ""}, {"Char", 1, ""}, {"Coins", 40, ""},
                                     {"Coins", 50, ""}, {"DailyChar", 1, ""}, {"Coins", 70, ""}};

void BM_DailyStripFrame(benchmark::State& state) {
  Log::SetEnabled(false);
  ManualClock clock;
  MemoryPreferenceStore prefs;
  DailyRewards daily(clock, prefs, kWeek);
  std::vector<DailyRewardTile> tiles;
  for (int d = 1; d <= 7; ++d) tiles.emplace_back(d);
  DailyRewardStrip strip(daily, tiles, {});
  strip.Start();
  daily.Start();
  strip.OnClickClaimPrize();  // counting down to the next day from here
  for (auto _ : state) {
    strip.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(strip.textTimeDue.data());
  }
}
BENCHMARK(BM_DailyStripFrame);

void BM_TimedButtonFrame(benchmark::State& state) {
  Log::SetEnabled(false);
  ManualClock clock;
  MemoryPreferenceStore prefs;
  // Long enough that the countdown never ends during the run.
  TimedRewards timed(clock, prefs, {{"Coins", 30, ""}}, 1e7f);
  TimedRewardButton button(timed, prefs, {}, {});
  button.Start();
  timed.Start();
  button.OnClickTimedRewards();
  for (auto _ : state) {
    button.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(button.textInfos.data());
  }
}
BENCHMARK(BM_TimedButtonFrame);

}  // namespace

BENCHMARK_MAIN();
