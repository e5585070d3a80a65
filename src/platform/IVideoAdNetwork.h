#pragma once
// The video ad network: named placements, each shown with a result callback.
#include <functional>
#include <string>

enum class VideoAdResult { Finished, Skipped, Failed };

class IVideoAdNetwork {
 public:
  // Placement names the advertising account defines; the interstitial between boards
  // uses its own authored zone id.
  static constexpr const char* kInterstitialPlacement = "interstitial";
  static constexpr const char* kRewardedPlacement = "rewarded";

  virtual ~IVideoAdNetwork() = default;

  virtual bool IsReady(const std::string& placement) const = 0;
  // The callback runs exactly once, on the main thread and after Show has returned;
  // a placement that is not ready reports Failed.
  virtual void Show(const std::string& placement, std::function<void(VideoAdResult)> resultCallback) = 0;
};
