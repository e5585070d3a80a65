/*
 * Builds the playing screen, makes its popups, and ties them together with raw pointers and click
 * handlers while one returned object owns them all. The result popups are pointed at a shared
 * reward popup, the screen is then told of its popups, and only after that is it entered in the
 * screen controller's list and its grid and word list handed to the game controller. Destroying
 * the returned object takes both registrations back, provided the two controllers still exist.
 */
#include "screens/GameScreenBuild.h"

#include "core/WordSearchController.h"
#include "ui/Node.h"
#include "playfield/CharacterGrid.h"
#include "playfield/PlayfieldSettings.h"
#include "playfield/WordList.h"
#include "popups/EmoticonPopup.h"
#include "popups/PlainPopup.h"
#include "popups/RewardPopup.h"
#include "popups/YouWinPopup.h"
#include "look/GameContext.h"
#include "screens/GameScreenSettings.h"
#include "look/MenuLook.h"
#include "screens/UIScreenController.h"
#include "screens/UIScreenGame.h"
#include "platform/Texts.h"

using namespace menu;

GameScreenParts::GameScreenParts() = default;

// The body runs before the members are destroyed, so the screen and its grid are still alive for
// these comparisons. Members then go in reverse order of declaration, the screen last.
GameScreenParts::~GameScreenParts() {
  if (screen && WordSearchController::Exists()) {
    auto& c = WordSearchController::Instance();
    // Clears the views only if the game controller still points at this screen's grid or list;
    // views that another screen has registered since then stay in place.
    if (c.characterGrid == &screen->Grid() || c.wordList == &screen->List()) c.SetBoardViews(nullptr, nullptr);
  }
  if (screen && UIScreenController::Exists()) std::erase(UIScreenController::Instance().uiScreens, screen.get());
}

std::unique_ptr<GameScreenParts> BuildGameScreen(GameContext& ctx, ui::Node& node, const GameScreenSettings* settings,
                                                 const PlayfieldSettings* playfield) {
  auto parts = std::make_unique<GameScreenParts>();
  const GameScreenSettings defaults;
  parts->screen = std::make_unique<UIScreenGame>(ctx, node, settings ? *settings : defaults, playfield);
  // The handlers below capture game by reference. That refers to the heap object owned by parts,
  // not to this local name, so they stay valid after parts is returned and for as long as the
  // screen lives.
  UIScreenGame& game = *parts->screen;

  // Over the avatar button, drawn above the rest of the screen and sliding with it.
  parts->emoticonPopup = std::make_unique<EmoticonPopup>(ctx, EmoticonPopup::BuildNode(node, {556, 96, 160, 160}));

  // Null when no playfield settings were given; the two result popups and the reward popup all
  // receive the same timing.
  const CoinTransferSettings* timing = playfield ? &playfield->coinTransfer : nullptr;
  parts->youWinPopup = std::make_unique<YouWinPopup>(ctx, YouWinPopup::BuildNode(ctx, "youWin", tr::Text("youwin.title")), nullptr,
                                                     timing);
  parts->sequentialYouWinPopup = std::make_unique<YouWinPopup>(
      ctx, YouWinPopup::BuildNode(ctx, "youWinSequential", tr::Text("youwin.sequence")), nullptr, timing);
  parts->rewardPopup = std::make_unique<RewardPopup>(ctx, RewardPopup::BuildNode(ctx), timing);
  parts->youWinPopup->rewardPopup = parts->rewardPopup.get();
  parts->sequentialYouWinPopup->rewardPopup = parts->rewardPopup.get();
  RewardPopup* reward = parts->rewardPopup.get();
  reward->nextClicked.Add([reward] {
    reward->Hide(true);
    reward->OnRewardedAdEnd();
  });

  parts->timesUpPopup = std::make_unique<PlainPopup>(
      ctx.popupLayer, "timesUp",
      PlainPopupContent{"emoji:\u23f0", tr::Text("timesup.title"), tr::Text("timesup.message"),
                        {{"giveUp", tr::Text("timesup.giveUp"), colors::kInkSoft}, {"continue", tr::Text("timesup.more"), colors::kMint}}}, ctx.sound);
  parts->timesUpPopup->OnClick("continue", [&game] { game.OnClickTimesUp(); });
  parts->timesUpPopup->OnClick("giveUp", [&game] { game.OnClickGiveUp(); });
  // The back key over these leaves the board as Back does (a board not finished stays to
  // be continued).
  for (Popup* p : std::initializer_list<Popup*>{parts->youWinPopup.get(), parts->sequentialYouWinPopup.get(),
                                                parts->timesUpPopup.get()})
    p->onBackKey = [&game] { game.OnBackButtonClicked(); };

  PlainPopup* hints = nullptr;
  parts->hintsPopup = std::make_unique<PlainPopup>(
      ctx.popupLayer, "noHints",
      PlainPopupContent{"hint", tr::Text("nohints.title"), tr::Text("nohints.message"),
                        {{"close", tr::Text("button.notNow"), colors::kInkSoft}, {"watch", tr::Text("button.watch"), colors::kMint}}}, ctx.sound);
  hints = parts->hintsPopup.get();
  // This handler needs the screen, the next only the popup. The popup pointer is captured by
  // value, since the local variable ends with this function.
  hints->OnClick("watch", [&game] { game.OnClickPopupHintsViewAd(); });
  hints->OnClick("close", [hints] { hints->Hide(true); });

  game.emoticonPopup = parts->emoticonPopup.get();
  game.youWinPopup = parts->youWinPopup.get();
  game.sequentialYouWinPopup = parts->sequentialYouWinPopup.get();
  game.timesUpPopup = parts->timesUpPopup.get();
  game.hintsPopup = hints;
  // The reaction popup is left out of this list; the screen reaches it through emoticonPopup
  // alone.
  game.hidePopups = {parts->youWinPopup.get(), parts->sequentialYouWinPopup.get(), reward, parts->timesUpPopup.get(),
                     hints};

  // The list holds a plain pointer, which the destructor of GameScreenParts erases again.
  if (ctx.screenController) ctx.screenController->uiScreens.push_back(&game);
  if (WordSearchController::Exists()) WordSearchController::Instance().SetBoardViews(&game.Grid(), &game.List());
  return parts;
}
