#pragma once
// The time source: wall-clock time in UTC and in the device's zone, and a monotonic
// counter for measuring durations (it never jumps when the wall clock is set).
#include "platform/DateTime.h"

class IClock {
 public:
  virtual ~IClock() = default;

  virtual DateTime NowUtc() const = 0;
  // Kind Local, carrying the zone's offset at this moment.
  virtual DateTime NowLocal() const = 0;
  // An instant seen on the device's wall clock (the zone's offset at that instant).
  virtual DateTime ToLocal(const DateTime& instant) const = 0;
  // Seconds since an arbitrary start; only differences mean anything.
  virtual double MonotonicSeconds() const = 0;
};
