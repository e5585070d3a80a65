#pragma once
// Where the reward clock reads the current time: the device clock, or a time service
// reached over the network (not available on the desktop; tests script one).
#include <functional>
#include <optional>
#include <string>

#include "platform/DateTime.h"

class IClock;

class ITimeSource {
 public:
  // A time on success; no time and a message when the source could not answer.
  using Answer = std::function<void(std::optional<DateTime> now, const std::string& error)>;

  virtual ~ITimeSource() = default;
  // Answers exactly once, on the main thread: within the call or on a later frame.
  virtual void RequestTime(Answer answer) = 0;
};

// The device's local clock; always answers at once.
class DeviceTimeSource : public ITimeSource {
 public:
  explicit DeviceTimeSource(const IClock& clock) : clock_(clock) {}
  void RequestTime(Answer answer) override;

 private:
  const IClock& clock_;
};
