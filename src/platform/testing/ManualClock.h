#pragma once
// A clock the test moves by hand. Advance moves the wall clock and the monotonic
// counter together; Set jumps the wall clock only, like a player changing the device
// time.
#include "platform/IClock.h"

class ManualClock : public IClock {
 public:
  // 2026-03-01T12:00:00Z unless told otherwise.
  explicit ManualClock(DateTime startUtc = *DateTime::FromUtcParts(2026, 3, 1, 12, 0, 0), int offsetMinutes = 0)
      : now_(startUtc.ToUtc()), offsetMinutes_(offsetMinutes) {}

  DateTime NowUtc() const override { return now_; }
  DateTime NowLocal() const override { return now_.ToOffset(offsetMinutes_); }
  DateTime ToLocal(const DateTime& instant) const override { return instant.ToOffset(offsetMinutes_); }
  double MonotonicSeconds() const override { return monotonic_; }

  void Set(const DateTime& instant) { now_ = instant.ToUtc(); }
  void SetOffsetMinutes(int minutes) { offsetMinutes_ = minutes; }
  // Negative seconds set the wall clock back; the monotonic counter never goes back.
  void Advance(double seconds) {
    now_ = now_.AddSeconds(seconds);
    if (seconds > 0) monotonic_ += seconds;
  }

 private:
  DateTime now_;
  int offsetMinutes_;
  double monotonic_ = 0;
};
