/*
 * Runs the title page: it builds the logo, the buttons and the row of reward cards in code, and
 * passes taps on to the screen controller, the game controller or a platform service. The
 * constructor does the building, Initialize subscribes to board changes, OnShowing refreshes the
 * displayed state, and Update polls the offer wall and steps the timed gift. Continue and PLAY
 * share one area whose layout depends on whether a board is unfinished, and landscape shifts the
 * column sideways through columnX_. The two callbacks registered with global controllers are taken
 * back in the destructor.
 */
#include "screens/UIScreenTitle.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "ads/TapjoyManager.h"
#include "core/Balance.h"
#include "core/WordSearchController.h"
#include "platform/IOpenUrl.h"
#include "platform/IPreferenceStore.h"
#include "platform/IShare.h"
#include "platform/Log.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/NodeText.h"
#include "ui/Text.h"
#include "ui/Tweener.h"
#include "playfield/CoinTransfer.h"
#include "popups/NoticePopup.h"
#include "popups/TextEntryPopup.h"
#include "rewards/ControllerRewardHooks.h"
#include "rewards/TimedRewards.h"
#include "look/GameContext.h"
#include "screens/parts/TimedRewardsView.h"
#include "look/MenuLook.h"
#include "look/WideMenu.h"
#include "ui/ViewShape.h"
#include "look/MenuSound.h"
#include "screens/UIScreenController.h"
#include "platform/Texts.h"
#include "platform/Utf.h"

using namespace menu;
using ID = catalog::AdvertisementInfo::AdvertisementID;

namespace {

using ui::SetText;

// A button that also clicks audibly.
ui::Button& WithClick(ui::Button& b, SoundController* sound) {
  b.onClick.Add([sound] { PlayClick(sound); });
  return b;
}

}  // namespace

UIScreenTitle::UIScreenTitle(GameContext& ctx, ui::Node& node, MenuSettings settings,
                             TimedRewards* timedRewards, NoticePopup* notice)
    : UIScreen(ScreenId::Title, std::nullopt, node),
      ctx_(ctx),
      settings_(std::move(settings)),
      timedRewards_(timedRewards),
      notice_(notice) {
  // Build reads settings_, timedRewards_ and ctx_, so it has to run after the members are set.
  Build();
  // Paying out the free coins hangs on this event, which OnClickWatchMovieFreeCoins fires from the
  // callback it gives to the advertisement.
  freeCoinsCompleted.Add([this] { OnClickWatchMovieFreeCoinsEnd(); });
}

UIScreenTitle::~UIScreenTitle() {
  // Both callbacks capture this. Left in place, the controllers would call into a destroyed
  // screen. The flags make sure that only what was registered here is removed.
  if (subscribed_ && WordSearchController::Exists())
    WordSearchController::Instance().OnBoardStateChanged.Remove(boardStateHandle_);
  if (tapjoyBound_ && TapjoyManager::Exists()) TapjoyManager::Instance().views.coinTransfer = nullptr;
}

UIScreenController* UIScreenTitle::Screens() const {
  return ctx_.screenController;
}

// ---- building

