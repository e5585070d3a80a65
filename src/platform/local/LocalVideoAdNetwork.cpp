/*
 * Takes each placement through a cycle of loading, ready, on screen and loading again, with the
 * ready flag as the state that moves. Load waits through the stage and schedules itself again
 * until a fill is drawn. Show hands a ready placement to the stage, and the end of that
 * advertisement starts the next Load.
 */
#include "platform/local/LocalVideoAdNetwork.h"

#include "platform/Log.h"

LocalVideoAdNetwork::LocalVideoAdNetwork(LocalAdStage& stage, const AdSettings& settings)
    : stage_(stage), settings_(settings.local) {
  placements_.emplace(kInterstitialPlacement, Placement{AdKind::Interstitial});
  placements_.emplace(kRewardedPlacement, Placement{AdKind::Rewarded});
  placements_.emplace(settings.videoNetwork.zoneId, Placement{AdKind::Interstitial});  // no-op when equal
  for (const auto& [name, p] : placements_) Load(name);
}

// The loads and failure results handed to the stage capture this, so none may run after
// destruction.
LocalVideoAdNetwork::~LocalVideoAdNetwork() { stage_.Cancel(this); }

void LocalVideoAdNetwork::Load(const std::string& name) {
  stage_.Schedule(this, settings_.loadDelaySeconds, [this, name] {
    Placement& p = placements_.at(name);
    if (stage_.DrawFill(settings_.fillRate)) {
      p.ready = true;
      Log::Info("[LocalVideoAdNetwork] {} ready", name);
    } else {
      Log::Warning("[LocalVideoAdNetwork] {} found no advertisement; trying again", name);
      Load(name);
    }
  });
}

bool LocalVideoAdNetwork::IsReady(const std::string& placement) const {
  auto it = placements_.find(placement);
  return it != placements_.end() && it->second.ready;
}

void LocalVideoAdNetwork::Show(const std::string& placement, std::function<void(VideoAdResult)> resultCallback) {
  auto fail = [&](const char* why) {
    Log::Warning("[LocalVideoAdNetwork] {} not shown: {}", placement, why);
    // A failure is posted to the stage rather than reported from inside Show.
    if (resultCallback) stage_.Post(this, [cb = std::move(resultCallback)] { cb(VideoAdResult::Failed); });
  };
  auto it = placements_.find(placement);
  if (it == placements_.end()) return fail("unknown placement");
  Placement& p = it->second;
  if (!p.ready) return fail("not ready");

  LocalAdStage::Ad ad;
  ad.network = "UnityAds";
  ad.placement = placement;
  ad.kind = p.kind;
  ad.duration = p.kind == AdKind::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
  ad.skippableAfter = settings_.skippableAfterSeconds;
  // The callback is copied here because fail still needs the original when Present refuses.
  ad.onEnd = [this, name = placement, cb = resultCallback](LocalAdOutcome outcome) {
    Load(name);
    if (cb) cb(outcome == LocalAdOutcome::Finished ? VideoAdResult::Finished : VideoAdResult::Skipped);
  };
  if (!stage_.Present(this, std::move(ad))) return fail("another advertisement is on screen");
  // Cleared only after Present accepts, so a refused Show leaves the placement ready.
  p.ready = false;
}
