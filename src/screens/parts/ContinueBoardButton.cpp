/*
 * Offers a way back to an unfinished board: a click plays the sound and hands over to the
 * navigator, while Refresh decides from the controller whether the button shows.
 */
#include "screens/parts/ContinueBoardButton.h"

#include "core/WordSearchController.h"
#include "ui/Button.h"
#include "ui/Node.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "look/MenuSound.h"
#include "look/ScreenNavigator.h"
#include "platform/Texts.h"

ContinueBoardButton::ContinueBoardButton(GameContext& ctx, ui::Node& parent, ui::Vec2 position) : ctx_(ctx) {
  button_ = &menu::PillButton(parent, "continue", tr::Text("button.continue"), menu::colors::kMint, 40);
  button_->GetNode().Place({0.5f, 0}, position, {340, 88});
  button_->onClick.Add([this] {
    menu::PlayClick(ctx_.sound);
    // Without a navigator the click only makes its sound.
    if (ScreenNavigator* s = NavigatorOf(ctx_)) s->ContinueBoard();
  });
  button_->GetNode().SetActive(false);
}

void ContinueBoardButton::Refresh() {
  const WordSearchController* c = ctx_.controller;
  // Visibility is worked out only here, so a board finished later stays offered until the next
  // call; no controller means hidden.
  button_->GetNode().SetActive(c && c->HasUnfinishedBoard());
  button_->GetNode().SetAsLastSibling();  // above lists built after it
}

ui::Node& ContinueBoardButton::Node() const { return button_->GetNode(); }
