/*
 * Builds the app-wide popups and connects them to the rest of the game. Button clicks go mostly to
 * the screen navigator, which is looked up at each click, while controller events keep the pause
 * and board-choice messages current and bring up the failed-save notice. A callback run every
 * frame keeps the popups in front of ones built later. The destructor takes back what the
 * constructor handed out: the event handlers, the navigator's popup pointers and the "needCoins"
 * entry.
 */
#include "popups/AppPopups.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/WordSearchController.h"
#include "platform/IPushNotifications.h"
#include "platform/IStoreRating.h"
#include "platform/Log.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "popups/AdOverlay.h"
#include "popups/NeedCoinsPopup.h"
#include "popups/PlainPopup.h"
#include "popups/StoreRatingPopup.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "look/ScreenNavigator.h"
#include "platform/Texts.h"

using namespace menu;

namespace {
// Over a timed board the pause hides the letters: the clock is stopped, so no searching.
constexpr ui::Color kPauseCoverTimed{0.08f, 0.09f, 0.14f, 0.97f};
}  // namespace

namespace {

// Called at click time, not at construction, so a navigator set later is found as well. The
// handlers test for null and then do nothing.
ScreenNavigator* Screens(const GameContext& ctx) { return NavigatorOf(ctx); }

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return s;
}

}  // namespace

AppPopups::AppPopups(GameContext& ctx) : ctx_(ctx), scope_(ctx.scheduler) {
  layer = &ctx.popupLayer.CreateChild("app");
  layer->Stretch();

  quitPopup = std::make_unique<PlainPopup>(
      *layer, "quit",
      PlainPopupContent{icons::kClose, tr::Text("quit.title"), tr::Text("quit.message"),
                        {{"no", tr::Text("quit.stay"), colors::kMint}, {"yes", tr::Text("button.quit"), colors::kCoral}}}, ctx_.sound);
  quitPopup->OnClick("yes", [this] {
    if (auto* s = Screens(ctx_)) s->OnClickQuitYes();
  });
  quitPopup->OnClick("no", [this] {
    if (auto* s = Screens(ctx_)) s->ShowQuit(false);
  });

  pausePopup = std::make_unique<PlainPopup>(
      *layer, "pauseMenu",
      PlainPopupContent{"pause", tr::Text("pause.title"), tr::Text("pause.message"),
                        {{"resume", tr::Text("pause.resume"), colors::kMint}, {"quit", tr::Text("button.quit"), colors::kCoral}}}, ctx_.sound);
  pausePopup->OnClick("resume", [this] {
    if (auto* s = Screens(ctx_)) s->ShowPause(false);
  });
  pausePopup->OnClick("quit", [this] {
    if (auto* s = Screens(ctx_)) s->OnClickPauseQuit();
  });

  adsPopup = std::make_unique<PlainPopup>(
      *layer, "noAds",
      PlainPopupContent{icons::kMovie, tr::Text("noads.title"), tr::Text("noads.message"), {{"ok", tr::Text("button.ok"), colors::kSky}}}, ctx_.sound);
  adsPopup->OnClick("ok", [this] {
    if (auto* s = Screens(ctx_)) s->ShowAds(false);
  });

  reviewPopup = std::make_unique<PlainPopup>(
      *layer, "review",
      PlainPopupContent{icons::kStar, tr::Text("review.title"), tr::Text("review.message"),
                        {{"later", tr::Text("button.later"), colors::kLilac}, {"rate", tr::Text("button.rateUs"), colors::kMint}}}, ctx_.sound);
  reviewPopup->OnClick("later", [this] {
    if (auto* s = Screens(ctx_)) s->ShowReview(false);
  });
  reviewPopup->OnClick("rate", [this] {
    // Hidden before the service is looked up, so the popup also goes away where there is no store
    // rating.
    if (auto* s = Screens(ctx_)) s->ShowReview(false);
    IStoreRating* rating = ctx_.services.storeRating;
    if (!rating) return;
    IPushNotifications* push = ctx_.services.push;
    WordSearchController* controller = ctx_.controller;
    // The answer may come after this object is gone, so the callback captures no this, only plain
    // pointers and a weak reference to alive_. Once that has expired the controller is left alone.
    // The log line and the tag do not depend on it, so push has to outlive the request.
    rating->RequestReview([push, controller, alive = std::weak_ptr<int>(alive_)](RatingAnswer answer) {
      Log::Info(std::string("storereview - ") + RatingAnswerName(answer));
      if (push) push->SendTag("storereview", Lower(RatingAnswerName(answer)));
      if (controller && !alive.expired()) controller->OnRatingAnswered(answer);
    });
  });

  boardChoicePopup = std::make_unique<PlainPopup>(
      *layer, "boardChoice",
      PlainPopupContent{.picture = icons::kClipboard,
                        .title = tr::Text("boardchoice.title"),
                        .message = tr::Text("boardchoice.message"),
                        .buttons = {{"continue", tr::Text("boardchoice.continue"), colors::kMint},
                                    {"new", tr::Text("boardchoice.new"), colors::kCoral}},
                        .stacked = true},
      ctx_.sound);
  boardChoicePopup->OnClick("continue", [this] {
    if (auto* s = Screens(ctx_)) s->OnClickContinueBoard();
  });
  boardChoicePopup->OnClick("new", [this] {
    if (auto* s = Screens(ctx_)) s->OnClickStartNewBoard();
  });

  // Told once per run: a failed save keeps the previous file and is tried again at the next
  // step, but the player should know that what they earn may not be kept.
  saveFailedPopup = std::make_unique<PlainPopup>(
      *layer, "saveFailed",
      PlainPopupContent{icons::kClose, tr::Text("savefailed.title"), tr::Text("savefailed.message"),
                        {{"ok", tr::Text("button.ok"), colors::kSky}}}, ctx_.sound);
  // Hides itself directly, because this popup is not among those given to the navigator in
  // WidePopups.
  saveFailedPopup->OnClick("ok", [this] { saveFailedPopup->Hide(true); });
  // Without a controller the popups still work, but their messages stay as built and the
  // failed-save notice never comes up.
  if (ctx_.controller) {
    WordSearchController* c = ctx_.controller;
    const Event::Handle h = c->OnSaveFailed.Add([this] { saveFailedPopup->Show(true); });
    // A board from a code shows its code on the pause menu, to be read out or shared.
    const Event::Handle board = c->OnBoardStateChanged.Add([this, c] {
      const auto& code = c->ActiveBoardCode();
      const bool timed = c->IsTimedMode();
      // Rebuilt in full at each change, so the code of an earlier board does not linger. A board
      // with a code adds it on a line of its own; others get the plain message.
      pausePopup->SetMessage(tr::Text(timed ? "pause.message" : "pause.messageBoard") +
                             (code ? "\n" + tr::Text("pause.code", {{"code", *code}}) : std::string()));
      // The same popup serves timed and untimed boards, so the colour is set both ways; setting
      // only the dark one would leave it on the next untimed board.
      if (ui::Node* cover = pausePopup->Node().FindPath("content/backdrop"))
        if (auto* image = cover->Get<ui::Image>()) image->color = timed ? kPauseCoverTimed : PopupLook{}.backdrop;
      UpdateBoardChoice();
    });
    const Event::Handle found = c->OnWordFound.Add([this] { UpdateBoardChoice(); });
    // The controller outlives the popups (the game drops its screens first).
    unsubscribeSaveFailed_ = [c, h, board, found] {
      c->OnSaveFailed.Remove(h);
      c->OnBoardStateChanged.Remove(board);
      c->OnWordFound.Remove(found);
    };
  }

  needCoinsPopup = std::make_unique<NeedCoinsPopup>(ctx, NeedCoinsPopup::BuildNode(ctx));
  // Moved from where BuildNode put it into the app layer, so that it comes to the front together
  // with the other popups.
  needCoinsPopup->Node().SetParent(*layer);
  // The map holds a plain pointer; needCoinsPopup stays the owner, and the destructor removes the
  // entry.
  ctx.sharedPopups["needCoins"] = needCoinsPopup.get();

  adOverlay = std::make_unique<AdOverlay>(ctx, AdOverlay::BuildNode(ctx));
  storeRating = std::make_unique<StoreRatingPopup>(ctx.overlayLayer, ctx.services.storeRating, ctx.sound);

  if (ScreenNavigator* s = ctx.navigator) {
    s->UseAppWidePopups(WidePopups());
    // Remembered so that the destructor can tell whether the navigator it gave the popups to is
    // still the live one.
    wired_ = s;
  }

  // Popups built later (a screen's own) would otherwise be drawn over these.
  scope_.EveryFrame([this](float) {
    // Moves the layer only when it is not last already: among 4 children the last index is 3.
    if (layer->SiblingIndex() != static_cast<int>(ctx_.popupLayer.ChildCount()) - 1) layer->SetAsLastSibling();
    // The ad overlay and its tap guard make themselves the last sibling when they appear, so the
    // rating dialog is raised anew each frame while it shows.
    if (storeRating && storeRating->IsDisplayed()) storeRating->Node().SetAsLastSibling();
    return true;
  });
}

