/*
 * Builds a menu screen that lists the game modes as a column of rows and leads on to the screen of
 * the mode picked. The constructor lays out the fixed parts and an empty list, and Initialize
 * fills that list from the WordSearchController. Each showing then refreshes what may have changed
 * meanwhile, the continue button and the avatar picture. A click on a row stores the choice in the
 * controller before the next screen opens.
 */
#include "screens/UIScreenMode.h"

#include "core/WordSearchController.h"
#include "ui/Button.h"
#include "ui/GridLayout.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "look/MenuSound.h"
#include "screens/items/OptionButton.h"
#include "screens/UIScreenController.h"
#include "platform/Texts.h"

using namespace menu;

namespace {
constexpr float kRowWidth = 620;
constexpr float kRowHeight = 150;
}  // namespace

UIScreenMode::UIScreenMode(GameContext& ctx, ui::Node& node) : UIScreen(ScreenId::Mode, ScreenId::Title, node), ctx_(ctx) {
  charImageButton = &BackAndAvatarButtons(
      node_, [this] { OnBackButtonClicked(); }, [this] { OnClickChar(); }, ctx_.sound);

  OnScenery(Label(node_, "heading", tr::Text("mode.title"), kHeadingSize + 4, fonts::kDisplay))
      .GetNode()
      .Place({0.5f, 0}, {0, 150}, {460, 84});

  ui::Node& list = node_.CreateChild("modes");
  list.Place({0.5f, 0}, {0, 270}, {kRowWidth, 800});
  auto& grid = list.Add<ui::GridLayout>();
  // Rows repeat every 150 + 26 = 176 units, so four of them take 4 * 150 + 3 * 26 = 678 of the
  // list's 800.
  grid.cellSize = {kRowWidth, kRowHeight};
  grid.spacing = {0, 26};
  grid.constraint = ui::GridConstraint::FixedColumnCount;
  grid.constraintCount = 1;
  grid.childAlignment = ui::Alignment::UpperCenter;
  modeButtonContainer = &list;
  continueBoard_ = std::make_unique<ContinueBoardButton>(ctx_, node_, ui::Vec2{0, 1000});

  clickSoundEvent.Add([this] { PlayClick(ctx_.sound); });
}

UIScreenController* UIScreenMode::Screens() const {
  return ctx_.screenController;
}

// Does nothing without a controller or once rows exist, so a repeated call can't add the modes
// twice.
void UIScreenMode::Initialize() {
  if (!WordSearchController::Exists() || !modeButtons.empty()) return;
  auto& c = WordSearchController::Instance();
  const auto& modes = c.ModeInfos();
  for (size_t i = 0; i < modes.size(); ++i) {
    const auto& mode = modes[i];
    auto& button = WordSearch::OptionButton::Create(*modeButtonContainer, mode.modeName, &ctx_.tweener, 44);
    // The row carries its position in ModeInfos, the same index that SetSelectedMode and
    // SelectedModeIndex use.
    button.Setup(tr::Name("mode", mode.modeName), static_cast<int>(i), [this](int index) { OnModeClicked(index); });
    // The label sits beside the mode's icon, with its description below.
    ui::Node& row = button.GetNode();
    Picture(row, "icon", mode.modeIcon).Place({0, 0.5f}, {20, -4}, {104, 104});
    if (ui::Node* label = button.uiText.Get()) {
      // Starts right of the icon, which ends at 20 + 104 = 124, and is 620 - 170 = 450 wide,
      // leaving 30 free at the right edge.
      label->Place({0, 0}, {140, 14}, {kRowWidth - 170, 56});
      label->Get<ui::Text>()->hAlign = ui::HAlign::Left;
    }
    ui::Text& about = Label(row, "about", tr::Name("mode.about", mode.modeName, mode.modeDescription), 26, fonts::kBody, colors::kInkSoft, ui::HAlign::Left);
    about.wrap = true;
    about.vAlign = ui::VAlign::Top;
    about.GetNode().Place({0, 0}, {140, 70}, {kRowWidth - 170, 66});
    modeButtons.push_back(&button);
  }
  SetButtonsSelected(modeButtons, c.SelectedModeIndex());
}

void UIScreenMode::OnShowing(const std::string& /*data*/) {
  continueBoard_->Refresh();
  // The argument grows by 0.05 per row (0.2, 0.25, 0.3), which staggers the rows.
  for (size_t i = 0; i < modeButtons.size(); ++i) modeButtons[i]->StartShowAnimation(0.2f + 0.05f * i);
  if (WordSearchController::Exists() && charImageButton)
    if (const auto* ch = WordSearchController::Instance().SelectedChar())
      charImageButton->Get<ui::Image>()->picture = ch->charIcon;
}

void UIScreenMode::OnModeClicked(int index) {
  clickSoundEvent.Invoke();
  SetButtonsSelected(modeButtons, index);
  if (!WordSearchController::Exists()) return;
  auto& c = WordSearchController::Instance();
  // Must come before SelectedMode is read below, as that decides the target screen; a null mode
  // goes to ModeDetail.
  c.SetSelectedMode(index);
  const auto* mode = c.SelectedMode();
  if (auto* s = Screens()) s->Show(mode && mode->isDaily ? ScreenId::ModeDaily : ScreenId::ModeDetail);
}

void UIScreenMode::OnClickChar() {
  if (auto* s = Screens()) s->ShowBack(ScreenId::PickChar, {.backGame = true});
}

void UIScreenMode::SetButtonsSelected(const std::vector<WordSearch::OptionButton*>& list, int selectedIndex) {
  // Matches the index stored in the button, not its place in the list; an index that no button has
  // deselects them all.
  for (auto* b : list) b->SetSelected(b->index == selectedIndex);
}
