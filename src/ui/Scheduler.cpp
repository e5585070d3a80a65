/*
 * Keeps callbacks in two lists, one run by Update and one by RunEndOfFrame. Entries are never
 * erased while either is running: they are marked not live, and Compact removes them once running_
 * is back to 0. That keeps indices valid when a callback adds, cancels or starts a nested run. A
 * Scope schedules with its own address as owner and reaches the scheduler through a weak pointer.
 */
#include "ui/Scheduler.h"

#include <algorithm>

namespace ui {

Scheduler::Scheduler() : alive_(std::make_shared<Scheduler*>(this)) {}

// Scopes that outlive the scheduler then get null from Get and do nothing.
Scheduler::~Scheduler() { *alive_ = nullptr; }

WaitId Scheduler::Add(Entry e) {
  // Ids start at 1 and are not reused, so the 0 a Scope returns without a scheduler matches no
  // entry.
  e.id = nextId_++;
  const WaitId id = e.id;
  (e.kind == Kind::EndOfFrame ? end_ : frame_).push_back(std::move(e));
  return id;
}

WaitId Scheduler::Wait(float seconds, std::function<void()> fn, const void* owner) {
  Entry e;
  e.kind = Kind::Timed;
  e.owner = owner;
  // Negative and NaN waits fail the comparison and become 0.
  e.remaining = seconds > 0 ? seconds : 0;
  e.fn = std::move(fn);
  return Add(std::move(e));
}

WaitId Scheduler::EndOfFrame(std::function<void()> fn, const void* owner) {
  Entry e;
  e.kind = Kind::EndOfFrame;
  e.owner = owner;
  e.fn = std::move(fn);
  return Add(std::move(e));
}

WaitId Scheduler::EveryFrame(std::function<bool(float)> step, const void* owner) {
  Entry e;
  e.kind = Kind::Step;
  e.owner = owner;
  e.step = std::move(step);
  return Add(std::move(e));
}

bool Scheduler::Cancel(WaitId id) {
  for (auto* list : {&frame_, &end_})
    for (Entry& e : *list)
      if (e.id == id && e.live) {
        e.live = false;
        // During a run the entry only goes dead, since erasing it would shift the entries the loop
        // has yet to reach.
        if (running_ == 0) Compact(*list);
        return true;
      }
  return false;
}

size_t Scheduler::CancelOwner(const void* owner) {
  if (!owner) return 0;
  size_t n = 0;
  for (auto* list : {&frame_, &end_}) {
    for (Entry& e : *list)
      if (e.live && e.owner == owner) {
        e.live = false;
        ++n;
      }
    if (running_ == 0) Compact(*list);
  }
  return n;
}

bool Scheduler::IsPending(WaitId id) const {
  for (const auto* list : {&frame_, &end_})
    for (const Entry& e : *list)
      if (e.id == id) return e.live;
  return false;
}

size_t Scheduler::PendingCount() const {
  size_t n = 0;
  for (const auto* list : {&frame_, &end_})
    n += static_cast<size_t>(std::count_if(list->begin(), list->end(), [](const Entry& e) { return e.live; }));
  return n;
}

void Scheduler::Compact(std::vector<Entry>& v) {
  std::erase_if(v, [](const Entry& e) { return !e.live; });
}

// Time is counted down per update: a wait of 1 second with dt 0.25 runs in the fourth.
void Scheduler::Update(float dt) {
  ++running_;
  // Entries added by callbacks sit past `count` and start with the next update. The
  // vector may grow meanwhile, so entries are reached by index, and a callback is moved
  // out before it runs.
  const size_t count = frame_.size();
  for (size_t i = 0; i < count; ++i) {
    if (!frame_[i].live) continue;
    if (frame_[i].kind == Kind::Timed) {
      frame_[i].remaining -= dt;
      // A hair of slack so that waits made of several float frames end on the frame expected.
      if (frame_[i].remaining > 1e-6f) continue;
      // Marked dead before the call, so the callback sees itself as no longer pending and a nested
      // update cannot run it twice.
      frame_[i].live = false;
      std::function<void()> fn = std::move(frame_[i].fn);
      if (fn) fn();
    } else {
      // Steps stay in place while they run; only their own entry is touched afterwards.
      std::function<bool(float)> step = std::move(frame_[i].step);
      const bool again = step && step(dt);
      // A step that was cancelled while it ran is not put back, even if it returned true.
      if (frame_[i].live && again) frame_[i].step = std::move(step);
      else frame_[i].live = false;
    }
  }
  --running_;
  if (running_ == 0) Compact(frame_);
}

size_t Scheduler::RunEndOfFrame() {
  ++running_;
  size_t ran = 0;
  // Waits added by these callbacks lie past count and are left for the next call.
  const size_t count = end_.size();
  for (size_t i = 0; i < count; ++i) {
    if (!end_[i].live) continue;
    end_[i].live = false;
    std::function<void()> fn = std::move(end_[i].fn);
    if (fn) {
      fn();
      ++ran;
    }
  }
  --running_;
  if (running_ == 0) Compact(end_);
  return ran;
}

Scheduler* Scheduler::Scope::Get() const {
  auto p = alive_.lock();
  return p ? *p : nullptr;
}

WaitId Scheduler::Scope::Wait(float seconds, std::function<void()> fn) {
  Scheduler* s = Get();
  // The Scope's address is the owner that CancelAll looks for, which is why a Scope cannot be
  // copied.
  return s ? s->Wait(seconds, std::move(fn), this) : 0;
}

WaitId Scheduler::Scope::EndOfFrame(std::function<void()> fn) {
  Scheduler* s = Get();
  return s ? s->EndOfFrame(std::move(fn), this) : 0;
}

WaitId Scheduler::Scope::EveryFrame(std::function<bool(float)> step) {
  Scheduler* s = Get();
  return s ? s->EveryFrame(std::move(step), this) : 0;
}

void Scheduler::Scope::CancelAll() {
  if (Scheduler* s = Get()) s->CancelOwner(this);
}

}  // namespace ui