void UIScreenTitle::Build() {
  BuildLogo();
  BuildTopBar();
  BuildSocialRow();
  BuildBottom();

  ui::Button& play = WithClick(PillButton(node_, "play", tr::Text("button.play"), colors::kCoral, 64), ctx_.sound);
  play.onClick.Add([this] { OnTapToPlayButtonClicked(); });
  playButton = &play.GetNode();
  // Back into an unfinished board (one restored at start-up, or one not left yet).
  ui::Button& resume = WithClick(PillButton(node_, "continue", tr::Text("button.continue"), colors::kMint, 44), ctx_.sound);
  resume.onClick.Add([this] { OnContinueButtonClicked(); });
  continueButton = &resume.GetNode();
  // Places both buttons, so it may run only after playButton and continueButton are set.
  UpdateContinue();
  ui::Button& code = WithClick(PillButton(node_, "enterCode", tr::Text("code.title"), colors::kSky, 30), ctx_.sound);
  code.GetNode().Place({0.5f, 0}, {0, 880}, {340, 88});
  code.onClick.Add([this] { OnEnterCodeClicked(); });
  // A gentle breathing pulse invites the first tap.
  ui::TweenOptions pulse;
  pulse.ease = ui::Ease::InOutQuad;
  pulse.loops = -1;
  pulse.yoyo = true;
  pulse.ambient = true;
  ctx_.tweener.ScaleTo(play.GetNode(), 1.05f, 900, std::move(pulse));

  coinTransfer = &node_.Add<CoinTransfer>();
  coinTransfer->textTo = CoinsText->Handle();

  // What stands in the portrait column; in landscape it moves left, the cards beside PLAY.
  for (const char* name : {"logo", "captions", "play", "continue", "enterCode", "leaderboard", "achievements", "share", "social"})
    if (ui::Node* n = node_.Find(name)) column_.push_back({n->Handle(), n->AnchoredPosition().x});
  // Arrange works on column_, so the list is filled before this. It holds the x each node was
  // built with, not its current one, so turning the view back and forth does not add up shifts.
  SpreadInLandscape(node_, [this](bool wide) { Arrange(wide); });

  // Covers the whole screen until UpdateUI switches it off, which happens at the first showing or
  // the first board change.
  ui::Node& loading = node_.CreateChild("loading");
  loading.Stretch();
  loading.Add<ui::Image>(ui::Color{0.08f, 0.09f, 0.14f, 0.45f});
  ui::Node& spinner = Picture(loading, "spinner", "spinner");
  spinner.Place({0.5f, 0.5f}, {0, -60}, {128, 128});
  ui::TweenOptions turn;
  turn.ease = ui::Ease::Linear;
  turn.loops = -1;
  ctx_.tweener.RotateTo(spinner, 360, 1200, std::move(turn));
  Label(loading, "text", tr::Text("title.loading"), kHeadingSize, fonts::kDisplay, colors::kPaper).GetNode().Place(
      {0.5f, 0.5f}, {0, 60}, {600, 70});
  loadingObject = &loading;
}

void UIScreenTitle::BuildTopBar() {
  CoinsText = &CoinCapsule(node_, "coins");
  CoinsText->Parent()->Place({0, 0}, {24, 28}, {230, 76});

  ui::Button& settingsButton = WithClick(IconButton(node_, "settings", icons::kSettings, colors::kPaper, 88), ctx_.sound);
  settingsButton.GetNode().Place({1, 0}, {-24, 22}, {88, 88});
  settingsButton.onClick.Add([this] { OnSettingButtonClicked(); });
  gameObjectSetting = &settingsButton.GetNode();
  // The player's statistics, beside the settings.
  ui::Button& stats = WithClick(IconButton(node_, "stats", icons::kStats, colors::kPaper, 88), ctx_.sound);
  stats.GetNode().Place({1, 0}, {-124, 22}, {88, 88});
  stats.onClick.Add([this] {
    if (auto* s = Screens()) s->Show(ScreenId::Stats);
  });

  // Featured layout: one of the two is shown, the one that switches sound the other way.
  ui::Button& on = IconButton(node_, "soundOn", icons::kSoundOff, colors::kPaper, 88);
  on.GetNode().Place({1, 0}, {-24, 22}, {88, 88});
  // No WithClick on this one: sound is still off when it is tapped, and ToggleSoundValueChanged
  // plays the click once it is on.
  on.onClick.Add([this] { OnClickSoundON(); });
  buttonSoundON = &on.GetNode();
  ui::Button& off = WithClick(IconButton(node_, "soundOff", icons::kSoundOn, colors::kPaper, 88), ctx_.sound);
  off.GetNode().Place({1, 0}, {-24, 22}, {88, 88});
  off.onClick.Add([this] { OnClickSoundOFF(); });
  buttonSoundOFF = &off.GetNode();
}

