/*
 * Shows the presenter's current advertisement as a full-screen view, polled once a frame. The
 * constructor builds the whole node tree up front, leaves it hidden and schedules Update, which
 * compares phase_ with whether the presenter has an ad and moves between Hidden, Playing and
 * Earned. While an ad plays, the close and install buttons only pass the wish to the presenter;
 * the view changes when a later Update finds the ad gone. By then the ad can no longer be read, so
 * Ended decides from what Begin, Follow and OnClickClose stored.
 */
#include "popups/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Dismissable.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/NodeText.h"
#include "ui/Text.h"
#include "ui/Tweener.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "platform/Texts.h"
#include "platform/Utf.h"

using namespace menu;

namespace {

constexpr ui::Color kBackdrop{0.05f, 0.06f, 0.11f, 0.94f};
constexpr ui::Color kWhite = ui::Color::White();
constexpr float kCardTop = 150;
constexpr ui::Vec2 kCardSize{640, 900};
// A vanished ad that had at most this much left (beyond the frame) ran to its end.
constexpr double kEndSlack = 0.25;

// The sample board: every row a real word of the player's language, as the sweep reads
// them. A translation that is not five words of five letters falls back to the English.
constexpr int kSide = 5;
// Splits at spaces and skips empty pieces, so double spaces do no harm. The last word has no space
// after it: find gives npos, which min cuts to the text's size. For "AB CD" the ends are 2 and 5,
// and at becomes 6, which stops the loop.
std::vector<std::u16string> SampleRows() {
  auto rows = [](const std::string& text) {
    std::vector<std::u16string> out;
    for (size_t at = 0; at < text.size();) {
      const size_t end = std::min(text.find(' ', at), text.size());
      if (end > at) out.push_back(utf::FromUtf8Lenient(text.substr(at, end - at)));
      at = end + 1;
    }
    // Length is counted in UTF-16 units, the same units BuildHouseAd cuts out one by one with
    // substr(c, 1).
    const bool square = out.size() == kSide &&
                        std::all_of(out.begin(), out.end(), [](const std::u16string& w) { return w.size() == kSide; });
    return square ? out : std::vector<std::u16string>();
  };
  std::vector<std::u16string> shown = rows(tr::Text("ad.sample.words"));
  // The English text passes the same five-by-five test, so the result can still be empty. Find's
  // result is dereferenced at once, so the key has to exist in the English texts.
  if (shown.empty()) shown = rows(*tr::English().Find("ad.sample.words"));
  return shown;
}

// The Audience Network pays a rewarded video when it closes, watched or not.
bool PaysOnClose(const std::string& network) { return network == "AudienceNetwork"; }

using ui::SetText;

std::string KindText(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: return tr::Text("ad.kind.advertisement");
    case AdKind::Rewarded: return tr::Text("ad.kind.rewarded");
    case AdKind::Offerwall: return tr::Text("ad.kind.offers");
  }
  return "";
}

}  // namespace

ui::Node& AdOverlay::BuildNode(GameContext& ctx, std::string name) {
  ui::Node& node = ctx.overlayLayer.CreateChild(std::move(name));
  node.Stretch();
  return node;
}

