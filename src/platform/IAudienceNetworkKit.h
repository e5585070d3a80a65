#pragma once
// The Audience Network kit: one object per advertisement, created for a placement
// id, given its event actions, loaded, shown once and disposed. A disposed object
// raises no further events. Actions run on the main thread, never inside Load or Show.
#include <functional>
#include <memory>
#include <string>

class IAudienceNetworkAd {
 public:
  virtual ~IAudienceNetworkAd() = default;

  virtual const std::string& PlacementId() const = 0;
  virtual void Load() = 0;
  // False when the advertisement is not loaded (or already shown or disposed).
  virtual bool Show() = 0;
  virtual void Dispose() = 0;
  virtual bool IsDisposed() const = 0;

  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailed;
  std::function<void()> onImpression;
  std::function<void()> onClick;
  std::function<void()> onClosed;
  std::function<void()> onActivityDestroyed;
};

class IAudienceNetworkInterstitial : public IAudienceNetworkAd {};

class IAudienceNetworkRewardedVideo : public IAudienceNetworkAd {
 public:
  std::function<void()> onServerValidationPassed;
  std::function<void()> onServerValidationFailed;
};

class IAudienceNetworkKit {
 public:
  virtual ~IAudienceNetworkKit() = default;
  virtual std::unique_ptr<IAudienceNetworkInterstitial> CreateInterstitial(const std::string& placementId) = 0;
  virtual std::unique_ptr<IAudienceNetworkRewardedVideo> CreateRewardedVideo(const std::string& placementId) = 0;
};
