#pragma once
// The menu screens of the screen table (title, mode, mode detail, daily) with their popups
// (category unlock, notice) and the local game services' leaderboard and achievement
// popups, built in one go. The screens' nodes are stretched children of ctx.screenLayer
// named after their ids, the popups' children of ctx.popupLayer. Destroy this before the
// reward logic it was given; it takes its nodes out of the tree when it goes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/MenuSettings.h"
#include "ui/NodeHandle.h"

class AchievementsPopup;
class CategoryUnlockPopup;
class DailyRewards;
class LeaderboardPopup;
class NewCharPopup;
class NoticePopup;
class PlainPopup;
class ScreenSet;
class TextEntryPopup;
class TimedRewards;
class UIScreen;
class UIScreenMode;
class UIScreenModeDaily;
class UIScreenModeDetail;
class UIScreenTitle;
struct GameContext;

struct MenuDeps {
  // The reward logic the game owns and starts; null leaves the strip / the gift out.
  DailyRewards* dailyRewards = nullptr;
  TimedRewards* timedRewards = nullptr;
  // Null: read from the content folder's menus.json (defaults when absent).
  std::optional<MenuSettings> settings;
  // Appends the four screens to ctx.screenController->uiScreens.
  bool registerScreens = true;
};

class MenuScreens {
 public:
  MenuScreens(GameContext& ctx, MenuDeps deps = {});
  ~MenuScreens();
  MenuScreens(const MenuScreens&) = delete;
  MenuScreens& operator=(const MenuScreens&) = delete;

  UIScreenTitle& Title() const;
  UIScreenMode& Mode() const;
  UIScreenModeDetail& ModeDetail() const;
  UIScreenModeDaily& ModeDaily() const;
  // In registration order.
  std::vector<UIScreen*> Screens() const;

  NoticePopup& Notice() const { return *notice_; }
  // Asks which language the words of an own list (name) are written in: the game's own is
  // offered first. chosen gets the code; closing the question imports nothing.
  void AskImportLanguage(const std::string& name, std::function<void(const std::string& code)> chosen);
  TextEntryPopup& CodeEntry() const { return *codeEntry_; }
  TextEntryPopup& NameEntry() const { return *nameEntry_; }
  // The popups that take typing.
  std::vector<TextEntryPopup*> TextEntries() const { return {codeEntry_.get(), nameEntry_.get()}; }
  CategoryUnlockPopup& CategoryUnlock() const { return *unlock_; }
  LeaderboardPopup& Leaderboard() const { return *leaderboard_; }
  AchievementsPopup& Achievements() const { return *achievements_; }

  // The daily strip's own new-avatar popup (use and close buttons).
  NewCharPopup& DailyNewChar() const { return *dailyNewChar_; }

  const MenuSettings& Settings() const { return settings_; }

 private:
  GameContext& ctx_;
  MenuSettings settings_;
  std::vector<ui::NodeHandle> nodes_;
  std::unique_ptr<NoticePopup> notice_;
  std::unique_ptr<PlainPopup> importLanguage_;
  std::function<void(const std::string&)> importChosen_;
  std::unique_ptr<TextEntryPopup> codeEntry_;
  std::unique_ptr<TextEntryPopup> nameEntry_;
  std::unique_ptr<CategoryUnlockPopup> unlock_;
  std::unique_ptr<LeaderboardPopup> leaderboard_;
  std::unique_ptr<AchievementsPopup> achievements_;
  std::unique_ptr<NewCharPopup> dailyNewChar_;
  std::unique_ptr<ScreenSet> screens_;  // the menu rows of the screen table
  int leaderboardHandle_ = 0;
  int achievementsHandle_ = 0;
};

// The one call the game makes.
std::unique_ptr<MenuScreens> BuildMenuScreens(GameContext& ctx, MenuDeps deps = {});
