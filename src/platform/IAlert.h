#pragma once
// The native alert dialog.
#include <string>

#include "platform/KitEvent.h"

class IAlert {
 public:
  virtual ~IAlert() = default;
  virtual void Show(const std::string& title, const std::string& message) = 0;

  // Where the platform has no dialog of its own, the game shows one.
  KitEvent<const std::string& /*title*/, const std::string& /*message*/> OnAlertRequested;
};
