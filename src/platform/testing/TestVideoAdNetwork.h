#pragma once
// Scriptable video network for tests: placements are ready as the test says; a shown
// placement waits until the test ends it with a result.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/IVideoAdNetwork.h"

class TestVideoAdNetwork : public IVideoAdNetwork {
 public:
  std::set<std::string> ready;   // placements that report ready
  bool showSucceeds = true;      // false: every Show fails at once
  std::vector<std::string> shows;  // placements passed to Show, in order

  bool IsReady(const std::string& placement) const override { return ready.count(placement) > 0; }

  void Show(const std::string& placement, std::function<void(VideoAdResult)> resultCallback) override {
    shows.push_back(placement);
    if (!IsReady(placement) || !showSucceeds) {
      if (resultCallback) resultCallback(VideoAdResult::Failed);
      return;
    }
    ready.erase(placement);
    pending_ = std::move(resultCallback);
  }

  bool IsShowing() const { return static_cast<bool>(pending_); }
  // Ends the advertisement on screen; false when none is.
  bool End(VideoAdResult result) {
    if (!pending_) return false;
    auto cb = std::move(pending_);
    pending_ = nullptr;
    cb(result);
    return true;
  }

 private:
  std::function<void(VideoAdResult)> pending_;
};