// The presenter is read from ctx once, here; one set later is not noticed. A null presenter leaves
// the phase at Hidden for good.
AdOverlay::AdOverlay(GameContext& ctx, ui::Node& node)
    : ctx_(ctx), node_(node), presenter_(ctx.adPresenter), scope_(ctx.scheduler) {
  // Begin sets this group's alpha to 0 before it fades the overlay in, so the node must have one.
  group_ = node_.Get<ui::CanvasGroup>();
  if (!group_) group_ = &node_.Add<ui::CanvasGroup>();

  ui::Node& backdrop = node_.CreateChild("backdrop");
  backdrop.Stretch();
  backdrop.Add<ui::Image>(kBackdrop);  // a raycast target: nothing beneath gets the pointer

  source_ = &Label(node_, "source", "", kBodySize, fonts::kBody, kWhite, ui::HAlign::Left).GetNode();
  source_->Place({0, 0}, {32, 44}, {420, 48});

  ui::Node& pill = node_.CreateChild("countdownPill");
  pill.Place({1, 0}, {-136, 32}, {112, 72});
  pill.Add<ui::Image>("capsule", colors::kSun).raycastTarget = false;
  countdown_ = &Label(pill, "countdown", "", 40, fonts::kBold, colors::kInk).GetNode();

  close_ = &IconButton(node_, "close", icons::kClose, colors::kPaper, 88);
  close_->GetNode().Place({1, 0}, {-24, 24}, {88, 88});
  // Faded while it cannot be pressed yet.
  closeGroup_ = &close_->GetNode().Add<ui::CanvasGroup>();
  close_->onClick.Add([this] { OnClickClose(); });
  skipText_ = &Label(node_, "skip", "", 28, fonts::kBody, kWhite, ui::HAlign::Right).GetNode();
  skipText_->Place({1, 0}, {-24, 118}, {320, 40});

  card_ = &Panel(node_, "card", colors::kCream);

  // A sibling of node_ rather than a child: Hide switches node_ off and the guard on, so the guard
  // has to work without the overlay.
  tapGuard_ = &ctx.overlayLayer.CreateChild("tapGuard");
  tapGuard_->Stretch();
  tapGuard_->Add<ui::Image>(ui::Color::Clear());  // a raycast target that shows nothing
  tapGuard_->SetActive(false);

  auto& back = node_.Add<ui::Dismissable>();
  back.isOpen = [this] { return IsUp(); };
  // HandleBackKey's result is dropped here, as isOpen already tells whether the overlay is up.
  back.dismiss = [this] { HandleBackKey(); };
  card_->Place({0.5f, 0}, {0, kCardTop}, kCardSize);
  houseAd_ = &card_->CreateChild("houseAd");
  houseAd_->Stretch();
  BuildHouseAd(*houseAd_);
  offerWall_ = &card_->CreateChild("offerWall");
  offerWall_->Stretch();
  BuildOfferWall(*offerWall_);

  ui::Node& track = card_->CreateChild("progress");
  track.Place({0.5f, 1}, {0, -28}, {560, 18});
  track.Add<ui::Image>(colors::kShade).cornerRadius = 9;
  ui::Node& fill = track.CreateChild("fill");
  fill.Stretch();
  progress_ = &fill.Add<ui::Image>(colors::kMint);
  progress_->cornerRadius = 9;
  progress_->raycastTarget = false;
  progress_->fillAmount = 0;

  earned_ = &Panel(node_, "earned", colors::kPaper);
  earned_->Place({0.5f, 0.5f}, {0, -40}, {560, 560});
  Picture(*earned_, "check", "check", colors::kMint).Place({0.5f, 0}, {0, 48}, {150, 150});
  Label(*earned_, "title", tr::Text("ad.earned.title"), kHeadingSize, fonts::kDisplay).GetNode().Place({0.5f, 0}, {0, 220}, {500, 70});
  Label(*earned_, "message", tr::Text("ad.earned.message"), kBodySize + 2, fonts::kBody, colors::kInkSoft)
      .GetNode()
      .Place({0.5f, 0}, {0, 296}, {500, 56});
  ui::Button& done = PillButton(*earned_, "done", tr::Text("button.continue"), colors::kMint);
  done.GetNode().Place({0.5f, 1}, {0, -40}, {340, 108});
  done.onClick.Add([this] { OnClickDone(); });
  earned_->SetActive(false);

  node_.SetActive(false);
  // Update has to run while node_ is inactive too, because the Hidden phase is where a new ad is
  // noticed.
  scope_.EveryFrame([this](float dt) {
    Update(dt);
    return true;
  });
}

AdOverlay::~AdOverlay() = default;

