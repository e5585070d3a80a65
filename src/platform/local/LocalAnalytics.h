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
  // False when the last write of the file failed (the file keeps what it had).
  bool LastWriteOk() const { return lastWriteOk_; }

 private:
  IFileSystem& files_;
  std::string path_;
  bool initialised_ = false;
  bool initialising_ = false;
  long long activations_ = 0;
  bool lastWriteOk_ = true;
  DeferredCalls calls_;
};
