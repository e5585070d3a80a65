#pragma once
// The clock of a scripted run: time passes with the frames, not with the machine, so a
// script's waits mean the same on any machine. A seeded run starts at a fixed moment.
#include "platform/DateTime.h"
#include "platform/IClock.h"

class HeadlessClock : public IClock {
 public:
  HeadlessClock(DateTime startUtc, int offsetMinutes) : now_(startUtc.ToUtc()), offsetMinutes_(offsetMinutes) {}
  DateTime NowUtc() const override { return now_; }
  DateTime NowLocal() const override { return now_.ToOffset(offsetMinutes_); }
  DateTime ToLocal(const DateTime& instant) const override { return instant.ToOffset(offsetMinutes_); }
  double MonotonicSeconds() const override { return monotonic_; }
  void Advance(double seconds) {
    now_ = now_.AddSeconds(seconds);
    monotonic_ += seconds;
  }

  // The moment a seeded run starts at.
  static DateTime SeededStart() { return *DateTime::FromUtcParts(2026, 3, 2, 9, 0, 0); }

 private:
  DateTime now_;
  int offsetMinutes_;
  double monotonic_ = 0;
};
