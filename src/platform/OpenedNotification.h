#pragma once
// What the platform reports when the player opens the app from a notification.
#include <string>
#include <utility>
#include <vector>

struct OpenedNotification {
  std::string id;
  std::string actionId;  // empty for a plain tap
  bool isAppInFocus = false;
  std::string title;
  std::string body;
  // A push notification's payload: additional data entries in their order.
  bool hasPayload = false;
  std::vector<std::pair<std::string, std::string>> additionalData;
};
