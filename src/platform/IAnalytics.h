#pragma once
// App analytics: initialisation and the app-activation event.
#include <functional>

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;

  virtual bool IsInitialised() const = 0;
  // The completion runs on the main thread on a later frame, once initialised.
  virtual void Initialise(std::function<void()> completion) = 0;
  // Ignored (with a warning) before initialisation.
  virtual void LogAppActivation() = 0;
};
