#pragma once
// Local notifications on the desktop. Pending notifications and their due time (UTC)
// are kept in "notifications.json" in the data folder, so they survive a restart.
// Update(), once per frame, shows every notification that has fallen due with
// notify-send when it is on PATH (else only in the log) and forgets it. One that fell
// due while the game was not running cannot be shown at its time any more: it is
// logged and dropped when the file is read.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/IClock.h"
#include "platform/IFileSystem.h"
#include "platform/ILocalNotifications.h"
#include "platform/local/DeferredCalls.h"
#include "platform/local/ProcessLauncher.h"

class LocalNotificationCenter : public ILocalNotifications {
 public:
  static constexpr const char* FileName = "notifications.json";

  struct Options {
    std::string appName = "Word Search";
    std::string notifyCommand = "notify-send";  // empty: log only
    // Shows a due notification in place of the command (the browser's notifications).
    std::function<void(const std::string& title, const std::string& text)> present;
  };

  struct Notification {
    std::string id;
    DateTime due;  // UTC
    std::string title, subtitle, body, icon;
  };

  LocalNotificationCenter(IFileSystem& files, const IClock& clock, IProcessLauncher& launcher);
  LocalNotificationCenter(IFileSystem& files, const IClock& clock, IProcessLauncher& launcher, Options options);

  std::string Schedule(double delaySeconds, const std::string& title, const std::string& subtitle,
                       const std::string& body, const std::string& icon) override;
  void Cancel(const std::string& id) override;

  void Update();

  const std::vector<Notification>& Pending() const { return pending_; }
  // False when the last write of the file failed (the file keeps what it had).
  bool LastWriteOk() const { return lastWriteOk_; }
  // Shown during this run, oldest first.
  const std::vector<Notification>& Delivered() const { return delivered_; }
  // Acts out the player tapping a shown notification: OnNotificationOpened is raised
  // on the next Update. False when no notification with that id was shown.
  bool SimulateOpened(const std::string& id, const std::string& actionId = "");

 private:
  void Load();
  bool Store();
  void Show(const Notification& n);

  IFileSystem& files_;
  const IClock& clock_;
  IProcessLauncher& launcher_;
  Options options_;
  std::string path_;
  uint64_t nextId_ = 1;
  bool lastWriteOk_ = true;
  std::vector<Notification> pending_;
  std::vector<Notification> delivered_;
  DeferredCalls calls_;
};
