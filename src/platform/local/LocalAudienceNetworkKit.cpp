/*
 * Implements interstitials and rewarded videos with one template that turns stage events into the
 * kit's actions. Load queues a result, Show puts the ad on the shared stage, and Ended reports the
 * close. An object is shown at most once: nothing leads from Closed back to Idle. Stage events
 * hold a bare pointer to the object, so both disposal and destruction cancel them under that same
 * pointer.
 */
#include "platform/local/LocalAudienceNetworkKit.h"

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/Log.h"

namespace {

// Shared by both formats. Every action is copied before it runs: the adapter may
// dispose and replace this very object from inside its closed action.
template <typename Base>
class LocalAd final : public Base {
 public:
  LocalAd(LocalAdStage& stage, const AdSettings::Local& settings, std::string placementId, AdKind kind)
      : stage_(stage), settings_(settings), placementId_(std::move(placementId)), kind_(kind) {}
  ~LocalAd() override {
    *alive_ = false;
    stage_.Cancel(this);
  }

  const std::string& PlacementId() const override { return placementId_; }

  void Load() override {
    // Only an Idle object loads. A failed load returns to Idle before onFailed fires, so the
    // handler may call Load again.
    if (disposed_ || state_ != State::Idle) return;
    state_ = State::Loading;
    stage_.Schedule(this, settings_.loadDelaySeconds, [this] {
      if (placementId_.empty()) {
        state_ = State::Idle;
        Fire(this->onFailed, std::string("Invalid placement id"));
      } else if (stage_.DrawFill(settings_.fillRate)) {
        state_ = State::Loaded;
        Fire(this->onLoaded);
      } else {
        state_ = State::Idle;
        Fire(this->onFailed, std::string("No fill"));
      }
    });
  }

  bool Show() override {
    if (disposed_ || state_ != State::Loaded) return false;
    const bool rewarded = kind_ == AdKind::Rewarded;
    LocalAdStage::Ad ad;
    ad.network = "AudienceNetwork";
    ad.placement = placementId_;
    ad.kind = kind_;
    ad.duration = rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
    ad.skippableAfter = settings_.skippableAfterSeconds;
    ad.onEnd = [this](LocalAdOutcome outcome) { Ended(outcome); };
    ad.onClick = [this] { Fire(this->onClick); };
    // When another ad holds the stage this one stays Loaded, and Show can be tried again.
    if (!stage_.Present(this, std::move(ad))) return false;
    state_ = State::Shown;
    // Posted rather than fired here, so the impression arrives from a later Update, after Show has
    // returned.
    stage_.Post(this, [this] { Fire(this->onImpression); });
    return true;
  }

  void Dispose() override {
    // The ad leaves the stage without an outcome, so disposing of a showing ad does not fire
    // onClosed. Load and Show do nothing from here on.
    disposed_ = true;
    stage_.Cancel(this);
  }
  bool IsDisposed() const override { return disposed_; }

 private:
  enum class State { Idle, Loading, Loaded, Shown, Closed };

  template <typename F, typename... A>
  static void Fire(const F& action, A&&... args) {
    if (!action) return;
    // The copy keeps the callable alive while it runs, even when the action destroys the object
    // that holds the original.
    F copy = action;
    copy(std::forward<A>(args)...);
  }

  void Ended(LocalAdOutcome outcome) {
    state_ = State::Closed;
    // Decided at compile time, so the validation action is looked up only in the rewarded
    // instantiation. A video closed early skips this block and goes straight to onClosed.
    if constexpr (std::is_same_v<Base, IAudienceNetworkRewardedVideo>) {
      if (outcome == LocalAdOutcome::Finished) {
        // Validation first, then the close: the order the network reports them in.
        auto alive = alive_;
        Fire(this->onServerValidationPassed);
        // The validation action may have destroyed this object. The local shared pointer keeps the
        // flag readable, and it is tested first because disposed_ is a member and may be gone.
        if (!*alive || disposed_) return;
      }
    }
    Fire(this->onClosed);
  }

  LocalAdStage& stage_;
  AdSettings::Local settings_;
  std::string placementId_;
  AdKind kind_;
  State state_ = State::Idle;
  bool disposed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

LocalAudienceNetworkKit::LocalAudienceNetworkKit(LocalAdStage& stage, const AdSettings& settings)
    : stage_(stage), settings_(settings.local) {}

std::unique_ptr<IAudienceNetworkInterstitial> LocalAudienceNetworkKit::CreateInterstitial(const std::string& placementId) {
  return std::make_unique<LocalAd<IAudienceNetworkInterstitial>>(stage_, settings_, placementId,
                                                                  AdKind::Interstitial);
}

std::unique_ptr<IAudienceNetworkRewardedVideo> LocalAudienceNetworkKit::CreateRewardedVideo(
    const std::string& placementId) {
  return std::make_unique<LocalAd<IAudienceNetworkRewardedVideo>>(stage_, settings_, placementId,
                                                                   AdKind::Rewarded);
}
