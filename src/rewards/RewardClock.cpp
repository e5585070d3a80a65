#include "rewards/RewardClock.h"

#include "platform/Texts.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <typeindex>
#include <utility>

#include "platform/IClock.h"
#include "platform/Log.h"

namespace {

using RegistryKey = std::pair<std::type_index, int>;

std::map<RegistryKey, RewardClock*>& Registry() {
  static std::map<RegistryKey, RewardClock*> registry;
  return registry;
}

// Two digits with a leading "-" for a negative part, as a duration's parts print.
std::string TwoDigits(int64_t v) { return v < 0 ? fmt::format("-{:02}", -v) : fmt::format("{:02}", v); }

}  // namespace

RewardClock::RewardClock(const IClock& deviceClock, Settings settings)
    : settings_(settings),
      deviceSource_(deviceClock),
      source_(settings.timeService ? settings.timeService : &deviceSource_) {
  if (settings_.maxAttempts < 1) settings_.maxAttempts = 1;
}

RewardClock::~RewardClock() {
  if (!registered_) return;
  auto& registry = Registry();
  for (auto it = registry.begin(); it != registry.end(); ++it) {
    if (it->second == this) {
      registry.erase(it);
      break;
    }
  }
}

bool RewardClock::RegisterLive() {
  if (registered_) return true;
  // Keyed by the concrete class: the daily and the timed reward each have their own numbers.
  const RegistryKey key{std::type_index(typeid(*this)), settings_.instanceNumber};
  auto [it, inserted] = Registry().emplace(key, this);
  if (!inserted && it->second != this) {
    duplicate_ = true;
    Log::Warning("[RewardClock] Instance {} already exists; the second object is removed.", settings_.instanceNumber);
    return false;
  }
  registered_ = true;
  return true;
}

void RewardClock::StartClock(std::function<void()> started) {
  if (duplicate_ || starting_ || started_) return;
  if (!RegisterLive()) return;
  starting_ = true;
  Request(1, ++generation_, true, std::move(started));
}

void RewardClock::HandlePause(bool paused, std::function<void()> done) {
  if (duplicate_) return;
  // A clock that never got its time stays as it is; only a running clock is read again.
  if (paused || !initialized_) {
    if (done) done();
    return;
  }
  Request(1, ++generation_, false, std::move(done));
}

void RewardClock::Request(int attempt, uint64_t generation, bool initial, std::function<void()> done) {
  std::weak_ptr<int> alive = alive_;
  source_->RequestTime([this, alive, attempt, generation, initial, done = std::move(done)](
                           std::optional<DateTime> now, const std::string& error) mutable {
    if (alive.expired()) return;
    OnAnswer(attempt, generation, initial, std::move(done), now, error);
  });
}

void RewardClock::OnAnswer(int attempt, uint64_t generation, bool initial, std::function<void()> done,
                           std::optional<DateTime> now, const std::string& error) {
  if (generation != generation_) return;
  if (now) {
    now_ = *now;
    initialized_ = true;
    connectionError_ = false;
    errorMessage_.clear();
  } else {
    const std::string message = error.empty() ? std::string("The time service did not answer.") : error;
    if (attempt < settings_.maxAttempts) {
      Log::Warning("[RewardClock] Time request {} of {} failed: {}", attempt, settings_.maxAttempts, message);
      Request(attempt + 1, generation, initial, std::move(done));
      return;
    }
    Log::Error("[RewardClock] The time service cannot be reached: {}", message);
    connectionError_ = true;
    errorMessage_ = message;
    // At start the clock stays uninitialised; after a resume it keeps running on its
    // own time, which never counts the paused span and so never pays early.
  }
  if (initial) {
    starting_ = false;
    started_ = true;
  }
  if (done) done();
}

void RewardClock::AdvanceClock(float unscaledSeconds) {
  if (!initialized_ || duplicate_) return;
  now_ = now_.AddTicks(FromSeconds(unscaledSeconds).count());
}

std::string RewardClock::SuffixedKey(const std::string& baseKey) const {
  if (settings_.instanceNumber == 0) return baseKey;
  return fmt::format("{0}_{1}", baseKey, settings_.instanceNumber);
}

std::string RewardClock::TimeText(RewardDuration d) {
  const int64_t ticks = d.count();
  const int64_t hours = (ticks / DateTime::kTicksPerHour) % 24;
  const int64_t minutes = (ticks / DateTime::kTicksPerMinute) % 60;
  const int64_t seconds = (ticks / DateTime::kTicksPerSecond) % 60;
  return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string RewardClock::CountdownText(RewardDuration d) {
  // The part of a second still to wait counts as a whole one: a reward that is not ready
  // yet never reads 00:00:00, and the last second shows as 00:00:01.
  if (d > RewardDuration(0)) {
    const int64_t perSecond = DateTime::kTicksPerSecond;
    d = RewardDuration((d.count() / perSecond + (d.count() % perSecond != 0 ? 1 : 0)) * perSecond);
  }
  const int64_t days = d.count() / DateTime::kTicksPerDay;
  if (days < 1) return TimeText(d);
  return tr::Format(tr::Plural("clock.daysAndTime", static_cast<uint64_t>(days)),
                    {{"days", fmt::format("{:02}", days)}, {"time", TimeText(d)}});
}

RewardDuration RewardClock::FromSeconds(double seconds) {
  if (!std::isfinite(seconds)) return RewardDuration(0);
  const double ticks = seconds * double(DateTime::kTicksPerSecond);
  // Beyond the representable calendar anyway; keeps the conversion defined.
  if (std::fabs(ticks) > double(DateTime::kMaxTicks)) {
    return RewardDuration(ticks < 0 ? -DateTime::kMaxTicks : DateTime::kMaxTicks);
  }
  return RewardDuration(std::llround(ticks));
}

RewardDuration RewardClock::Between(const DateTime& later, const DateTime& earlier) {
  return RewardDuration(later.UtcTicks() - earlier.UtcTicks());
}