void UIScreenTitle::BuildLogo() {
  ui::Node& logo = node_.CreateChild("logo");
  logo.Place({0.5f, 0}, {0, 150}, {640, 340});
  struct Word {
    std::string text;
    float y;
  };
  // Each language names the game in two lines of tiles; a long line gets smaller tiles
  // and a blank leaves a gap.
  const std::array<Word, 2> words{{{tr::Text("title.logo.top"), 0}, {tr::Text("title.logo.bottom"), 150}}};
  const std::array<ui::Color, 5> tints{colors::kCoral, colors::kSun, colors::kMint, colors::kSky, colors::kLilac};
  int k = 0;
  for (const Word& w : words) {
    // Split into UTF-16 units, so a letter that takes two bytes in UTF-8 still becomes one tile.
    const std::u16string letters = utf::FromUtf8Lenient(w.text);
    // A blank is a third of a tile wide.
    const float gap = 10, blanks = static_cast<float>(std::count(letters.begin(), letters.end(), u' '));
    // For AB CD this gives 5 - 2/3 = 4.33 slots; the tiles keep the full 96, as (690 - 40) / 4.33
    // is 150, and the line is 4.33 * 96 + 40 = 456 wide, starting at -228.
    const float slots = static_cast<float>(letters.size()) - blanks * (2.0f / 3.0f);
    const float count = static_cast<float>(letters.size());
    // Twelve letters without a blank shrink to (690 - 110) / 12 = 48.3. The lower bound of 1
    // avoids a division by zero for an empty line, whose loop then places nothing.
    const float tile = std::min(96.0f, (690 - (count - 1) * gap) / std::max(1.0f, slots));
    const float width = slots * tile + (count - 1) * gap;
    float left = -width / 2;
    for (size_t i = 0; i < letters.size(); ++i) {
      if (letters[i] == u' ') {
        // Has to match the third counted in slots, or the line would end off centre.
        left += tile / 3 + gap;
        continue;
      }
      ui::Node& t = logo.CreateChild(std::string("tile") + std::to_string(k));
      t.Place({0.5f, 0}, {left + tile / 2, w.y + (96 - tile) / 2}, {tile, tile});
      left += tile + gap;
      ui::Color letterColour = colors::kPaper;
      // ReadableFill receives the letter colour by address and may change it along with the tint,
      // so the label below must use letterColour rather than plain paper.
      const ui::Color tint = ReadableFill(tints[k % tints.size()], &letterColour);
      auto& img = t.Add<ui::Image>("rounded", tint);
      img.borders = {20, 20, 20, 20};
      img.raycastTarget = false;
      // Tilts run -4, 0, 4 and repeat. k goes on across both lines and skips blanks, so colours,
      // tilts and node names continue without a break.
      t.SetRotation((k % 3 - 1) * 4.0f);
      Label(t, "letter", utf::ToUtf8(letters.substr(i, 1)), 64 * tile / 96, fonts::kDisplay, letterColour);
      ++k;
    }
  }
  ui::Text& tag = OnScenery(Label(logo, "tagline", tr::Text("title.tagline"), kBodySize + 2, fonts::kBody, colors::kInk));
  tag.GetNode().Place({0.5f, 0}, {0, 272}, {440, 54});
}

void UIScreenTitle::BuildSocialRow() {
  ui::Node& row = node_.CreateChild("captions");
  row.Place({0.5f, 0}, {0, kSocialY}, {600, 150});
  struct Entry {
    const char* name;
    const char* icon;
    std::string caption;
    ui::Color color;
    void (UIScreenTitle::*action)();
  };
  const std::array<Entry, 4> entries{{
      {"leaderboard", icons::kLeaderboard, tr::Text("title.scores"), colors::kSun, &UIScreenTitle::OnLeaderboardButtonClicked},
      {"achievements", icons::kAchievements, tr::Text("awards.title"), colors::kLilac, &UIScreenTitle::OnAchievementsButtonClicked},
      {"share", icons::kShare, tr::Text("title.share"), colors::kSky, &UIScreenTitle::OnShareButtonClicked},
      {"social", icons::kSocial, tr::Text("title.like"), colors::kRose, &UIScreenTitle::OnFacebookButtonClicked},
  }};
  // Without a page of the game's own (a build with the placeholder address) there is
  // nothing to like: the button is left out and the others close up.
  std::vector<const Entry*> shown;
  for (const Entry& e : entries)
    if (std::string_view(e.name) != "social" || !settings_.SocialLink().empty()) shown.push_back(&e);
  for (size_t i = 0; i < shown.size(); ++i) {
    const Entry& e = *shown[i];
    // Direct children of the screen, so a script taps "title/leaderboard".
    ui::Button& b = WithClick(IconButton(node_, e.name, e.icon, e.color, 110), ctx_.sound);
    // Centres the buttons 150 apart: four stand at -225, -75, 75 and 225, three at -150, 0 and
    // 150.
    const float x = -75.0f * static_cast<float>(shown.size() - 1) + 150.0f * i;
    b.GetNode().Place({0.5f, 0}, {x, kSocialY}, {110, 110});
    // Copied out because entries and shown are gone when this method returns, while the handler
    // lives on with the button.
    auto action = e.action;
    b.onClick.Add([this, action] { (this->*action)(); });
    OnScenery(Label(row, std::string(e.name) + "Caption", e.caption, 26, fonts::kBold, colors::kInk))
        .GetNode()
        .Place({0.5f, 0}, {x, 114}, {150, 36});
  }
}

