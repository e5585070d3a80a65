#pragma once
// Opening a web address in the device's browser.
#include <string>

class IOpenUrl {
 public:
  virtual ~IOpenUrl() = default;
  // Only http:// and https:// addresses are opened; false for anything else or when
  // no browser could be started.
  virtual bool OpenUrl(const std::string& url) = 0;
};
