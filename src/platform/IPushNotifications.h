#pragma once
// The push-notification service: user tags for targeting, and the opened event.
#include <string>

#include "platform/KitEvent.h"
#include "platform/OpenedNotification.h"

class IPushNotifications {
 public:
  virtual ~IPushNotifications() = default;

  virtual bool IsInitialised() const = 0;
  // Sets the user tag name to value (replacing an earlier value).
  virtual void SendTag(const std::string& name, const std::string& value) = 0;

  KitEvent<const OpenedNotification&> OnNotificationOpened;
};
