#pragma once
// Timed waits (seconds), end-of-frame waits and per-frame steps, each cancellable by its
// id or together by the owner that scheduled them.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ui {

using WaitId = uint64_t;

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs fn in the first update at which `seconds` have passed since the update after this
  // call (a zero wait runs in the next update).
  WaitId Wait(float seconds, std::function<void()> fn, const void* owner = nullptr);
  // Runs fn when the current (or, from inside one, the next) frame ends.
  WaitId EndOfFrame(std::function<void()> fn, const void* owner = nullptr);
  // Runs step(dt) every update, starting with the next one, until it returns false.
  WaitId EveryFrame(std::function<bool(float dt)> step, const void* owner = nullptr);

  bool Cancel(WaitId id);
  // Cancels everything the owner scheduled; returns how many.
  size_t CancelOwner(const void* owner);
  bool IsPending(WaitId id) const;
  size_t PendingCount() const;

  // Timed waits and per-frame steps, in the order they were scheduled.
  void Update(float dt);
  // The end-of-frame waits scheduled before this call; returns how many ran.
  size_t RunEndOfFrame();

  // Cancels what it scheduled when it goes away (a screen's waits die with the screen),
  // and does nothing if the scheduler is already gone.
  class Scope {
   public:
    explicit Scope(Scheduler& s) : alive_(s.alive_) {}
    ~Scope() { CancelAll(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    WaitId Wait(float seconds, std::function<void()> fn);
    WaitId EndOfFrame(std::function<void()> fn);
    WaitId EveryFrame(std::function<bool(float dt)> step);
    void CancelAll();

   private:
    Scheduler* Get() const;
    std::weak_ptr<Scheduler*> alive_;
  };

 private:
  enum class Kind { Timed, Step, EndOfFrame };
  struct Entry {
    WaitId id = 0;
    Kind kind = Kind::Timed;
    const void* owner = nullptr;
    float remaining = 0;
    bool live = true;
    std::function<void()> fn;
    std::function<bool(float)> step;
  };
  WaitId Add(Entry e);
  void Compact(std::vector<Entry>& v);

  std::vector<Entry> frame_;  // timed waits and steps
  std::vector<Entry> end_;    // end-of-frame waits
  WaitId nextId_ = 1;
  int running_ = 0;
  std::shared_ptr<Scheduler*> alive_;
};

}  // namespace ui
