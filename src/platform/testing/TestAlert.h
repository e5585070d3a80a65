/*
 * Records each alert's title and message before raising OnAlertRequested, so a handler already
 * finds the alert in shown.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/IAlert.h"

class TestAlert : public IAlert {
 public:
  std::vector<std::pair<std::string, std::string>> shown;  // title, message
  void Show(const std::string& title, const std::string& message) override {
    shown.emplace_back(title, message);
    OnAlertRequested.Invoke(title, message);
  }
};
