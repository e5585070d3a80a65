/*
 * Decides where a Back request leads and passes it to the screen controller, which is looked up at
 * call time and may be absent.
 */
#include "screens/UIScreen.h"

#include "core/WordSearchController.h"
#include "popups/Popup.h"
#include "screens/UIScreenController.h"

UIScreen::UIScreen(ScreenId id_, std::optional<ScreenId> backid_, ui::Node& node)
    : screenId(id_), id(Name(id_)), backid(backid_), node_(node) {}

UIScreen::~UIScreen() = default;

bool UIScreen::Sliding() { return UIScreenController::Exists() && UIScreenController::Instance().isAnimating; }

void UIScreen::OnBackButtonClicked() {
  if (Sliding()) return;
  if (backgame && WordSearchController::Exists()) WordSearchController::Instance().BackGame();
  if (!UIScreenController::Exists()) return;
  std::optional<ScreenId> target = backid;
  // The one-time target wins over backid and is cleared before the switch, so a later Back uses
  // backid again.
  if (instancebackid) {
    target = instancebackid;
    instancebackid.reset();
  }
  if (target) UIScreenController::Instance().Show(*target, {.back = true});
}

void UIScreen::HidePopups(std::initializer_list<Popup*> popups) {
  for (Popup* p : popups)
    if (p && p->IsDisplayed()) p->Hide(true);
}