void AdOverlay::BuildHouseAd(ui::Node& card) {
  Label(card, "title", tr::Text("ad.house.title"), kHeadingSize + 2, fonts::kDisplay).GetNode().Place({0.5f, 0}, {0, 40}, {580, 76});
  Label(card, "tagline", tr::Text("ad.house.tagline"), kBodySize, fonts::kBody, colors::kInkSoft)
      .GetNode()
      .Place({0.5f, 0}, {0, 120}, {580, 48});

  // A small board with a capsule sweeping over its words.
  constexpr float kCell = 84;
  constexpr float kGapCell = 8;
  // Five cells and the four gaps between them: 5 * 84 + 4 * 8 = 452.
  const float side = 5 * kCell + 4 * kGapCell;
  ui::Node& board = card.CreateChild("board");
  board.Place({0.5f, 0}, {0, 196}, {side, side});
  sweep_ = &board.CreateChild("sweep");
  sweep_->Place({0, 0}, {0, 0}, {side, kCell});
  auto& capsule = sweep_->Add<ui::Image>("capsule", colors::kSun.WithAlpha(0.75f));
  capsule.borders = {32, 32, 32, 32};
  capsule.raycastTarget = false;
  const std::vector<std::u16string> sample = SampleRows();
  // An empty sample adds no cells and leaves just the capsule; the second bound keeps sample[r] in
  // range.
  for (int r = 0; r < kSide && r < static_cast<int>(sample.size()); ++r) {
    for (int c = 0; c < kSide; ++c) {
      ui::Node& cell = board.CreateChild("cell" + std::to_string(r * 5 + c));
      // Cells lie 92 apart. Row 2, column 3 is "cell13", at x = 276 and y = 184.
      cell.Place({0, 0}, {c * (kCell + kGapCell), r * (kCell + kGapCell)}, {kCell, kCell});
      auto& img = cell.Add<ui::Image>(colors::kPaper.WithAlpha(0.7f));
      img.cornerRadius = 16;
      img.raycastTarget = false;
      Label(cell, "letter", utf::ToUtf8(sample[r].substr(c, 1)), 46, fonts::kBold);
    }
  }
  // The capsule was created before the cells, so it is moved to the end to sweep over them instead
  // of under them.
  sweep_->SetAsLastSibling();

  Label(card, "stars", "\u2605\u2605\u2605\u2605\u2605  4.8", 34, fonts::kBold, colors::kSun)
      .GetNode()
      .Place({0.5f, 0}, {0, 664}, {400, 48});
  ui::Button& install = PillButton(card, "install", tr::Text("ad.house.install"), colors::kCoral);
  install.GetNode().Place({0.5f, 0}, {0, 728}, {360, 100});
  install.onClick.Add([this] { OnClickInstall(); });
  // StartLoops and StopLoops need the node for the button's pulse.
  install_ = &install.GetNode();
}

void AdOverlay::BuildOfferWall(ui::Node& card) {
  Label(card, "title", tr::Text("ad.offers.title"), kHeadingSize + 2, fonts::kDisplay).GetNode().Place({0.5f, 0}, {0, 40}, {580, 76});
  Label(card, "tagline", tr::Text("ad.offers.tagline"), kBodySize, fonts::kBody, colors::kInkSoft)
      .GetNode()
      .Place({0.5f, 0}, {0, 120}, {580, 48});
  const std::string offers[3][2] = {{tr::Text("ad.offers.install"), "+35"},
                                    {tr::Text("ad.offers.finish"), "+50"},
                                    {tr::Text("ad.offers.rate"), "+10"}};
  for (int i = 0; i < 3; ++i) {
    ui::Node& row = Panel(card, "offer" + std::to_string(i), colors::kPaper);
    // A step of 150 with a height of 130 leaves gaps of 20: the rows start at 200, 350 and 500.
    row.Place({0.5f, 0}, {0, 200 + i * 150.0f}, {580, 130});
    ui::Text& text = Label(row, "text", offers[i][0], kBodySize, fonts::kBody, colors::kInk, ui::HAlign::Left);
    text.wrap = true;
    // The inset of 200 keeps wrapped text clear of the button, which takes 180 from the right
    // edge: 160 wide and 20 in.
    text.GetNode().Stretch({28, 10, 200, 10});
    ui::Button& go = PillButton(row, "go", offers[i][1], colors::kMint, 34);
    go.GetNode().Place({1, 0.5f}, {-20, 0}, {160, 84});
    go.onClick.Add([this] { OnClickInstall(); });
  }
}

