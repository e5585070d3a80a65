#pragma once
// Opening web addresses on the desktop with xdg-open. Only http:// and https://
// addresses without blanks or control characters are passed on, as one argv element.
#include <string_view>

#include "platform/IOpenUrl.h"
#include "platform/local/ProcessLauncher.h"

class LocalOpenUrl : public IOpenUrl {
 public:
  explicit LocalOpenUrl(IProcessLauncher& launcher) : launcher_(launcher) {}
  bool OpenUrl(const std::string& url) override;

  static bool IsWebAddress(std::string_view url);

 private:
  IProcessLauncher& launcher_;
};
