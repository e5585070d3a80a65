#pragma once
// Notifications the app schedules on the device for a later moment.
#include <string>

#include "platform/KitEvent.h"
#include "platform/OpenedNotification.h"

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;

  // Returns the notification's identifier (never reused); empty when it could not be
  // scheduled.
  virtual std::string Schedule(double delaySeconds, const std::string& title, const std::string& subtitle,
                               const std::string& body, const std::string& icon) = 0;
  // Cancelling an identifier that fired already or never existed does nothing.
  virtual void Cancel(const std::string& id) = 0;

  KitEvent<const OpenedNotification&> OnNotificationOpened;
};