void UIScreenTitle::BuildBottom() {
  // Lifted clear of the banner strip at each showing.
  ui::Node& bottom = node_.CreateChild("bottom");
  bottom.Place({0.5f, 1}, {0, -kCardsBottomGap}, {690, kCardHeight});
  adHandlingObject = &bottom;
  // The resting height, from which OnShowing subtracts the banner's; Arrange replaces it when the
  // layout turns.
  adHandlingStartY_ = bottom.AnchoredPosition().y;

  // Cards get a size but no position. LayoutBottom places them, as that depends on which ones are
  // active.
  auto card = [&](const char* name) -> ui::Node& {
    ui::Node& c = bottom.CreateChild(name);
    c.SetSize({kCardWidth, kCardHeight});
    UsePanelPicture(c, colors::kCream);
    c.Get<ui::Image>()->raycastTarget = false;
    return c;
  };
  auto amountRow = [](ui::Node& parent, const char* name, const std::string& icon) -> ui::Node& {
    ui::Node& row = parent.CreateChild(name);
    // Beside the card's picture, above its button.
    row.Place({1, 0}, {-8, 22}, {124, 44});
    Picture(row, "icon", icon).Place({0, 0.5f}, {14, 0}, {40, 40});
    ui::Node& value = Label(row, "value", "0", 36, fonts::kBold).GetNode();
    value.Stretch({58, 0, 0, 0});
    return value;
  };
  auto cardButton = [this](ui::Node& parent, const char* name, const std::string& text, ui::Color color, float y) -> ui::Button& {
    ui::Button& b = WithClick(PillButton(parent, name, text, color, 32), ctx_.sound);
    b.GetNode().Place({0.5f, 0}, {0, y}, {kCardWidth - 28, 88});
    return b;
  };

  // Free coins for watching an advertisement.
  ui::Node& free = card("freeCoinsCard");
  Picture(free, "icon", icons::kMovie).Place({0, 0}, {14, 10}, {70, 70});
  WatchMovieCoinsText = &amountRow(free, "amount", "coin");
  cardButton(free, "freeCoins", tr::Text("button.watch"), colors::kMint, kCardButtonY).onClick.Add([this] { OnClickWatchMovieFreeCoins(); });

  BuildGift(card("giftCard"));

  // The offer wall: its button while the player holds no offer currency (over the
  // card's picture and its balance of nothing), the currency and its collect button always.
  ui::Node& offers = card("offersCard");
  Picture(offers, "icon", icons::kOffers).Place({0, 0}, {14, 10}, {70, 70});
  textTapjoyCoins = &amountRow(offers, "balance", icons::kOffers);
  ui::Button& wall = cardButton(offers, "offerWall", tr::Text("ad.kind.offers"), colors::kLilac, 4);
  wall.onClick.Add([this] { OnClickOfferWall(); });
  buttonOfferwall = &wall.GetNode();
  ui::Button& collect = cardButton(offers, "collect", tr::Text("button.collect"), colors::kSun, kCardButtonY);
  collect.onClick.Add([this] { OnClickGetTapjoyCoins(); });
  buttonGetTapjoyCoins = &collect.GetNode();
  // Runs once all three cards exist; the call inside BuildGift happens before the offers card is
  // there.
  LayoutBottom();
}