// Asks the presenter afresh each frame and keeps no pointer to the ad between frames. An ad that
// is there is begun or followed; one that has gone while Playing is handed to Ended.
void AdOverlay::Update(float dt) {
  const CurrentAdvertisement* ad = presenter_ ? presenter_->Current() : nullptr;
  switch (phase_) {
    case Phase::Hidden:
      if (ad) Begin(*ad);
      break;
    case Phase::Playing:
      if (ad) Follow(*ad);
      else Ended(dt);
      break;
    case Phase::Earned:
      // A new ad replaces the reward card at once, whatever is left of the card's time.
      if (ad) {
        Begin(*ad);
        break;
      }
      earnedLeft_ -= dt;
      if (earnedLeft_ <= 0) Hide(false);
      break;
  }
  // Stored after the switch, so that Ended sees the previous frame's length here and can take the
  // longer of the two.
  lastDt_ = dt;
}

// Copies the kind and placement, which Ended needs after the ad is gone, and clears the close
// flags, so that a skip of the previous ad cannot count against this one.
void AdOverlay::Begin(const CurrentAdvertisement& ad) {
  phase_ = Phase::Playing;
  kind_ = ad.kind;
  placement_ = ad.placement;
  closedHere_ = false;
  paysOnClose_ = false;
  Log::Info("[AdOverlay] Showing {} {} {}", ad.network, Name(ad.kind), ad.placement);
  node_.SetActive(true);
  // The tap guard may still be up from a Hide moments ago, and Hide made it the last sibling.
  // Without this move it would lie over the new ad.
  node_.SetAsLastSibling();
  card_->SetActive(true);
  earned_->SetActive(false);
  houseAd_->SetActive(ad.kind != AdKind::Offerwall);
  offerWall_->SetActive(ad.kind == AdKind::Offerwall);
  SetText(source_, KindText(ad.kind) + " \u00b7 " + ad.network);
  group_->alpha = 0;
  ctx_.tweener.FadeTo(node_, 1, 200);
  StartLoops();
  // Filling in the labels now keeps the previous ad's countdown and skip text from showing for a
  // frame.
  Follow(ad);
}

// Brings the view up to date with the ad and records lastRemaining_ and paysOnClose_, on which
// Ended relies once the ad has vanished.
void AdOverlay::Follow(const CurrentAdvertisement& ad) {
  lastRemaining_ = ad.remaining;
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is up. A negative
  // remainder counts as 0.
  const int secondsLeft = static_cast<int>(std::ceil(std::max(0.0, ad.remaining)));
  SetText(countdown_, std::to_string(secondsLeft));
  // With 5 of 20 seconds left the bar is 0.75 full. A zero duration gives a full bar instead of a
  // division by zero.
  progress_->fillAmount = ad.duration > 0 ? static_cast<float>(1.0 - ad.remaining / ad.duration) : 1.0f;
  SetCloseEnabled(ad.canCloseEarly);
  paysOnClose_ = ad.kind == AdKind::Rewarded && PaysOnClose(ad.network);
  if (!ad.canCloseEarly) {
    const double watched = ad.duration - ad.remaining;
    // Seconds until the ad may be skipped, rounded up: skippable after 5 with 1.8 watched leaves
    // 3.2, shown as 4.
    const int wait = static_cast<int>(std::ceil(std::max(0.0, ad.skippableAfter - watched)));
    SetText(skipText_, tr::Text("ad.skip.wait", {{"seconds", std::to_string(wait)}}));
  } else if (ad.kind == AdKind::Rewarded) {
    SetText(skipText_, paysOnClose_ ? tr::Text("ad.skip.rewardKept") : tr::Text("ad.skip.noReward"));
  } else {
    SetText(skipText_, "");
  }
  // The stage ends an ad whose time is up by itself; this only covers a zero-length one.
  if (ad.remaining <= 0 && presenter_) presenter_->Finish();
}

