#pragma once
// The device's clocks: the system wall clock, the local zone (from the C library's
// zone data, so TZ is honoured) and the steady clock.
#include "platform/IClock.h"

class SystemClock : public IClock {
 public:
  DateTime NowUtc() const override;
  DateTime NowLocal() const override;
  DateTime ToLocal(const DateTime& instant) const override;
  double MonotonicSeconds() const override;
};
