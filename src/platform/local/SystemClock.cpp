/*
 * Reads the system clocks and gives wall time as DateTime ticks; NowLocal passes NowUtc through
 * ToLocal, which asks the C library for the offset valid at that instant.
 */
#include "platform/local/SystemClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

DateTime SystemClock::NowUtc() const {
  using namespace std::chrono;
  // One tick is 100 nanoseconds, so 1 ms gives 10,000 ticks.
  const int64_t sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
  return DateTime::FromUtcTicks(DateTime::kUnixEpochTicks + sinceEpoch);
}

DateTime SystemClock::NowLocal() const { return ToLocal(NowUtc()); }

DateTime SystemClock::ToLocal(const DateTime& instant) const {
  const int64_t unixTicks = instant.UtcTicks() - DateTime::kUnixEpochTicks;
  // floor division: an instant before 1970 still finds its second
  int64_t secs = unixTicks / DateTime::kTicksPerSecond;
  // Division truncates toward zero: -1 tick gives 0 with remainder -1, and the step down makes it
  // second -1.
  if (unixTicks % DateTime::kTicksPerSecond < 0) --secs;
  std::time_t t = static_cast<std::time_t>(secs);
  std::tm local{};
  if (!localtime_r(&t, &local)) return instant.ToOffset(0);
  // tm_gmtoff is in seconds and is passed on in minutes: 19800 becomes 330.
  return instant.ToOffset(static_cast<int>(std::lround(local.tm_gmtoff / 60.0)));
}

double SystemClock::MonotonicSeconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
