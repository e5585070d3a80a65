#include "screens/MenuScreens.h"

#include <algorithm>
#include <filesystem>

#include "core/WordSearchController.h"
#include "platform/IGameServices.h"
#include "platform/ui/Node.h"
#include "popups/AchievementsPopup.h"
#include "popups/CategoryUnlockPopup.h"
#include "popups/LeaderboardPopup.h"
#include "popups/NewCharPopUp.h"
#include "popups/NoticePopup.h"
#include "look/GameContext.h"
#include "screens/UIScreenController.h"
#include "screens/UIScreenMode.h"
#include "screens/UIScreenModeDaily.h"
#include "screens/UIScreenModeDetail.h"
#include "screens/UIScreenTitle.h"

namespace {

MenuSettings ReadSettings() {
  if (!WordSearchController::Exists()) return {};
  const std::string& dir = WordSearchController::Instance().Content().contentDir;
  if (dir.empty()) return {};
  return LoadMenuSettings((std::filesystem::path(dir) / MenuSettings::FileName).string()).settings;
}

}  // namespace

MenuScreens::MenuScreens(GameContext& ctx, MenuDeps deps)
    : ctx_(ctx), settings_(deps.settings ? *deps.settings : ReadSettings()) {
  ui::Node& noticeNode = NoticePopup::BuildNode(ctx_);
  ui::Node& unlockNode = CategoryUnlockPopup::BuildNode(ctx_);
  ui::Node& leaderboardNode = LeaderboardPopup::BuildNode(ctx_);
  ui::Node& achievementsNode = AchievementsPopup::BuildNode(ctx_);
  ui::Node& newCharNode = NewCharPopUp::BuildNode(ctx_, "dailyNewChar");
  for (ui::Node* n : {&noticeNode, &unlockNode, &leaderboardNode, &achievementsNode, &newCharNode})
    nodes_.push_back(n->Handle());
  notice_ = std::make_unique<NoticePopup>(ctx_, noticeNode);
  unlock_ = std::make_unique<CategoryUnlockPopup>(ctx_, unlockNode);
  leaderboard_ = std::make_unique<LeaderboardPopup>(ctx_, leaderboardNode);
  achievements_ = std::make_unique<AchievementsPopup>(ctx_, achievementsNode);
  dailyNewChar_ = std::make_unique<NewCharPopUp>(ctx_, newCharNode, NewCharPopUp::Buttons::UseAndClose);
  if (!ctx_.SharedPopup("notice")) ctx_.sharedPopups["notice"] = notice_.get();

  title_ = std::make_unique<UIScreenTitle>(ctx_, ScreenNode("title"), settings_, deps.timedRewards, notice_.get());
  mode_ = std::make_unique<UIScreenMode>(ctx_, ScreenNode("mode"));
  detail_ = std::make_unique<UIScreenModeDetail>(ctx_, ScreenNode("modedetail"), unlock_.get(), notice_.get());
  daily_ = std::make_unique<UIScreenModeDaily>(ctx_, ScreenNode("modedaily"), deps.dailyRewards,
                                               dailyNewChar_.get(), notice_.get(), settings_.waitNextUI);

  // The popups sit above the screens; the notice above the other popups.
  noticeNode.SetAsLastSibling();

  if (IGameServices* gs = ctx_.services.gameServices) {
    leaderboardHandle_ = gs->OnLeaderboardUIRequested.Add([this] { leaderboard_->Show(); });
    achievementsHandle_ = gs->OnAchievementsUIRequested.Add([this] { achievements_->Show(); });
  }
  if (deps.registerScreens && ctx_.screenController) {
    for (UIScreen* s : Screens()) ctx_.screenController->uiScreens.push_back(s);
    registered_ = true;
  }
}

MenuScreens::~MenuScreens() {
  if (IGameServices* gs = ctx_.services.gameServices) {
    gs->OnLeaderboardUIRequested.Remove(leaderboardHandle_);
    gs->OnAchievementsUIRequested.Remove(achievementsHandle_);
  }
  if (registered_ && ctx_.screenController) {
    auto& list = ctx_.screenController->uiScreens;
    const auto mine = Screens();
    std::erase_if(list, [&](UIScreen* s) { return std::find(mine.begin(), mine.end(), s) != mine.end(); });
    UIScreenController& sc = *ctx_.screenController;
    if (std::find(mine.begin(), mine.end(), sc.currentUIScreen) != mine.end()) sc.currentUIScreen = nullptr;
    if (std::find(mine.begin(), mine.end(), sc.lastUIScreen) != mine.end()) sc.lastUIScreen = nullptr;
  }
  if (ctx_.SharedPopup("notice") == notice_.get()) ctx_.sharedPopups.erase("notice");
  daily_.reset();
  detail_.reset();
  mode_.reset();
  title_.reset();
  dailyNewChar_.reset();
  achievements_.reset();
  leaderboard_.reset();
  unlock_.reset();
  notice_.reset();
  // Nothing of ours may run again from the tree: tweens and updates stop with the nodes.
  for (auto& h : nodes_)
    if (ui::Node* n = h.Get()) n->Destroy();
}

ui::Node& MenuScreens::ScreenNode(const char* id) {
  ui::Node* n = ctx_.screenLayer.Find(id);
  if (!n) {
    n = &ctx_.screenLayer.CreateChild(id);
    n->Stretch();
  }
  nodes_.push_back(n->Handle());
  return *n;
}

std::vector<UIScreen*> MenuScreens::Screens() const { return {title_.get(), mode_.get(), detail_.get(), daily_.get()}; }

std::unique_ptr<MenuScreens> BuildMenuScreens(GameContext& ctx, MenuDeps deps) {
  return std::make_unique<MenuScreens>(ctx, std::move(deps));
}
