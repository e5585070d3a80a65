#pragma once
// The clock the daily and timed rewards count on: read once at start from its source
// (a time service when one is set, else the device clock), advanced every frame by the
// frame's real duration, and read again when the app resumes. One live object per kind
// and instance number; a second one marks itself a duplicate at start and does nothing.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/DateTime.h"
#include "rewards/RewardCallback.h"
#include "rewards/TimeSource.h"

class IClock;

// A span of time in 100 ns ticks, the resolution of DateTime.
using RewardDuration = std::chrono::duration<int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;

class RewardClock {
 public:
  struct Settings {
    int instanceNumber = 0;
    // The time service; null reads the device clock.
    ITimeSource* timeService = nullptr;
    int maxAttempts = 3;
  };

  RewardClock(const IClock& deviceClock, Settings settings);
  virtual ~RewardClock();
  RewardClock(const RewardClock&) = delete;
  RewardClock& operator=(const RewardClock&) = delete;

  int InstanceNumber() const { return settings_.instanceNumber; }
  // Another live object of the same kind has this instance number; this one does nothing.
  bool IsDuplicate() const { return duplicate_; }
  // Start has finished: the clock has its time, or gave up with a connection error.
  bool HasStarted() const { return started_; }
  bool IsInitialized() const { return initialized_; }
  bool ConnectionError() const { return connectionError_; }
  const std::string& ErrorMessage() const { return errorMessage_; }
  // Meaningful only while initialised.
  DateTime CurrentTime() const { return now_; }

  // One frame: the clock moves on by the frame's real (unscaled) duration.
  void AdvanceClock(float unscaledSeconds);

  // The base key alone for instance 0, else "{0}_{1}" of the key and the instance number.
  std::string SuffixedKey(const std::string& baseKey) const;

  // Hours, minutes and seconds with two digits each; whole days are not shown.
  static std::string TimeText(RewardDuration d);
  // The time left of a countdown, rounded up to a whole second; TimeText, after the whole
  // days when there is at least one: "01 days 02:03:04".
  static std::string CountdownText(RewardDuration d);
  // Seconds as ticks, rounded to the nearest tick (frame steps and authored seconds).
  static RewardDuration FromSeconds(double seconds);
  static RewardDuration Between(const DateTime& later, const DateTime& earlier);

  // Called once by the reward class after the clock has started: (error, message).
  RewardCallback<bool, const std::string&> onInitialize;

 protected:
  // Reads the time from the source, up to maxAttempts tries; `started` runs once when
  // the clock has its time or has given up. A duplicate logs, never reads and never
  // calls `started`.
  void StartClock(std::function<void()> started);
  // Pause and resume: a resume reads the time again; `done` runs once that is over.
  void HandlePause(bool paused, std::function<void()> done);

 private:
  void Request(int attempt, uint64_t generation, bool initial, std::function<void()> done);
  void OnAnswer(int attempt, uint64_t generation, bool initial, std::function<void()> done,
                std::optional<DateTime> now, const std::string& error);
  bool RegisterLive();

  Settings settings_;
  DeviceTimeSource deviceSource_;
  ITimeSource* source_;
  DateTime now_;
  bool initialized_ = false;
  bool started_ = false;
  bool starting_ = false;
  bool connectionError_ = false;
  bool duplicate_ = false;
  bool registered_ = false;
  std::string errorMessage_;
  // Answers to an older request (or to a destroyed clock) are dropped.
  uint64_t generation_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
