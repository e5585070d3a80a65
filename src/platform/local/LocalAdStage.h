#pragma once
// The desktop stand-in for the phone's advertisement screen, shared by the four local
// ad kits. At most one advertisement is on stage at a time; the game's overlay reads
// Current() and calls Finish(), CloseEarly() or Click(). Update(dt) counts the ad down
// (an ad left alone finishes by itself) and delivers every kit event that is due, so
// events reach the game on the main thread and never inside the call that caused them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/IAdPresenter.h"

enum class LocalAdOutcome { Finished, ClosedEarly };

class LocalAdStage : public IAdPresenter {
 public:
  struct Ad {
    std::string network;
    std::string placement;
    AdKind kind = AdKind::Interstitial;
    double duration = 0;
    double skippableAfter = 0;
    std::function<void(LocalAdOutcome)> onEnd;  // delivered from a later Update
    std::function<void()> onClick;
  };

  // seed 0 draws a fresh seed from the system.
  explicit LocalAdStage(uint64_t seed = 0);

  // Puts an ad on stage for owner; false while another is showing.
  bool Present(const void* owner, Ad ad);
  bool IsBusy() const { return current_.has_value(); }
  const CurrentAdvertisement* Current() const override { return current_ ? &current_->view : nullptr; }

  // The overlay's actions; false when there is no ad (or it may not be closed yet).
  bool Finish() override;
  bool CloseEarly() override;
  bool Click() override;

  void Update(double dt);

  // Runs fn from the first Update at least delaySeconds from now (0: the next Update).
  void Schedule(const void* owner, double delaySeconds, std::function<void()> fn);
  void Post(const void* owner, std::function<void()> fn) { Schedule(owner, 0, std::move(fn)); }
  // Drops owner's pending events and takes its ad off stage without an outcome.
  void Cancel(const void* owner);
  size_t PendingCount() const;

  // One draw against a fill rate in [0, 1].
  bool DrawFill(double fillRate);
  double Now() const { return now_; }

 private:
  struct OnStage {
    const void* owner;
    CurrentAdvertisement view;
    std::function<void(LocalAdOutcome)> onEnd;
    std::function<void()> onClick;
  };
  struct Pending {
    const void* owner;
    double due;
    uint64_t seq;
    std::function<void()> fn;
    bool cancelled = false;
  };
  void End(LocalAdOutcome outcome);

  std::optional<OnStage> current_;
  std::vector<std::shared_ptr<Pending>> pending_;
  double now_ = 0;
  uint64_t nextSeq_ = 0;
  std::mt19937_64 rng_;
};
