#pragma once
// Scriptable Audience Network kit for tests. The kit remembers every object it made;
// the test finds the latest live one of a format and raises its events by hand.
#include <memory>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "platform/IAudienceNetworkKit.h"

class TestAudienceNetworkKit : public IAudienceNetworkKit {
 public:
  template <typename Base>
  class Ad final : public Base {
   public:
    explicit Ad(std::string id) : id_(std::move(id)) {}
    const std::string& PlacementId() const override { return id_; }
    void Load() override { ++loads; }
    bool Show() override {
      ++shows;
      if (disposed_ || !loaded_ || !showSucceeds) return false;
      loaded_ = false;
      return true;
    }
    void Dispose() override { disposed_ = true; }
    bool IsDisposed() const override { return disposed_; }

    // Scripted events; a disposed object raises none, like the real kit.
    void Loaded() {
      loaded_ = true;
      Raise(this->onLoaded);
    }
    void Failed(const std::string& error) { Raise(this->onFailed, error); }
    void Impression() { Raise(this->onImpression); }
    void Clicked() { Raise(this->onClick); }
    void Closed() { Raise(this->onClosed); }
    void ActivityDestroyed() { Raise(this->onActivityDestroyed); }
    void Validated(bool passed)
      requires std::is_base_of_v<IAudienceNetworkRewardedVideo, Base>
    {
      Raise(passed ? this->onServerValidationPassed : this->onServerValidationFailed);
    }

    int loads = 0, shows = 0;
    bool showSucceeds = true;
    const std::shared_ptr<int> guard = std::make_shared<int>(0);  // expires with the object

   private:
    template <typename F, typename... A>
    void Raise(const F& action, A&&... args) {
      if (disposed_ || !action) return;
      F copy = action;  // the handler may destroy this object
      copy(std::forward<A>(args)...);
    }

    std::string id_;
    bool loaded_ = false;
    bool disposed_ = false;
  };

  using Interstitial = Ad<IAudienceNetworkInterstitial>;
  using RewardedVideo = Ad<IAudienceNetworkRewardedVideo>;

  std::unique_ptr<IAudienceNetworkInterstitial> CreateInterstitial(const std::string& placementId) override {
    auto ad = std::make_unique<Interstitial>(placementId);
    interstitials_.push_back({ad.get(), ad->guard});
    return ad;
  }
  std::unique_ptr<IAudienceNetworkRewardedVideo> CreateRewardedVideo(const std::string& placementId) override {
    auto ad = std::make_unique<RewardedVideo>(placementId);
    rewarded_.push_back({ad.get(), ad->guard});
    return ad;
  }

  size_t InterstitialsCreated() const { return interstitials_.size(); }
  size_t RewardedCreated() const { return rewarded_.size(); }
  // The object made i-th (or the latest), or null once it has been destroyed.
  Interstitial* InterstitialAt(size_t i) const { return Alive(interstitials_.at(i)); }
  RewardedVideo* RewardedAt(size_t i) const { return Alive(rewarded_.at(i)); }
  Interstitial* LatestInterstitial() const { return interstitials_.empty() ? nullptr : Alive(interstitials_.back()); }
  RewardedVideo* LatestRewarded() const { return rewarded_.empty() ? nullptr : Alive(rewarded_.back()); }

 private:
  template <typename T>
  struct Tracked {
    T* ad;
    std::weak_ptr<int> alive;
  };
  template <typename T>
  static T* Alive(const Tracked<T>& t) {
    return t.alive.expired() ? nullptr : t.ad;
  }

  std::vector<Tracked<Interstitial>> interstitials_;
  std::vector<Tracked<RewardedVideo>> rewarded_;
};
