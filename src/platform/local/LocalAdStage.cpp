/*
 * Simulates showing one ad at a time, on a clock that advances only through Update. Present fills
 * the stage; the ad leaves it when its time runs out, or through Finish, CloseEarly or Cancel.
 * Callbacks are queued under their owner, and Update runs those that are due, so Cancel can
 * withdraw whatever an owner still has waiting.
 */
#include "platform/local/LocalAdStage.h"

#include <algorithm>

#include "platform/Log.h"

// Seed 0 asks for a random sequence; another value makes the draws repeatable.
LocalAdStage::LocalAdStage(uint64_t seed) : rng_(seed != 0 ? seed : std::random_device{}()) {}

// When the stage is taken, the new ad is dropped and neither of its callbacks is kept.
bool LocalAdStage::Present(const void* owner, Ad ad) {
  if (current_) {
    Log::Warning("[LocalAdStage] {} {} not shown: {} {} is on stage", ad.network, ad.placement,
                 current_->view.network, current_->view.placement);
    return false;
  }
  CurrentAdvertisement view;
  view.network = std::move(ad.network);
  view.placement = std::move(ad.placement);
  view.kind = ad.kind;
  view.duration = std::max(0.0, ad.duration);
  view.remaining = view.duration;
  view.skippableAfter = std::max(0.0, ad.skippableAfter);
  view.canCloseEarly = view.skippableAfter <= 0;
  Log::Info("[LocalAdStage] Showing {} {} {} for {} s", view.network, Name(view.kind), view.placement,
            view.duration);
  current_ = OnStage{owner, std::move(view), std::move(ad.onEnd), std::move(ad.onClick)};
  return true;
}

// Needs an ad on stage, which the callers check. The stage is emptied before the callback is
// queued, so that callback finds it free unless another ad has been presented since.
void LocalAdStage::End(LocalAdOutcome outcome) {
  OnStage ended = std::move(*current_);
  current_.reset();
  Log::Info("[LocalAdStage] {} {} {}", ended.view.network, ended.view.placement,
            outcome == LocalAdOutcome::Finished ? "finished" : "closed early");
  if (ended.onEnd) Post(ended.owner, [fn = std::move(ended.onEnd), outcome] { fn(outcome); });
}

bool LocalAdStage::Finish() {
  if (!current_) return false;
  End(LocalAdOutcome::Finished);
  return true;
}

bool LocalAdStage::CloseEarly() {
  if (!current_ || !current_->view.canCloseEarly) return false;
  End(LocalAdOutcome::ClosedEarly);
  return true;
}

bool LocalAdStage::Click() {
  if (!current_) return false;
  // Copied rather than moved, because the ad stays on stage and may be clicked again.
  if (current_->onClick) Post(current_->owner, current_->onClick);
  return true;
}

void LocalAdStage::Update(double dt) {
  // A zero or negative step leaves the clock alone, but events already due are still delivered
  // below.
  if (dt > 0) now_ += dt;
  if (current_ && dt > 0) {
    auto& v = current_->view;
    v.remaining = std::max(0.0, v.remaining - dt);
    // With a duration of 30 and skippableAfter of 5, closing is allowed once remaining falls to
    // 25.
    if (v.duration - v.remaining >= v.skippableAfter) v.canCloseEarly = true;
    // End clears current_, so v must not be used after this.
    if (v.remaining <= 0) End(LocalAdOutcome::Finished);
  }

  // Deliver what is due now; events raised meanwhile wait for the next Update.
  std::vector<std::shared_ptr<Pending>> due;
  // Callbacks may schedule more and so reallocate pending_; the shared pointers in this separate
  // list stay valid.
  for (const auto& p : pending_)
    if (!p->cancelled && p->due <= now_) due.push_back(p);
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    // Events due at the same moment run in the order they were scheduled.
    return a->due != b->due ? a->due < b->due : a->seq < b->seq;
  });
  for (const auto& p : due) {
    if (p->cancelled) continue;  // cancelled by an earlier event of this Update
    // Set before the call, so a running event no longer counts as pending and is swept out below.
    p->cancelled = true;
    auto fn = std::move(p->fn);
    fn();
  }
  std::erase_if(pending_, [](const auto& p) { return p->cancelled; });
}

void LocalAdStage::Schedule(const void* owner, double delaySeconds, std::function<void()> fn) {
  pending_.push_back(
      std::make_shared<Pending>(Pending{owner, now_ + std::max(0.0, delaySeconds), nextSeq_++, std::move(fn)}));
}

void LocalAdStage::Cancel(const void* owner) {
  // Marked, not erased: Update may be iterating a snapshot that holds them.
  for (auto& p : pending_)
    if (p->owner == owner) p->cancelled = true;
  // The owner's ad vanishes without its onEnd being queued.
  if (current_ && current_->owner == owner) current_.reset();
}

size_t LocalAdStage::PendingCount() const {
  return static_cast<size_t>(std::count_if(pending_.begin(), pending_.end(), [](const auto& p) { return !p->cancelled; }));
}

bool LocalAdStage::DrawFill(double fillRate) {
  if (fillRate >= 1) return true;
  if (fillRate <= 0) return false;
  // The draw lies in [0, 1), so a rate of 0.25 succeeds about one time in four. Rates of 0 and 1
  // return earlier and use up no random number.
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < fillRate;
}