void UIScreenTitle::LayoutBottom() {
  // The shown cards sit side by side, centred.
  std::vector<ui::Node*> shown;
  // Gathers the active cards, so it must be called again whenever one is shown or hidden. Two
  // cards of width w take 2w + 18 together, with centres at w / 2 + 9 on either side of the
  // middle.
  for (size_t i = 0; i < adHandlingObject->ChildCount(); ++i)
    if (ui::Node* c = adHandlingObject->Child(i); c->ActiveSelf()) shown.push_back(c);
  const float gap = 18;
  // The empty case is separate because size() - 1 is unsigned and would wrap to a huge number.
  const float width = shown.size() * kCardWidth + (shown.empty() ? 0 : (shown.size() - 1) * gap);
  for (size_t i = 0; i < shown.size(); ++i)
    shown[i]->Place({0.5f, 0}, {-width / 2 + kCardWidth / 2 + i * (kCardWidth + gap), 0}, {kCardWidth, kCardHeight});
}

void UIScreenTitle::BuildGift(ui::Node& card) {
  Picture(card, "icon", icons::kGift).Place({0, 0}, {14, 10}, {70, 70});
  // Not ready: the time left, over the (inactive) button's place.
  ui::Node& waiting = card.CreateChild("waiting");
  waiting.Stretch();
  Label(waiting, "caption", tr::Text("title.nextGift"), 24, fonts::kBold, colors::kInkSoft).GetNode().Place({0.5f, 0}, {0, 94},
                                                                                             {200, 34});
  ui::Node& time = Label(waiting, "time", "--:--:--", 36, fonts::kBold).GetNode();
  time.Place({0.5f, 0}, {0, 130}, {200, 50});
  // Ready: the amount and a sparkle.
  ui::Node& ready = card.CreateChild("ready");
  ready.Stretch();
  ui::Node& amount = ready.CreateChild("amount");
  amount.Place({1, 0}, {-8, 22}, {124, 44});
  Picture(amount, "coin", "coin").Place({0, 0.5f}, {14, 0}, {40, 40});
  ui::Node& reward = Label(amount, "value", "", 36, fonts::kBold).GetNode();
  reward.Stretch({58, 0, 0, 0});
  ui::Node& sparkle = Picture(card, "sparkle", "sparkle", colors::kSun);
  sparkle.Place({1, 0}, {-14, 12}, {44, 44});
  // It turns about its middle.
  sparkle.SetPivot({0.5f, 0.5f});
  sparkle.SetAnchors({0, 0}, {0, 0});
  sparkle.SetAnchoredPosition({78, 28});
  ui::TweenOptions spin;
  spin.ease = ui::Ease::Linear;
  spin.loops = -1;
  spin.ambient = true;
  ctx_.tweener.RotateTo(sparkle, 360, 3000, std::move(spin));

  // The button shows only while the gift is ready; the countdown takes its place.
  ui::Button& open = WithClick(PillButton(ready, "gift", tr::Text("title.open"), colors::kCoral, 32), ctx_.sound);
  open.GetNode().Place({0.5f, 1}, {0, -8}, {190, 88});
  giftNode = &open.GetNode();

  // With no reward source or no preference store the gift is dropped: the card is hidden and
  // timedGift_ stays null, which Initialize and Update test before using it.
  if (!timedRewards_ || !ctx_.services.prefs) {
    card.SetActive(false);
    LayoutBottom();
    return;
  }
  // From here TimedRewardsView runs the card. It gets the ready and the waiting nodes as two
  // groups to switch between; both fill the card.
  TimedRewardsView::Views v;
  v.buttonClaim = &open;
  v.textInfos = {&time};
  v.ClaimImage = &sparkle;
  v.textReward = &reward;
  v.gameObjectClaimActives = {&ready};
  v.gameObjectClaimInactives = {&waiting};
  RewardHooks hooks = ctx_.controller ? ControllerRewardHooks(*ctx_.controller) : RewardHooks{};
  // coinTransfer does not exist yet at this point of Build. The hook reads the member when it is
  // called, by which time it is set.
  hooks.coinTransfer = [this](int from1, int to1, int from2, int to2) {
    coinTransfer->GoTransfer(from1, to1, from2, to2);
  };
  timedGift_ = std::make_unique<TimedRewardsView>(*timedRewards_, *ctx_.services.prefs, std::move(hooks), v);
}

// ---- screen hooks

