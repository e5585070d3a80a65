#pragma once
// The advertisement screen of a platform whose ads play in the game's view (the desktop's
// ad stage): while the presenter has an advertisement on screen, a full-screen view over everything shows a house ad for "Word Search Deluxe" (or,
// for an offer wall, a short list of offers), who is showing it, a countdown and a close
// button that works once the ad may be skipped. Closing early is a skip (for an offer
// wall, a dismissal); a rewarded ad watched to the end turns into a short "Reward earned"
// card. Nothing beneath it takes the pointer while it is up.
#include <string>

#include "platform/IAdPresenter.h"
#include "ui/Scheduler.h"

struct GameContext;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Node;
class Tweener;
}  // namespace ui

class AdOverlay {
 public:
  enum class Phase { Hidden, Playing, Earned };
  static constexpr float kEarnedSeconds = 1.6f;
  // After the overlay closed by itself (its countdown or card ran out), taps go nowhere
  // this long: one aimed at its close button must not land on the screen beneath.
  static constexpr float kTapGuardSeconds = 0.3f;

  // node: as BuildNode makes it. Reads ctx.adPresenter; without one the overlay never shows.
  AdOverlay(GameContext& ctx, ui::Node& node);
  ~AdOverlay();
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  // A stretched child of ctx.overlayLayer.
  static ui::Node& BuildNode(GameContext& ctx, std::string name = "adOverlay");

  // Follows the stage; scheduled every frame by the constructor.
  void Update(float dt);
  void OnClickClose();
  void OnClickInstall();
  void OnClickDone();
  // The device's back key: closes when the ad allows it; true when the overlay is up
  // (the key is then used here whatever happened).
  bool HandleBackKey();

  Phase CurrentPhase() const { return phase_; }
  bool IsUp() const { return phase_ != Phase::Hidden; }
  ui::Node& Node() const { return node_; }

 private:
  void Begin(const CurrentAdvertisement& ad);
  void Follow(const CurrentAdvertisement& ad);
  void Ended(float dt);
  // byPlayer: the player closed it (a close, the back key); else it went by itself.
  void Hide(bool byPlayer);
  void SetCloseEnabled(bool enabled);
  void StartLoops();
  void StopLoops();
  void BuildHouseAd(ui::Node& card);
  void BuildOfferWall(ui::Node& card);

  GameContext& ctx_;
  ui::Node& node_;
  IAdPresenter* presenter_;
  ui::Scheduler::Scope scope_;
  Phase phase_ = Phase::Hidden;
  AdKind kind_ = AdKind::Interstitial;
  std::string placement_;
  double lastRemaining_ = 0;
  float lastDt_ = 0;
  bool closedHere_ = false;
  bool paysOnClose_ = false;  // a rewarded video of a network that pays on close
  float earnedLeft_ = 0;

  ui::CanvasGroup* group_ = nullptr;
  ui::Node* source_ = nullptr;
  ui::Node* countdown_ = nullptr;
  ui::Button* close_ = nullptr;
  ui::CanvasGroup* closeGroup_ = nullptr;
  ui::Node* skipText_ = nullptr;
  ui::Node* card_ = nullptr;
  ui::Node* houseAd_ = nullptr;
  ui::Node* offerWall_ = nullptr;
  ui::Node* install_ = nullptr;
  ui::Node* sweep_ = nullptr;
  ui::Image* progress_ = nullptr;
  ui::Node* earned_ = nullptr;
  ui::Node* tapGuard_ = nullptr;  // "tapGuard" in the overlay layer, a clear sheet
};