// Works out why the ad vanished. The last remainder seen can be a frame old, so the longer of the
// last two frames is allowed on top of kEndSlack: with frames of 0.016 and 0.033 the slack is
// 0.283, so an ad last seen at 0.2 ran out and one last seen at 3.0 did not.
void AdOverlay::Ended(float dt) {
  const double slack = std::max(dt, lastDt_) + kEndSlack;
  // A close by the player is a skip even within the slack, so closedHere_ is tested first.
  const bool ranOut = !closedHere_ && lastRemaining_ <= slack;
  // With paysOnClose_ set, a rewarded ad gets the card even after an early close. Only the card is
  // shown here; no reward is added by this class.
  if ((ranOut || paysOnClose_) && kind_ == AdKind::Rewarded) {
    Log::Info("[AdOverlay] Reward earned on {}", placement_);
    phase_ = Phase::Earned;
    earnedLeft_ = kEarnedSeconds;
    StopLoops();
    card_->SetActive(false);
    earned_->SetActive(true);
    SetText(countdown_, "0");
    SetCloseEnabled(false);
    SetText(skipText_, "");
    return;
  }
  if (closedHere_ && kind_ == AdKind::Rewarded) Log::Info("[AdOverlay] Skipped {}: no reward", placement_);
  Hide(closedHere_);
}

// Leaves from either visible phase. The tweens are killed so that a fade still running cannot work
// on alpha during the next showing. The tap guard goes up only when the overlay left by itself,
// since only then may a tap be on its way to something that has just gone.
void AdOverlay::Hide(bool byPlayer) {
  phase_ = Phase::Hidden;
  StopLoops();
  ctx_.tweener.KillAll(node_);
  node_.SetActive(false);
  if (byPlayer) return;
  tapGuard_->SetActive(true);
  tapGuard_->SetAsLastSibling();
  scope_.Wait(kTapGuardSeconds, [this] { tapGuard_->SetActive(false); });
}

void AdOverlay::SetCloseEnabled(bool enabled) {
  close_->interactable = enabled;
  closeGroup_->alpha = enabled ? 1.0f : 0.4f;
}

// Does not hide anything: Update does that when the presenter has no ad any more. closedHere_ is
// set only if the presenter accepts, so after a refused close the ad can still run out and earn
// its reward.
void AdOverlay::OnClickClose() {
  if (phase_ != Phase::Playing || !presenter_) return;
  if (presenter_->CloseEarly()) closedHere_ = true;
}

// Serves the house ad's install button and the offer rows' buttons alike.
void AdOverlay::OnClickInstall() {
  if (phase_ == Phase::Playing && presenter_) presenter_->Click();
}

void AdOverlay::OnClickDone() {
  if (phase_ == Phase::Earned) Hide(true);
}

bool AdOverlay::HandleBackKey() {
  switch (phase_) {
    case Phase::Hidden: return false;
    // The key does not look at the close button's interactable state; the presenter's CloseEarly
    // decides whether the ad may go.
    case Phase::Playing: OnClickClose(); return true;
    case Phase::Earned: OnClickDone(); return true;
  }
  return false;
}

// Starts the endless pulse and sweep. StopLoops leaves both nodes wherever their tweens were, so
// scale and position are reset first; otherwise a new loop would swing from a halfway point.
void AdOverlay::StartLoops() {
  ui::TweenOptions pulse;
  pulse.ease = ui::Ease::InOutQuad;
  pulse.loops = -1;
  pulse.yoyo = true;
  install_->SetScale(1);
  ctx_.tweener.ScaleTo(*install_, 1.07f, 600, pulse);
  ui::TweenOptions sweep;
  sweep.ease = ui::Ease::InOutQuad;
  sweep.loops = -1;
  sweep.yoyo = true;
  sweep_->SetAnchoredY(0);
  // Has to equal kCell + kGapCell in BuildHouseAd. Four steps of 92 put the capsule at 368, the
  // top of the fifth row.
  const float rowStep = 84 + 8;
  ctx_.tweener.MoveY(*sweep_, 4 * rowStep, 2400, sweep);
}

void AdOverlay::StopLoops() {
  ctx_.tweener.KillAll(*install_);
  ctx_.tweener.KillAll(*sweep_);
}
