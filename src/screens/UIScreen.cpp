#include "screens/UIScreen.h"

#include "core/WordSearchController.h"
#include "popups/Popup.h"
#include "screens/UIScreenController.h"

UIScreen::UIScreen(std::string id_, std::string backid_, ui::Node& node)
    : id(std::move(id_)), backid(std::move(backid_)), node_(node) {}

UIScreen::~UIScreen() = default;

void UIScreen::OnBackButtonClicked() {
  if (backgame && WordSearchController::Exists()) WordSearchController::Instance().BackGame();
  if (!UIScreenController::Exists()) return;
  if (instancebackid.empty()) {
    UIScreenController::Instance().Show(backid, true, true, false);
  } else {
    const std::string target = instancebackid;
    instancebackid.clear();
    UIScreenController::Instance().Show(target, true, true, false);
  }
}

void UIScreen::HidePopups(std::initializer_list<Popup*> popups) {
  for (Popup* p : popups)
    if (p && p->IsDisplayed()) p->Hide(true);
}