void UIScreenTitle::Initialize() {
  if (WordSearchController::Exists()) {
    auto& c = WordSearchController::Instance();
    // Guards against a repeated call: a second subscription would overwrite the handle and leave
    // the first one impossible to remove.
    if (!subscribed_) {
      boardStateHandle_ = c.OnBoardStateChanged.Add([this] { UpdateUI(); });
      subscribed_ = true;
    }
    gameObjectSetting->SetActive(!c.featured);
    // In the featured layout both sound buttons go on here; UpdateSound, called at each showing,
    // leaves the fitting one.
    buttonSoundON->SetActive(c.featured);
    buttonSoundOFF->SetActive(c.featured);
  }
  BindTapjoyViews();
  if (timedGift_) timedGift_->Start();
}

// Sound, coin count and Continue are refreshed before the controller check, since those helpers
// cope without one themselves; what follows uses it directly.
void UIScreenTitle::OnShowing(const std::string& /*data*/) {
  UpdateSound();
  UpdateUI();
  UpdateUIScreen();
  if (!WordSearchController::Exists()) return;
  auto& c = WordSearchController::Instance();
  SetText(WatchMovieCoinsText, std::to_string(c.watchMovieFreeCoin));
  // Measured from where it was built, so repeated showings never lift it further.
  if (adHandlingObject) adHandlingObject->SetAnchoredY(adHandlingStartY_ - c.AdHeight);
  // The start is counted first, then the achievement for it is checked. The flag keeps later
  // showings from counting again.
  if (!FirstStartApp) {
    c.PlayCount(WordSearchController::PlayCountType::Result, "FirstStart", 1, false);
    FirstStartApp = true;
    c.CheckAchievement(WordSearchController::AchievementType::AppRunCount);
  }
  // Offer currency may have been earned while the game was away.
  UpdateTapjoyCoins();
}

void UIScreenTitle::UpdateUIScreen() {
  if (WordSearchController::Exists()) SetText(CoinsText, std::to_string(WordSearchController::Instance().GetCoins()));
}

void UIScreenTitle::Update(float dt) {
  // Polled, so a manager that appears later or changes its view values is picked up without a
  // notification.
  BindTapjoyViews();
  if (timedGift_) timedGift_->Step(dt);
}

void UIScreenTitle::UpdateSound() {
  const bool featured = WordSearchController::Exists() && WordSearchController::Instance().featured;
  if (!featured) {
    buttonSoundON->SetActive(false);
    buttonSoundOFF->SetActive(false);
    return;
  }
  const bool on = SoundIsOn(ctx_.sound);
  buttonSoundON->SetActive(!on);
  buttonSoundOFF->SetActive(on);
}

void UIScreenTitle::UpdateUI() {
  if (loadingObject) loadingObject->SetActive(false);
  UpdateContinue();
}

bool UIScreenTitle::CanContinue() {
  return WordSearchController::Exists() && WordSearchController::Instance().HasUnfinishedBoard();
}

void UIScreenTitle::UpdateContinue() {
  const bool can = CanContinue();
  continueButton->SetActive(can);
  // PLAY makes room for Continue above it.
  if (can) {
    // With Continue shown, it takes 484 to 572 and PLAY 584 to 704; alone, PLAY grows to 150 high
    // and takes 540 to 690. Both use columnX_, or they would jump back to the middle in landscape
    // when a board changes.
    continueButton->Place({0.5f, 0}, {columnX_, 484}, {400, 88});
    playButton->Place({0.5f, 0}, {columnX_, 584}, {480, 120});
  } else {
    playButton->Place({0.5f, 0}, {columnX_, 540}, {480, 150});
  }
}

void UIScreenTitle::Arrange(bool wide) {
  // Landscape: the portrait column on the left and the cards on the right, level with
  // PLAY; portrait keeps the column with the cards along the bottom.
  columnX_ = wide ? -(kWideMenuWidth - ui::kPortraitReference.x) / 2 : 0;
  // Nodes are held by handle, so one that has gone is skipped. The offset is added to the portrait
  // x, and is 0 in portrait.
  for (const auto& [handle, x] : column_)
    if (ui::Node* n = handle.Get()) n->SetAnchoredX(x + columnX_);
  if (adHandlingObject) {
    const ui::Vec2 size = adHandlingObject->SizeDelta();
    // Portrait: along the bottom edge; landscape: centred on the view's height.
    adHandlingStartY_ = wide ? -(ui::kPortraitReference.y - size.y) / 2 : -kCardsBottomGap;
    adHandlingObject->Place({0.5f, 1}, {wide ? (kWideMenuWidth - size.x) / 2 - 40 : 0, adHandlingStartY_}, size);
    // Place put the cards at their resting height. On a visible screen the banner's height is
    // taken off again here; otherwise OnShowing does it.
    if (IsDisplayed && WordSearchController::Exists())
      adHandlingObject->SetAnchoredY(adHandlingStartY_ - WordSearchController::Instance().AdHeight);
  }
}

