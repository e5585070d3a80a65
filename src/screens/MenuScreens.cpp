/*
 * Builds the menu part of the game in one constructor: shared popups first, then the language
 * question and the two typing popups, and finally the screens that are handed pointers to them.
 * Control comes back through callbacks: the game services' events open the leaderboard and
 * achievements, and the language buttons pass a code to the function held in importChosen_. The
 * destructor works the other way round, cutting off outside callers, dropping screens before the
 * popups they point to, and destroying the collected nodes at the end.
 */
#include "screens/MenuScreens.h"

#include <algorithm>
#include <filesystem>

#include "core/WordSearchController.h"
#include "platform/IGameServices.h"
#include "ui/Node.h"
#include "popups/AchievementsPopup.h"
#include "popups/CategoryUnlockPopup.h"
#include "popups/LeaderboardPopup.h"
#include "popups/NewCharPopup.h"
#include "popups/NoticePopup.h"
#include "popups/PlainPopup.h"
#include "popups/TextEntryPopup.h"
#include "board/BoardCode.h"
#include "core/OwnWordLists.h"
#include "look/GameContext.h"
#include "screens/ScreenTable.h"
#include "screens/UIScreenController.h"
#include "screens/UIScreenMode.h"
#include "screens/UIScreenModeDaily.h"
#include "screens/UIScreenModeDetail.h"
#include "screens/UIScreenTitle.h"
#include "platform/Language.h"
#include "platform/Texts.h"
#include "look/MenuLook.h"

namespace {

// Falls back to default settings when there is no controller yet or it has no content folder. Only
// the settings are kept here; the lists of faults and missing fields are dropped.
MenuSettings ReadSettings() {
  if (!WordSearchController::Exists()) return {};
  const std::string& dir = WordSearchController::Instance().Content().contentDir;
  if (dir.empty()) return {};
  return LoadMenuSettings((std::filesystem::path(dir) / MenuSettings::FileName).string()).settings;
}

}  // namespace

// Settings passed in deps win over the file, so menus.json is read only when deps.settings is
// empty.
MenuScreens::MenuScreens(GameContext& ctx, MenuDeps deps)
    : ctx_(ctx), settings_(deps.settings ? *deps.settings : ReadSettings()) {
  ui::Node& noticeNode = NoticePopup::BuildNode(ctx_);
  ui::Node& unlockNode = CategoryUnlockPopup::BuildNode(ctx_);
  ui::Node& leaderboardNode = LeaderboardPopup::BuildNode(ctx_);
  ui::Node& achievementsNode = AchievementsPopup::BuildNode(ctx_);
  ui::Node& newCharNode = NewCharPopup::BuildNode(ctx_, "dailyNewChar");
  // Handles rather than pointers are kept, because a node may leave the tree before the destructor
  // gets to it; Get() is tested there before Destroy().
  for (ui::Node* n : {&noticeNode, &unlockNode, &leaderboardNode, &achievementsNode, &newCharNode})
    nodes_.push_back(n->Handle());
  notice_ = std::make_unique<NoticePopup>(ctx_, noticeNode);
  unlock_ = std::make_unique<CategoryUnlockPopup>(ctx_, unlockNode);
  leaderboard_ = std::make_unique<LeaderboardPopup>(ctx_, leaderboardNode);
  achievements_ = std::make_unique<AchievementsPopup>(ctx_, achievementsNode);
  dailyNewChar_ = std::make_unique<NewCharPopup>(ctx_, newCharNode, NewCharPopup::Buttons::UseAndClose);
  // An already registered "notice" popup is left in place. The destructor makes the matching
  // check, so it removes the entry only if it is this object's own.
  if (!ctx_.SharedPopup("notice")) ctx_.sharedPopups["notice"] = notice_.get();

  // The language of an own list, asked when the player adds one: the game's first.
  std::vector<std::string_view> codes{tr::LanguageInUse()};
  // The language in use is already at the front, so it is skipped here to avoid a second button.
  // With de in use and en, de, fr shipped, the order becomes de, en, fr.
  for (const language::Shipped& l : language::All())
    if (l.code != tr::LanguageInUse()) codes.push_back(l.code);
  PlainPopupContent ask{"", tr::Text("import.language.title"), " ", {}};
  // The inner loop looks up the native name for each code while keeping the order of codes. The
  // first button gets its own colour to mark the game's language.
  for (std::string_view code : codes)
    for (const language::Shipped& l : language::All())
      if (l.code == code)
        ask.buttons.push_back({std::string(code), std::string(l.nativeName), code == codes.front() ? menu::colors::kMint : menu::colors::kSky});
  ask.buttons.push_back({"cancel", tr::Text("button.cancel"), menu::colors::kLilac});
  importLanguage_ = std::make_unique<PlainPopup>(ctx_.popupLayer, "importLanguage", ask, ctx_.sound);
  nodes_.push_back(importLanguage_->Node().Handle());
  // Each handler owns a std::string copy of its code, since the codes vector is gone once the
  // constructor returns and the handler runs much later.
  for (std::string_view code : codes)
    importLanguage_->OnClick(std::string(code), [this, code = std::string(code)] {
      importLanguage_->Hide(true);
      // The callback is moved into a local before it runs, so it may call AskImportLanguage again
      // without overwriting the function that is executing.
      if (auto chosen = std::move(importChosen_)) chosen(code);
    });
  importLanguage_->OnClick("cancel", [this] {
    importLanguage_->Hide(true);
    // Dropping the callback means a cancelled question reports nothing and frees whatever the
    // callback had captured.
    importChosen_ = nullptr;
  });

  TextEntryPopup::Options code;
  code.title = tr::Text("code.title");
  code.hint = tr::Text("code.hint");
  code.okLabel = tr::Text("code.play");
  // Typing is limited to the alphabet and the longest length board_code knows, so both follow that
  // module if it changes.
  code.keys = std::string(board_code::kAlphabet);
  code.maxLength = board_code::kOwnListLength;
  codeEntry_ = std::make_unique<TextEntryPopup>(ctx_, "codeEntry", code);
  nodes_.push_back(codeEntry_->Node().Handle());
  TextEntryPopup::Options name;
  name.title = tr::Text("ownlist.nameTitle");
  name.hint = tr::Text("ownlist.nameHint");
  name.okLabel = tr::Text("button.save");
  name.keys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
  name.maxLength = OwnWordLists::kMaxNameLength;
  name.upperCase = false;
  name.anyText = true;
  nameEntry_ = std::make_unique<TextEntryPopup>(ctx_, "nameEntry", name);
  nodes_.push_back(nameEntry_->Node().Handle());

  // The screens receive raw pointers, so every popup named here must already exist and must
  // outlive screens_. menuSettings points at the member settings_, not at deps, which ends with
  // the constructor.
  ScreenBuild build{ctx_};
  build.menuSettings = &settings_;
  build.timedRewards = deps.timedRewards;
  build.dailyRewards = deps.dailyRewards;
  build.notice = notice_.get();
  build.categoryUnlock = unlock_.get();
  build.dailyNewChar = dailyNewChar_.get();
  build.codeEntry = codeEntry_.get();
  build.nameEntry = nameEntry_.get();
  screens_ = std::make_unique<ScreenSet>(ScreenGroup::Menu, build, deps.registerScreens);
  for (const ui::NodeHandle& h : screens_->Nodes()) nodes_.push_back(h);

  // The popups sit above the screens; the notice above the other popups.
  noticeNode.SetAsLastSibling();

  // Game services are optional. Without them the handles stay 0 and the destructor skips the
  // removal under the same test.
  if (IGameServices* gs = ctx_.services.gameServices) {
    leaderboardHandle_ = gs->OnLeaderboardUIRequested.Add([this] { leaderboard_->Show(); });
    achievementsHandle_ = gs->OnAchievementsUIRequested.Add([this] { achievements_->Show(); });
  }
}

