#pragma once
// App analytics on the desktop: initialisation completes on the next frame, and every
// app activation is logged and counted; the count is kept in "analytics.json" in the
// data folder.
#include <functional>
#include <string>

#include "platform/IAnalytics.h"
#include "platform/IFileSystem.h"
#include "platform/local/DeferredCalls.h"

class LocalAnalytics : public IAnalytics {
 public:
  static constexpr const char* FileName = "analytics.json";

  explicit LocalAnalytics(IFileSystem& files);

  bool IsInitialised() const override { return initialised_; }
  void Initialise(std::function<void()> completion) override;
  void LogAppActivation() override;

  void Update() { calls_.Run(); }
  long long ActivationCount() const { return activations_; }

 private:
  IFileSystem& files_;
  std::string path_;
  bool initialised_ = false;
  bool initialising_ = false;
  long long activations_ = 0;
  DeferredCalls calls_;
};