void UIScreenTitle::OnContinueButtonClicked() {
  // The board may have ended since the button was shown. Then the layout is corrected instead of
  // opening anything.
  if (!CanContinue()) {
    UpdateContinue();
    return;
  }
  if (auto* s = Screens()) s->ContinueBoard();
}

void UIScreenTitle::BindTapjoyViews() {
  const bool present = TapjoyManager::Exists();
  // Without the offer-wall adapter there is nothing to offer.
  ui::Node& offers = *buttonOfferwall->Parent();
  // Compared first, because this runs at each Update and the cards need a new layout only when the
  // offer wall comes or goes.
  if (offers.ActiveSelf() != present) {
    offers.SetActive(present);
    LayoutBottom();
  }
  if (!present) return;
  TapjoyManager::Views& v = TapjoyManager::Instance().views;
  // Handed over once; the flag also tells the destructor that there is a callback to take back.
  if (!tapjoyBound_) {
    v.coinTransfer = [this](int from1, int to1, int from2, int to2) { coinTransfer->GoTransfer(from1, to1, from2, to2); };
    tapjoyBound_ = true;
  }
  buttonOfferwall->SetActive(v.buttonOfferwall.shown);
  buttonOfferwall->Get<ui::Button>()->interactable = v.buttonOfferwall.interactable;
  buttonGetTapjoyCoins->SetActive(v.buttonGetTapjoyCoins.shown);
  // Nothing to collect while the balance is empty.
  buttonGetTapjoyCoins->Get<ui::Button>()->interactable =
      v.buttonGetTapjoyCoins.interactable && TapjoyManager::Instance().GetCurrency() > 0;
  SetText(textTapjoyCoins, v.textTapjoyCoins.empty() ? "0" : v.textTapjoyCoins);
}

// ---- controls

void UIScreenTitle::OnSettingButtonClicked() {
  if (auto* s = Screens()) s->Show(ScreenId::Setting);
}

void UIScreenTitle::OnTapToPlayButtonClicked() {
  if (auto* s = Screens()) s->Show(ScreenId::PickChar);
}

void UIScreenTitle::OnFacebookButtonClicked() {
  IOpenUrl* open = ctx_.services.openUrl;
  // A missing service and a failed opening end the same way, in the warning and the notice.
  if (open && open->OpenUrl(settings_.SocialLink())) return;
  Log::Warning("[UIScreenTitle] The social page could not be opened: {}", settings_.SocialLink());
  if (notice_) notice_->Show(tr::Text("notice.oops"), tr::Text("title.pageFailed"), icons::kSocial);
}

void UIScreenTitle::OnLeaderboardButtonClicked() {
  if (WordSearchController::Exists()) WordSearchController::Instance().ShowLeaderboardUI();
}

void UIScreenTitle::OnAchievementsButtonClicked() {
  if (WordSearchController::Exists()) WordSearchController::Instance().ShowAchievementsUI();
}

void UIScreenTitle::OnHiding() { HidePopups({codeEntry}); }

void UIScreenTitle::OnEnterCodeClicked() {
  if (!codeEntry || !WordSearchController::Exists()) return;
  // A tap that lands while the title slides out opens nothing over the next screen.
  if (auto* s = Screens(); s && s->CurrentScreen() != ScreenId::Title) return;
  // The callback returns a string to the popup: empty means the code was accepted, otherwise it is
  // the reason for refusing it.
  codeEntry->Open("", [this](const std::string& code) {
    auto& c = WordSearchController::Instance();
    auto* s = Screens();
    // Over an unfinished board the code is checked first and started once the player chose.
    if (s && c.UnfinishedBoardHoldsWork()) {
      // Only checked, not started, so the unfinished board survives if the player decides to keep
      // it.
      std::string refused = c.CheckBoardCode(code);
      if (refused.empty())
        s->StartNewBoard([this, code] {
          // This runs once the player has chosen, so the controller is fetched again rather than
          // captured.
          auto& c = WordSearchController::Instance();
          // Starting can still be refused although the check passed. The entry popup may have had
          // its answer by then, so the reason goes to a notice.
          const std::string late = c.StartBoardCode(code);
          if (late.empty()) {
            if (auto* s = Screens()) s->Show(ScreenId::Game);
          } else if (notice_) {
            notice_->Show(tr::Text("notice.oops"), late, icons::kClose);
          }
        });
      return refused;
    }
    // Either no work is at stake or there is no screen controller to ask through, so the code is
    // started at once.
    const std::string refused = c.StartBoardCode(code);
    if (refused.empty() && s) s->Show(ScreenId::Game);
    return refused;
  });
}

