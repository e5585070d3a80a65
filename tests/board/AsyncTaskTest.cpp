/*
 * Checks how background work is started, finished and handed back. Start passes an input to a
 * worker thread, WaitAll blocks until the work is done, and PollAll runs the callbacks on the
 * thread that calls it. The tests therefore go through start, wait and poll in that order, and
 * look at the results between the steps to pin down when delivery happens. The last test follows
 * the same path through BoardCreator::CreateBoard.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "board/AsyncTask.h"
#include "board/BoardCreator.h"
#include "platform/Log.h"

namespace {
// Every test leaves no worker behind, whatever it asserted.
class AsyncTaskTest : public ::testing::Test {
 protected:
  // The task list is static and shared by all tests, so a leftover task would be delivered by the
  // next test's poll and counted in its LiveCount.
  void TearDown() override { AsyncTask::Shutdown(); }
};
}  // namespace

TEST_F(AsyncTaskTest, ImmediateWorkIsDeliveredAtAPollNeverDuringStart) {
  int calls = 0, got = 0;
  AsyncTask::Start<int, int>(20, [](int x) { return x + 1; }, [&](int r) { ++calls, got = r; });
  EXPECT_EQ(calls, 0);
  AsyncTask::WaitAll();
  EXPECT_EQ(calls, 0);  // finished, but only a poll delivers
  AsyncTask::PollAll();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got, 21);
  // A second poll shows that a delivered task is gone and its callback is not run again.
  AsyncTask::PollAll();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(AsyncTask::LiveCount(), 0u);
}

TEST_F(AsyncTaskTest, UnfinishedWorkIsNotDelivered) {
  // Atomic because the worker reads it while the test thread writes it.
  std::atomic<bool> release{false};
  int calls = 0;
  AsyncTask::Start<int, int>(
      0,
      [&](int) {
        while (!release) std::this_thread::yield();
        return 1;
      },
      [&](int) { ++calls; });
  // The worker is held until release is set further down, so a poll that waited for it would hang
  // here.
  for (int i = 0; i < 100; ++i) AsyncTask::PollAll();
  EXPECT_EQ(calls, 0);
  release = true;
  AsyncTask::WaitAll();
  AsyncTask::PollAll();
  EXPECT_EQ(calls, 1);
}

TEST_F(AsyncTaskTest, TwoTasksRunOnTwoThreadsEachToItsOwnCallback) {
  std::thread::id main = std::this_thread::get_id(), first, second;
  std::atomic<int> running{0};
  // Each waits until both run at once, which holds only on two threads.
  auto work = [&](std::thread::id* where) {
    // The pointer is captured by value because the parameter is gone once the factory lambda
    // returns; the shared counter is captured by reference.
    return [&, where](int x) {
      *where = std::this_thread::get_id();
      // If both tasks ran one after the other, the first would spin here forever, so a missing
      // second thread shows as a hang and not as a failed check.
      ++running;
      while (running < 2) std::this_thread::yield();
      return x * 10;
    };
  };
  std::vector<int> a, b;
  AsyncTask::Start<int, int>(1, work(&first), [&](int r) { a.push_back(r); });
  AsyncTask::Start<int, int>(2, work(&second), [&](int r) { b.push_back(r); });
  AsyncTask::WaitAll();
  AsyncTask::PollAll();
  // Comparing whole vectors checks the value and the number of calls together: input 1 gives
  // exactly one 10.
  EXPECT_EQ(a, std::vector<int>{10});
  EXPECT_EQ(b, std::vector<int>{20});
  EXPECT_NE(first, second);
  EXPECT_NE(first, main);
  EXPECT_NE(second, main);
}

TEST_F(AsyncTaskTest, NothingIsDeliveredAsNothing) {
  // Both results start with the opposite of what is expected, so a callback that never ran cannot
  // pass for an empty delivery.
  bool called = false, hadValue = true;
  AsyncTask::Start(std::any{}, [](std::any) { return std::any{}; }, [&](std::any out) {
    called = true;
    hadValue = out.has_value();
  });
  std::optional<int> typed = 5;
  AsyncTask::Start<int, std::optional<int>>(0, [](int) { return std::optional<int>{}; },
                                            [&](std::optional<int> r) { typed = r; });
  AsyncTask::WaitAll();
  AsyncTask::PollAll();
  EXPECT_TRUE(called);
  EXPECT_FALSE(hadValue);
  EXPECT_FALSE(typed.has_value());
}

TEST_F(AsyncTaskTest, WorkThatThrowsIsDeliveredAsNoResult) {
  // Opened before Start so that it covers the work as well as the delivery. An exception that
  // escaped a thread's function would end the whole program, so it has to be caught and turned
  // into an empty result.
  Log::Capture cap;
  std::optional<int> result = 5;
  int calls = 0;
  AsyncTask::Start<int, std::optional<int>>(
      0, [](int) -> std::optional<int> { throw std::runtime_error("boom"); },
      [&](std::optional<int> r) { ++calls, result = r; });
  AsyncTask::WaitAll();
  AsyncTask::PollAll();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(result.has_value());
  EXPECT_TRUE(cap.Contains("[AsyncTask] The task failed: boom"));
}

TEST_F(AsyncTaskTest, TaskStartedFromACallbackWaitsForALaterPoll) {
  int inner = 0;
  AsyncTask::Start<int, int>(0, [](int x) { return x; }, [&](int) {
    AsyncTask::Start<int, int>(0, [](int x) { return x; }, [&](int) { ++inner; });
  });
  AsyncTask::WaitAll();
  AsyncTask::PollAll();
  EXPECT_EQ(inner, 0);
  // The outer task is gone and the inner one is still listed, even if its work has already
  // finished.
  EXPECT_EQ(AsyncTask::LiveCount(), 1u);
  AsyncTask::WaitAll();
  AsyncTask::PollAll();
  EXPECT_EQ(inner, 1);
}

TEST_F(AsyncTaskTest, ShutdownDropsUndeliveredTasksWithoutCallingBack) {
  int calls = 0;
  AsyncTask::Start<int, int>(0, [](int x) { return x; }, [&](int) { ++calls; });
  // There is no wait beforehand, so the task may be running or finished at this point; in both
  // cases its callback is dropped.
  AsyncTask::Shutdown();
  AsyncTask::PollAll();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(AsyncTask::LiveCount(), 0u);
}

TEST_F(AsyncTaskTest, CreateBoardDeliversOnThePollingThreadAndLeavesTheCallersConfigAlone) {
  BoardConfig config;
  config.rowSize = config.columnSize = 8;
  config.words = {u"fig", u"banana", u"pear"};
  config.seed = 9;
  config.algoTimeoutInMilliseconds = 50;

  std::vector<std::optional<Board>> got;
  std::thread::id deliveredOn;
  BoardCreator::CreateBoard(config, [&](std::optional<Board> b) {
    deliveredOn = std::this_thread::get_id();
    got.push_back(std::move(b));
  });
  EXPECT_TRUE(got.empty());
  AsyncTask::WaitAll();
  AsyncTask::PollAll();
  ASSERT_EQ(got.size(), 1u);
  ASSERT_TRUE(got[0]);
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  EXPECT_EQ(got[0]->usedWords.size(), 3u);
  // Generating sorts the words longest first, which would give banana, pear, fig; the unchanged
  // order shows that the work was done on a copy.
  EXPECT_EQ(config.words, (std::vector<std::u16string>{u"fig", u"banana", u"pear"}));

  BoardConfig failing = config;
  // A zero budget allows no attempt, so there is no board, yet the callback still runs once with
  // an empty optional.
  failing.algoTimeoutInMilliseconds = 0;
  BoardCreator::CreateBoard(failing, [&](std::optional<Board> b) { got.push_back(std::move(b)); });
  AsyncTask::WaitAll();
  AsyncTask::PollAll();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_FALSE(got[1]);
}
