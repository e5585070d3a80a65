#include "popups/TutorialPopup.h"
#include "screens/UIScreenController.h"

// The tour shows only in the featured layout; the caller holds play only when it did
// show, so a player of the other layout is never left with a frozen clock.
bool UIScreenController::OnTutorialStart() {
  if (!tutorialPopup || tutorialPopup->IsDisplayed()) return false;
  return tutorialPopup->ShowStep(1);
}