void UIScreenTitle::OnShareButtonClicked() {
  IShare* share = ctx_.services.share;
  std::string message = settings_.ShareText();
  // After a board from a code, the invitation carries it, so a friend can race on it.
  if (WordSearchController::Exists())
    if (const auto& code = WordSearchController::Instance().ActiveBoardCode())
      message += "\n" + tr::Text("share.code", {{"code", *code}});
  const ShareResult result = share ? share->ShareText(message, tr::Text("title.share")) : ShareResult::NotShared;
  if (result == ShareResult::NotShared) {
    Log::Warning("[UIScreenTitle] The share text could not be handed on.");
    if (notice_) notice_->Show(tr::Text("notice.oops"), tr::Text("title.shareFailed"), icons::kShare);
    return;
  }
  // Without a share sheet the text went to the clipboard: say so.
  if (notice_ && result == ShareResult::Copied)
    notice_->Show(tr::Text("title.copied"), tr::Text("title.copiedMessage"), icons::kClipboard);
}

void UIScreenTitle::OnClickWatchMovieFreeCoins() {
  if (!WordSearchController::Exists()) return;
  // Coins are not added here but when the completion callback fires; the return value only says
  // whether the advertisement was shown.
  const bool shown = WordSearchController::Instance().ShowRewardedAd(
      ID::UIScreenTitle_FreeCoins, [this] { freeCoinsCompleted.Invoke(); }, nullptr);
  if (!shown)
    if (auto* s = Screens()) s->ShowAds(true);
}

void UIScreenTitle::OnClickWatchMovieFreeCoinsEnd() {
  if (!WordSearchController::Exists()) return;
  auto& c = WordSearchController::Instance();
  const int32_t f = c.watchMovieFreeCoin;
  // Read before AddCoins, because the animation needs the old total. With 200 coins and a reward
  // of 50 it is called with 0, 50, 200, 250.
  const int32_t coins = c.GetCoins();
  coinTransfer->GoTransfer(0, f, coins, balance::Sum(coins, f));
  c.AddCoins(f);
}

void UIScreenTitle::OnClickOfferWall() {
  if (!WordSearchController::Exists()) return;
  // No completion handler: earned currency is not paid out here but shown as a balance, asked for
  // at the next showing.
  const bool shown = WordSearchController::Instance().ShowRewardedAd(ID::OfferWall, nullptr, nullptr);
  if (!shown)
    if (auto* s = Screens()) s->ShowAds(true);
}

void UIScreenTitle::UpdateTapjoyCoins() {
  if (TapjoyManager::Exists()) TapjoyManager::Instance().GetCurrencyBalance();
}

void UIScreenTitle::OnClickGetTapjoyCoins() {
  if (!TapjoyManager::Exists()) return;
  TapjoyManager::Instance().GetTapjoyCoins();
  // Brings the card up to date at once instead of waiting for the next Update.
  BindTapjoyViews();
}

void UIScreenTitle::OnClickSoundON() { ToggleSoundValueChanged(true); }
void UIScreenTitle::OnClickSoundOFF() { ToggleSoundValueChanged(false); }

void UIScreenTitle::ToggleSoundValueChanged(bool change) {
  // The state is set before UpdateSound, which reads it back to choose the button, and before the
  // click, which would otherwise come while sound is off.
  SetSoundOn(ctx_.sound, change);
  if (WordSearchController::Exists()) WordSearchController::Instance().soundToggle = change ? 1 : 0;
  UpdateSound();
  // Switched on: the tap itself is the first sound heard.
  if (change) PlayClick(ctx_.sound);
}
