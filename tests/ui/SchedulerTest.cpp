/*
 * Checks the scheduler by driving its clock by hand: the tests queue callbacks, pass chosen
 * seconds to Update, and compare what ran with what was due. Timed waits and per-frame steps run
 * inside Update, while end-of-frame callbacks stay queued until RunEndOfFrame. Cancelling works by
 * id, by owner pointer or through a Scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/Scheduler.h"

namespace ui {
namespace {

TEST(Scheduler, TimedWaitsFireOnTheFrameTheirTimeIsReached) {
  Scheduler s;
  std::vector<std::string> fired;
  s.Wait(0.45f, [&] { fired.push_back("0.45"); });
  s.Wait(0, [&] { fired.push_back("0"); });
  s.Wait(0.1f, [&] { fired.push_back("0.1"); });
  s.Update(0.1f);
  EXPECT_EQ(fired, (std::vector<std::string>{"0", "0.1"}));
  // With the first update this makes 0.4 s, still short of 0.45, so the count stays at two.
  for (int i = 0; i < 3; ++i) s.Update(0.1f);  // 0.4 s in total
  EXPECT_EQ(fired.size(), 2u);
  s.Update(0.05f);  // made of float frames, 0.45 s still counts as reached
  EXPECT_EQ(fired.back(), "0.45");
  EXPECT_EQ(s.PendingCount(), 0u);
}

TEST(Scheduler, WaitsMadeInsideACallbackStartWithTheNextUpdate) {
  Scheduler s;
  int inner = 0;
  // The inner wait has zero delay, yet the long Update(1) that creates it must not run it too;
  // otherwise a callback that re-arms itself could loop within one update.
  s.Wait(0, [&] { s.Wait(0, [&] { ++inner; }); });
  s.Update(1);
  EXPECT_EQ(inner, 0);
  s.Update(0);
  EXPECT_EQ(inner, 1);
}

TEST(Scheduler, CancelByIdAndByOwnerIncludingFromInsideACallback) {
  Scheduler s;
  int a = 0, b = 0, c = 0;
  int owner = 0;
  const WaitId ida = s.Wait(0.1f, [&] { ++a; });
  s.Wait(0.1f, [&] { ++b; }, &owner);
  s.EveryFrame([&](float) { return ++c < 100; }, &owner);
  EXPECT_TRUE(s.Cancel(ida));
  EXPECT_FALSE(s.Cancel(ida));
  // The wait behind ida carries no owner and is already gone, so the two removed are the b wait
  // and the step.
  EXPECT_EQ(s.CancelOwner(&owner), 2u);
  s.Update(1);
  EXPECT_EQ(a + b + c, 0);

  // The first callback cancels the second, which is due in the same update.
  WaitId second = 0;
  // The lambda captures second by reference, so it reads the id assigned on the next line, not the
  // 0 held now.
  s.Wait(0, [&] { s.Cancel(second); });
  second = s.Wait(0, [&] { ++b; });
  s.Update(0);
  EXPECT_EQ(b, 0);
}

TEST(Scheduler, StepsRunEveryUpdateUntilTheyReturnFalse) {
  Scheduler s;
  std::vector<float> dts;
  const WaitId id = s.EveryFrame([&](float dt) {
    dts.push_back(dt);
    return dts.size() < 3;
  });
  // The updates pass 0.25, 0.5, 0.75, 1.0 and 1.25; the third call returns false, so the last two
  // never reach the step.
  for (int i = 0; i < 5; ++i) s.Update(0.25f * static_cast<float>(i + 1));
  EXPECT_EQ(dts, (std::vector<float>{0.25f, 0.5f, 0.75f}));
  EXPECT_FALSE(s.IsPending(id));
}

TEST(Scheduler, EndOfFrameWaitsRunOnlyWhenTheFrameEnds) {
  Scheduler s;
  std::vector<std::string> order;
  s.EndOfFrame([&] {
    order.push_back("end");
    s.EndOfFrame([&] { order.push_back("next end"); });  // belongs to the next frame
  });
  s.Wait(0, [&] { order.push_back("wait"); });
  s.Update(0);
  EXPECT_EQ(order, (std::vector<std::string>{"wait"}));
  EXPECT_EQ(s.RunEndOfFrame(), 1u);
  EXPECT_EQ(order.back(), "end");
  EXPECT_EQ(s.RunEndOfFrame(), 1u);
  EXPECT_EQ(order.back(), "next end");
}

TEST(Scheduler, ScopeCancelsItsWaitsWhenItGoesAndSurvivesTheScheduler) {
  int fired = 0;
  {
    Scheduler s;
    {
      // A screen's waits die with the screen.
      Scheduler::Scope screen(s);
      screen.Wait(0.5f, [&] { ++fired; });
      screen.EveryFrame([&](float) { ++fired; return true; });
      screen.EndOfFrame([&] { ++fired; });
      EXPECT_EQ(s.PendingCount(), 3u);
    }
    EXPECT_EQ(s.PendingCount(), 0u);
    s.Update(1);
    s.RunEndOfFrame();
    EXPECT_EQ(fired, 0);
  }
  // A scope that outlives its scheduler schedules nothing and cancels nothing.
  auto s = std::make_unique<Scheduler>();
  Scheduler::Scope late(*s);
  s.reset();
  // An id of 0 means nothing was scheduled.
  EXPECT_EQ(late.Wait(1, [] {}), 0u);
}

}  // namespace
}  // namespace ui
