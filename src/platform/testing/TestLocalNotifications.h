/*
 * Schedule logs the request and adds its id to a pending list, and Cancel takes it out again;
 * neither shortens the two public lists. No clock runs here, so a delay never expires and an id
 * stays pending until it is cancelled.
 */
#pragma once
// Records scheduled and cancelled notifications; ids are "n1", "n2", ...
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ILocalNotifications.h"

class TestLocalNotifications : public ILocalNotifications {
 public:
  struct Scheduled {
    std::string id;
    double delaySeconds;
    std::string title, subtitle, body, icon;
  };
  std::vector<Scheduled> scheduled;   // every Schedule, in order
  std::vector<std::string> cancelled;  // every Cancel, in order

  std::string Schedule(double delaySeconds, const std::string& title, const std::string& subtitle,
                       const std::string& body, const std::string& icon) override {
    std::string id = "n" + std::to_string(++lastId_);
    scheduled.push_back({id, delaySeconds, title, subtitle, body, icon});
    pending_.push_back(id);
    return id;
  }
  void Cancel(const std::string& id) override {
    cancelled.push_back(id);
    // An unknown or already cancelled id erases nothing, yet the call has still been recorded
    // above.
    std::erase(pending_, id);
  }
  const std::vector<std::string>& PendingIds() const { return pending_; }
  void Open(const OpenedNotification& n) { OnNotificationOpened.Invoke(n); }

 private:
  int lastId_ = 0;
  std::vector<std::string> pending_;
};
