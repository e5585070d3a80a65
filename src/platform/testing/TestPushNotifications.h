#pragma once
// Records every tag sent; Open raises the opened event at once.
#include <string>
#include <utility>
#include <vector>

#include "platform/IPushNotifications.h"

class TestPushNotifications : public IPushNotifications {
 public:
  bool initialised = true;
  std::vector<std::pair<std::string, std::string>> tags;  // in the order sent

  bool IsInitialised() const override { return initialised; }
  void SendTag(const std::string& name, const std::string& value) override { tags.emplace_back(name, value); }
  void Open(const OpenedNotification& n) { OnNotificationOpened.Invoke(n); }
};