// Runs before the members are destroyed, so the pointers from WidePopups are still valid while the
// navigator forgets them.
AppPopups::~AppPopups() {
  if (unsubscribeSaveFailed_) unsubscribeSaveFailed_();
  // wired_ may point to a navigator that is already gone; it is used only if it is still the live
  // one.
  if (wired_ && ScreenNavigator::Live() == wired_) wired_->ForgetAppWidePopups(WidePopups());
  auto it = ctx_.sharedPopups.find("needCoins");
  // Another popup may have been registered under the same name since; only this object's own entry
  // is erased.
  if (it != ctx_.sharedPopups.end() && it->second == needCoinsPopup.get()) ctx_.sharedPopups.erase(it);
}

// Fills in the counts of the active board, for example 3 found of 12. With no board the last
// message stays as it is.
void AppPopups::UpdateBoardChoice() {
  const WordSearchController* c = ctx_.controller;
  const Board* board = c ? c->ActiveBoard() : nullptr;
  if (!board) return;
  boardChoicePopup->SetMessage(tr::Text("boardchoice.message", {{"found", std::to_string(c->FoundWords().size())},
                                                                 {"all", std::to_string(board->usedWords.size())}}));
}

// The values are given by position, so their order has to match the fields of AppWidePopups.
AppWidePopups AppPopups::WidePopups() const {
  return {quitPopup.get(), pausePopup.get(), adsPopup.get(), reviewPopup.get(), boardChoicePopup.get()};
}

std::unique_ptr<AppPopups> BuildAppPopups(GameContext& ctx) { return std::make_unique<AppPopups>(ctx); }
