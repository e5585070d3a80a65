/*
 * Moves two ad slots through Empty, Loading, Ready and Showing, with the shared stage supplying
 * the clock, the fill draw and the end of each ad. Load queues the stage event that settles a
 * slot, Show hands a Ready slot to the stage, and Ended starts the next load before it tells the
 * game.
 */
#include "platform/local/LocalAdvertisingService.h"

#include "platform/Log.h"

LocalAdvertisingService::LocalAdvertisingService(LocalAdStage& stage, const AdSettings& settings)
    : stage_(stage), settings_(settings.local) {
  Load(interstitial_);
  Load(rewarded_);
}

// Queued events and the ad on stage hold this and a slot by reference, so they have to be dropped
// before the slots go.
LocalAdvertisingService::~LocalAdvertisingService() { stage_.Cancel(this); }

void LocalAdvertisingService::Load(Slot& slot) {
  if (slot.state != State::Empty) return;  // already loading, loaded or on screen
  slot.state = State::Loading;
  stage_.Schedule(this, settings_.loadDelaySeconds, [this, &slot] {
    if (stage_.DrawFill(settings_.fillRate)) {
      slot.state = State::Ready;
      Log::Info("[LocalAdvertisingService] {} loaded", slot.placement);
    } else {
      // Nothing is queued after a miss: the slot stays Empty until Load is called again.
      slot.state = State::Empty;
      Log::Warning("[LocalAdvertisingService] {} failed to load: no fill", slot.placement);
    }
  });
}

bool LocalAdvertisingService::Show(Slot& slot) {
  if (slot.state != State::Ready) {
    Log::Warning("[LocalAdvertisingService] {} is not ready", slot.placement);
    return false;
  }
  const bool rewarded = slot.kind == AdKind::Rewarded;
  LocalAdStage::Ad ad;
  ad.network = "AdMob";
  ad.placement = slot.placement;
  ad.kind = slot.kind;
  ad.duration = rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
  ad.skippableAfter = settings_.skippableAfterSeconds;
  ad.onEnd = [this, &slot](LocalAdOutcome outcome) { Ended(slot, outcome); };
  // A busy stage refuses the ad and the slot stays Ready, so it can be shown later.
  if (!stage_.Present(this, std::move(ad))) return false;
  slot.state = State::Showing;
  return true;
}

void LocalAdvertisingService::Ended(Slot& slot, LocalAdOutcome outcome) {
  // Load returns at once unless the slot is Empty, so this comes first. The handlers below then
  // find the slot already Loading.
  slot.state = State::Empty;
  Load(slot);
  if (slot.kind == AdKind::Interstitial)
    OnInterstitialClosed.Invoke();
  else if (outcome == LocalAdOutcome::Finished)
    OnRewardedCompleted.Invoke();
  else
    OnRewardedSkipped.Invoke();
}