// The listeners capture this, so they are removed before any popup they would show is destroyed.
MenuScreens::~MenuScreens() {
  if (IGameServices* gs = ctx_.services.gameServices) {
    gs->OnLeaderboardUIRequested.Remove(leaderboardHandle_);
    gs->OnAchievementsUIRequested.Remove(achievementsHandle_);
  }
  if (ctx_.SharedPopup("notice") == notice_.get()) ctx_.sharedPopups.erase("notice");
  // Screens go before the popups because they were built with raw pointers to them.
  screens_.reset();
  dailyNewChar_.reset();
  achievements_.reset();
  leaderboard_.reset();
  unlock_.reset();
  importLanguage_.reset();
  notice_.reset();
  // Nothing of ours may run again from the tree: tweens and updates stop with the nodes.
  for (auto& h : nodes_)
    if (ui::Node* n = h.Get()) n->Destroy();
}

std::vector<UIScreen*> MenuScreens::Screens() const { return screens_->Screens(); }

// One question is pending at a time: a second call replaces the callback of the first, which then
// never runs. The callback is stored before the popup is shown, so a click always finds the
// current one.
void MenuScreens::AskImportLanguage(const std::string& name, std::function<void(const std::string& code)> chosen) {
  importChosen_ = std::move(chosen);
  importLanguage_->SetMessage(tr::Text("import.language.message", {{"name", name}}));
  importLanguage_->Show(true);
}
UIScreenTitle& MenuScreens::Title() const { return screens_->Get<ScreenId::Title>(); }
UIScreenMode& MenuScreens::Mode() const { return screens_->Get<ScreenId::Mode>(); }
UIScreenModeDetail& MenuScreens::ModeDetail() const { return screens_->Get<ScreenId::ModeDetail>(); }
UIScreenModeDaily& MenuScreens::ModeDaily() const { return screens_->Get<ScreenId::ModeDaily>(); }

std::unique_ptr<MenuScreens> BuildMenuScreens(GameContext& ctx, MenuDeps deps) {
  return std::make_unique<MenuScreens>(ctx, std::move(deps));
}
