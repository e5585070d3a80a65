#pragma once
// The picker on a stage with the real screen controller and the real controller, built
// from a small catalog; the other screens are stand-ins that only record their showings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ControllerFixture.h"
#include "platform/testing/MemoryFileSystem.h"
#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/Stage.h"
#include "ui/Text.h"
#include "popups/NeedCoinsPopup.h"
#include "look/GameContext.h"
#include "screens/UIScreen.h"
#include "screens/UIScreenController.h"
#include "screens/UIScreenPickChar.h"

namespace picker_test {

// A screen that only counts its showings.
class StandInScreen : public UIScreen {
 public:
  StandInScreen(const std::string& id, const std::string& backid, ui::Node& node)
      : UIScreen(ScreenIdNamed(id).value(), ScreenIdNamed(backid), node) {}
  void OnShowing(const std::string&) override { ++showings; }
  int showings = 0;
};

inline catalog::CharInfo Avatar(std::string name, int price, std::string category, std::string background,
                                bool special = false, int hints = 2) {
  catalog::CharInfo c = fixture::Char(std::move(name), 0, special, hints);
  c.charUnLockCoin = price;
  c.charCategoryName = std::move(category);
  c.charBackground = std::move(background);
  c.charIcon = "char/" + c.charName + "/icon";
  return c;
}

// Modes Normal, Timed, Sequential (the last); avatars fox (owned, animals, Meadow),
// bear (500 coins, 2 hints, fruits, Sunset) and owl (special, 1500, animals); daily
// avatars moon and sun; backgrounds Menu, Meadow, Sunset.
inline catalog::Catalog PickerCatalog(const fixture::fs::path& dir, int extraAvatars = 0) {
  catalog::Catalog c = fixture::StandardCatalog(dir);
  c.charInfos = {Avatar("fox", 0, "animals", "Meadow"), Avatar("bear", 500, "fruits", "Sunset"),
                 Avatar("owl", 1500, "animals", "", true, 5)};
  for (int i = 0; i < extraAvatars; ++i) c.charInfos.push_back(Avatar("pup" + std::to_string(i), 100, "animals", ""));
  c.dailyCharInfos = {Avatar("moon", 0, "fruits", "Sunset"), Avatar("sun", 0, "animals", "")};
  c.bgInfos.clear();
  for (const char* name : {"Menu", "Meadow", "Sunset"}) {
    catalog::BgInfo bg;
    bg.bgName = name;
    c.bgInfos.push_back(bg);
  }
  c.unlockChar = {"fox"};
  return c;
}

class PickerTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = fixture::MakeTempDir("picker"); }

  // newcomer: the welcome gift has been taken (its popup would cover the cards).
  void Build(int extraAvatars = 0, bool featured = false, bool newcomer = true) {
    Services services;
    services.files = &files;
    controller = std::make_unique<WordSearchController>(PickerCatalog(dir, extraAvatars), services);
    controller->featured = featured;
    controller->newcomer = newcomer;
    controller->AdHeight = 100;
    controller->screenHooks.applyBackground = [this](int index) { appliedBackgrounds.push_back(index); };

    ui::Node& root = stage.Root();
    ui::Node& bg = root.CreateChild("backgrounds");
    ui::Node& screens = root.CreateChild("screens");
    ui::Node& popups = root.CreateChild("popups");
    ui::Node& overlay = root.CreateChild("overlay");
    for (ui::Node* n : {&bg, &screens, &popups, &overlay}) n->Stretch();
    ctx = std::make_unique<GameContext>(GameContext{root, bg, screens, popups, overlay, stage.Tweens(), stage.Waits(),
                                                    services, nullptr, nullptr, {}});
    ctx->controller = controller.get();
    screenController = std::make_unique<UIScreenController>(stage.Tweens());
    ctx->screenController = screenController.get();
    ctx->navigator = screenController.get();

    needCoins = std::make_unique<NeedCoinsPopup>(*ctx, NeedCoinsPopup::BuildNode(*ctx));
    ctx->sharedPopups["needCoins"] = needCoins.get();

    for (const char* id : {"title", "game", "mode", "modedaily", "modedetail"}) {
      ui::Node& node = screens.CreateChild(id);
      node.Stretch();
      standIns.push_back(std::make_unique<StandInScreen>(id, "title", node));
      screenController->uiScreens.push_back(standIns.back().get());
    }
    ui::Node& pickNode = screens.CreateChild("pickchar");
    pickNode.Stretch();
    picker = std::make_unique<UIScreenPickChar>(*ctx, pickNode);
    screenController->uiScreens.push_back(picker.get());
    screenController->Start();
    Run(0.1f);
  }

  void TearDown() override {
    // The screen controller finalizes its screens when it goes, so it goes first.
    screenController.reset();
    picker.reset();
    needCoins.reset();
    standIns.clear();
    controller.reset();
  }

  // Frames of 20 ms.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) stage.Update(0.02f);
  }
  void Tap(ui::Node& n) {
    stage.Layout();
    const ui::Rect r = n.WorldRect();
    const ui::Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
    stage.Input().PointerDown(p);
    stage.Input().PointerUp(p);
  }
  // Shows the picker from the current screen (plain Show from the title, ShowBack otherwise)
  // and lets the slide and the cards' show animations end.
  void OpenPicker(bool showBack = false, bool backgame = false) {
    if (showBack) screenController->ShowBack(ScreenId::PickChar, {.backGame = backgame});
    else screenController->Show(ScreenId::PickChar);
    Run(1.5f);
    ASSERT_EQ(screenController->CurrentScreenId(), "pickchar");
  }
  void GoTo(const std::string& id) {
    screenController->Show(ScreenIdNamed(id).value());
    Run(0.5f);
    ASSERT_EQ(screenController->CurrentScreenId(), id);
  }
  CharListItem& Row(int i) { return *picker->charListItems.at(static_cast<size_t>(i)); }
  CharListItem& DailyRow(int i) { return *picker->dailyCharListItems.at(static_cast<size_t>(i)); }
  static std::string TextOf(const ui::Node* n) { return n ? n->Get<ui::Text>()->text : "<none>"; }
  static bool Shown(const ui::Node* n) { return n && n->ActiveInHierarchy(); }

  fixture::fs::path dir;
  MemoryFileSystem files;
  ui::Stage stage;
  std::unique_ptr<WordSearchController> controller;
  std::unique_ptr<GameContext> ctx;
  std::unique_ptr<UIScreenController> screenController;
  std::unique_ptr<NeedCoinsPopup> needCoins;
  std::vector<std::unique_ptr<StandInScreen>> standIns;
  std::unique_ptr<UIScreenPickChar> picker;
  std::vector<int> appliedBackgrounds;
};

}  // namespace picker_test
