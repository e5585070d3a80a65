#pragma once
// The native alert on the desktop: logged, and raised for the game's own dialog.
#include "platform/IAlert.h"
#include "platform/Log.h"

class LocalAlert : public IAlert {
 public:
  void Show(const std::string& title, const std::string& message) override {
    Log::Info("[LocalAlert] {}: {}", title, message);
    OnAlertRequested.Invoke(title, message);
  }
};
