/*
 * Runs the notification center and the push tags against a clock moved by hand, files in memory
 * and a launcher that only records commands, so no test waits or starts a program. Schedule stores
 * a notification and returns its id; after the clock has moved, Update presents what is due,
 * through a presenter, through notify-send or just in the log. Nothing is shown between updates,
 * so the tests call Update after each step. A restart is played by building a second object on the
 * same files.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/local/LocalNotificationCenter.h"
#include "platform/local/LocalPushNotifications.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/MemoryFileSystem.h"
#include "platform/testing/RecordingProcessLauncher.h"

namespace {

// Built anew for each test. The centers are locals of the tests, so they are gone before the
// files, clock and launcher they work with.
struct NotificationsFixture : ::testing::Test {
  MemoryFileSystem files;
  ManualClock clock;
  RecordingProcessLauncher launcher;
};

using LocalNotificationCenterTest = NotificationsFixture;

TEST_F(LocalNotificationCenterTest, ShowsEachNotificationOnceWhenItFallsDue) {
  // Lists the commands the launcher reports as present; with an empty list the center falls back
  // to the log.
  launcher.installed = {"notify-send"};
  LocalNotificationCenter center(files, clock, launcher);
  const std::string first = center.Schedule(3600, "Word Search", "Word Search", "FreeCoin Open", "ic_notify");
  // Scheduled second but due first, at 60 seconds against 3600, so the order shown follows the due
  // time.
  const std::string second = center.Schedule(60, "-rf title", "", "body", "");
  EXPECT_NE(first, second);

  center.Update();
  EXPECT_TRUE(launcher.launched.empty());
  // 59.9 is just short of the 60 seconds; the 0.1 added below reaches it exactly, and that already
  // counts as due.
  clock.Advance(59.9);
  center.Update();
  EXPECT_TRUE(launcher.launched.empty());
  clock.Advance(0.1);
  Log::Capture cap;
  center.Update();
  ASSERT_EQ(launcher.launched.size(), 1u);
  // argv as given, after "--", so a title that looks like an option stays a title.
  EXPECT_EQ(launcher.launched[0].argv,
            (std::vector<std::string>{"notify-send", "--app-name=Word Search", "--", "-rf title", "body"}));
  EXPECT_TRUE(cap.Contains("[LocalNotificationCenter] Notification " + second + ": -rf title - body"));

  // The clock now stands at 3660, past the 3600 of the first one. The second Update must not show
  // it again.
  clock.Advance(3600);
  center.Update();
  center.Update();
  ASSERT_EQ(launcher.launched.size(), 2u);
  // The subtitle equals the title here and is left out, so the text is the body alone. The icon
  // option appears only for a notification that has an icon.
  EXPECT_EQ(launcher.launched[1].argv,
            (std::vector<std::string>{"notify-send", "--app-name=Word Search", "--icon=ic_notify", "--",
                                      "Word Search", "FreeCoin Open"}));
  EXPECT_TRUE(center.Pending().empty());
  EXPECT_EQ(center.Delivered().size(), 2u);
}

TEST_F(LocalNotificationCenterTest, WithoutNotifySendTheNotificationIsOnlyLogged) {
  LocalNotificationCenter center(files, clock, launcher);
  const std::string id = center.Schedule(1, "Title", "Sub", "Body", "");
  clock.Advance(1);
  Log::Capture cap;
  center.Update();
  EXPECT_TRUE(launcher.launched.empty());
  // A subtitle that differs from the title goes on a line of its own before the body.
  EXPECT_TRUE(cap.Contains("[LocalNotificationCenter] Notification " + id + ": Title - Sub\nBody"));
}

TEST_F(LocalNotificationCenterTest, APresenterShowsDueNotificationsInPlaceOfTheCommand) {
  launcher.installed = {"notify-send"};
  LocalNotificationCenter::Options options;
  // Declared before the center, so it outlives the presenter that refers to it.
  std::vector<std::pair<std::string, std::string>> shown;
  options.present = [&](const std::string& title, const std::string& text) { shown.emplace_back(title, text); };
  LocalNotificationCenter center(files, clock, launcher, options);
  center.Schedule(5, "Title", "Sub", "Body", "");
  center.Update();
  EXPECT_TRUE(shown.empty());
  clock.Advance(5);
  center.Update();
  center.Update();
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"Title", "Sub\nBody"}}));
  // The command is installed, yet it must stay unused once a presenter is given.
  EXPECT_TRUE(launcher.launched.empty());
}

TEST_F(LocalNotificationCenterTest, CancelledNotificationNeverShows) {
  launcher.installed = {"notify-send"};
  LocalNotificationCenter center(files, clock, launcher);
  const std::string id = center.Schedule(10, "T", "", "B", "");
  center.Cancel(id);
  center.Cancel(id);          // again: nothing happens
  center.Cancel("local-999");  // never scheduled
  // Ten seconds past the due time, so a notification that was still held would show now.
  clock.Advance(20);
  center.Update();
  EXPECT_TRUE(launcher.launched.empty());
  EXPECT_TRUE(center.Pending().empty());
}

TEST_F(LocalNotificationCenterTest, PendingNotificationsSurviveARestartAndIdsAreNeverReused) {
  std::string kept, missed;
  {
    // The end of this block closes the first game. Neither Update nor any explicit save is called,
    // so what was scheduled has to reach the files without them.
    LocalNotificationCenter center(files, clock, launcher);
    missed = center.Schedule(60, "Missed", "", "", "");
    kept = center.Schedule(7200, "Kept", "", "body", "icon");
  }
  clock.Advance(600);  // the game was closed past the first one's time
  // Opened before the second center is built, because the overdue notification is reported while
  // that center starts.
  Log::Capture cap;
  LocalNotificationCenter center(files, clock, launcher);
  EXPECT_TRUE(cap.Contains("[LocalNotificationCenter] " + missed + " fell due while the game was closed: Missed"));
  // At 600 seconds the one due at 60 is past and is logged, not kept; the one due at 7200 still
  // waits.
  ASSERT_EQ(center.Pending().size(), 1u);
  EXPECT_EQ(center.Pending()[0].id, kept);
  EXPECT_EQ(center.Pending()[0].body, "body");
  const std::string fresh = center.Schedule(5, "New", "", "", "");
  EXPECT_NE(fresh, kept);
  // The id of the dropped notification must stay used up too, although it is no longer pending.
  EXPECT_NE(fresh, missed);

  clock.Advance(7200);
  center.Update();
  // The clock is at 7800, past 7200 and past 605 for the new one. The missed one does not count as
  // delivered.
  EXPECT_EQ(center.Delivered().size(), 2u);
  // A third center on the same files finds nothing, so delivered notifications are also gone from
  // what is stored.
  EXPECT_TRUE(LocalNotificationCenter(files, clock, launcher).Pending().empty());
}

TEST_F(LocalNotificationCenterTest, OpeningAShownNotificationRaisesTheEventOnTheNextUpdate) {
  LocalNotificationCenter center(files, clock, launcher);
  std::vector<OpenedNotification> opened;
  center.OnNotificationOpened.Add([&](const OpenedNotification& n) { opened.push_back(n); });
  // A delay of 0 is due at once but still needs an Update to be shown, so opening it before that
  // is refused.
  const std::string id = center.Schedule(0, "T", "", "B", "");
  EXPECT_FALSE(center.SimulateOpened(id));  // not shown yet
  center.Update();
  EXPECT_TRUE(center.SimulateOpened(id, "open"));
  // Opening only notes the event; the handlers run inside the next Update, not inside this call.
  EXPECT_TRUE(opened.empty());
  center.Update();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].id, id);
  EXPECT_EQ(opened[0].actionId, "open");
}

TEST(LocalPushNotifications, TagsAreLoggedAndKeptAcrossRuns) {
  MemoryFileSystem files;
  {
    LocalPushNotifications push(files);
    EXPECT_TRUE(push.IsInitialised());
    Log::Capture cap;
    push.SendTag("Result-FirstStart", "1");
    push.SendTag("storereview", "rate");
    // Same tag again: the later value replaces the first, as the second run shows.
    push.SendTag("Result-FirstStart", "2");
    EXPECT_TRUE(cap.Contains("[LocalPushNotifications] SendTag storereview rate"));
    push.Update();
    EXPECT_EQ(files.writeCount, 1);  // one write per frame, not per tag
    push.Update();
    EXPECT_EQ(files.writeCount, 1);
  }
  LocalPushNotifications push(files);
  EXPECT_EQ(push.Tags().at("Result-FirstStart"), "2");
  EXPECT_EQ(push.Tags().at("storereview"), "rate");
}

TEST(LocalPushNotifications, FailedWriteIsRetriedOnTheNextChangeNotEveryFrame) {
  MemoryFileSystem files;
  LocalPushNotifications push(files);
  files.failWrites = true;
  push.SendTag("A", "1");
  Log::Capture cap;
  for (int i = 0; i < 10; ++i) push.Update();
  // A retry in each of the ten frames would have logged twenty lines.
  EXPECT_EQ(cap.Lines().size(), 2u);  // one failed write: the file system's line and the writer's
  files.failWrites = false;
  // A new change starts the next attempt, and that write must also carry the tag whose write
  // failed.
  push.SendTag("B", "2");
  push.Update();
  EXPECT_EQ(LocalPushNotifications(files).Tags().size(), 2u);
}

}  // namespace
