#pragma once
// The title screen ("title"): the coin balance, tap to play, settings (or, in the
// featured layout, the sound buttons), leaderboard, achievements, the social page,
// sharing, the free-coins advertisement, the timed gift and the offer wall.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/Action.h"
#include "ui/NodeHandle.h"
#include "screens/MenuSettings.h"
#include "screens/UIScreen.h"

class CoinTransfer;
class TimedRewardsView;
class NoticePopup;
class TextEntryPopup;
class TimedRewards;
class UIScreenController;
struct GameContext;
namespace ui {
class Button;
class Node;
}  // namespace ui

class UIScreenTitle : public UIScreen {
 public:
  // timedRewards: the timed gift's logic, owned by the game; null leaves the gift out.
  // notice: the popup that tells the player about a copied share text; may be null.
  UIScreenTitle(GameContext& ctx, ui::Node& node, MenuSettings settings = {},
                TimedRewards* timedRewards = nullptr, NoticePopup* notice = nullptr);
  ~UIScreenTitle() override;

  void Initialize() override;
  void OnShowing(const std::string& data) override;
  // The code popup goes with the title.
  void OnHiding() override;
  void UpdateUIScreen() override;
  void Update(float dt) override;

  void UpdateSound();
  void UpdateUI();
  void OnSettingButtonClicked();
  void OnTapToPlayButtonClicked();
  // Shows the game screen with the unfinished board; the button shows only while there is one.
  void OnContinueButtonClicked();
  static bool CanContinue();
  void OnFacebookButtonClicked();
  void OnLeaderboardButtonClicked();
  void OnAchievementsButtonClicked();
  void OnShareButtonClicked();
  // "Enter a code": the popup that plays exactly the board a code names.
  void OnEnterCodeClicked();
  // Set by the menus; without it the button does nothing.
  TextEntryPopup* codeEntry = nullptr;
  void OnClickWatchMovieFreeCoins();
  void OnClickWatchMovieFreeCoinsEnd();
  void OnClickOfferWall();
  void UpdateTapjoyCoins();
  // The offer wall's collect button.
  void OnClickGetTapjoyCoins();
  void OnClickSoundON();
  void OnClickSoundOFF();
  void ToggleSoundValueChanged(bool change);
  // Copies the offer-wall adapter's button and text model onto the nodes.
  void BindTapjoyViews();

  // ---- views (fields of the screen)
  ui::Node* loadingObject = nullptr;
  ui::Node* CoinsText = nullptr;
  ui::Node* adHandlingObject = nullptr;
  ui::Node* WatchMovieCoinsText = nullptr;
  ui::Node* gameObjectSetting = nullptr;
  ui::Node* buttonSoundON = nullptr;
  ui::Node* buttonSoundOFF = nullptr;
  ui::Node* playButton = nullptr;
  ui::Node* continueButton = nullptr;
  CoinTransfer* coinTransfer = nullptr;
  ui::Action freeCoinsCompleted;
  bool FirstStartApp = false;

  // The offer wall's controls (TapjoyManager's model).
  ui::Node* buttonOfferwall = nullptr;
  ui::Node* buttonGetTapjoyCoins = nullptr;
  ui::Node* textTapjoyCoins = nullptr;
  // The timed gift; null without timed rewards.
  TimedRewardsView* timedGift() const { return timedGift_.get(); }
  ui::Node* giftNode = nullptr;

  const MenuSettings& settings() const { return settings_; }

 private:
  void Build();
  void BuildTopBar();
  void BuildLogo();
  void BuildSocialRow();
  void BuildBottom();
  void BuildGift(ui::Node& parent);
  void LayoutBottom();
  void UpdateContinue();
  void Arrange(bool wide);
  static constexpr float kCardWidth = 218;
  // Picture and amount side by side over a button a finger hits (88 reference px: 44 CSS
  // px on a narrow phone).
  static constexpr float kCardHeight = 190;
  static constexpr float kCardButtonY = 96;
  static constexpr float kCardsBottomGap = 12;
  static constexpr float kSocialY = 724;
  UIScreenController* Screens() const;

  GameContext& ctx_;
  MenuSettings settings_;
  TimedRewards* timedRewards_;
  NoticePopup* notice_;
  std::unique_ptr<TimedRewardsView> timedGift_;
  float adHandlingStartY_ = 0;
  // The portrait column's nodes and their x there; the column's offset now.
  std::vector<std::pair<ui::NodeHandle, float>> column_;
  float columnX_ = 0;
  int boardStateHandle_ = 0;
  bool subscribed_ = false;
  bool tapjoyBound_ = false;
};
