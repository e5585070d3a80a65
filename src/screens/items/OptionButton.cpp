/*
 * Keeps a menu button's background and label colours in step with its selection and its press
 * state. The two colours travel differently: SetSelected pushes the background into the
 * neighbouring ui::Button when the selection changes, while Update reads the button's state and
 * recolours the label. Create assembles the node and wires the button's click to OnClicked, which
 * passes the index stored by Setup to the owner's callback. Clicking does not change the selection
 * by itself; the owner has to call SetSelected.
 */
#include "screens/items/OptionButton.h"

#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"
#include "ui/Tweener.h"
#include "look/MenuLook.h"

namespace WordSearch {

// Asks for the Update hook, which the label's colour depends on.
OptionButton::OptionButton() { WantHooks(kUpdate); }

// Null while the component has no node or the node has no button, so callers must check.
ui::Button* OptionButton::ButtonOf() const { return NodePtr() ? GetNode().Get<ui::Button>() : nullptr; }

// Replaces the earlier index and callback. The label is optional: without one the name is dropped
// and the button still works.
void OptionButton::Setup(const std::string& name, int index_, std::function<void(int)> onToggleChanged) {
  index = index_;
  onOptionClicked = std::move(onToggleChanged);
  if (ui::Node* n = uiText.Get())
    if (auto* t = n->Get<ui::Text>()) t->text = name;
}

void OptionButton::OnClicked() {
  if (onOptionClicked) onOptionClicked(index);
}

void OptionButton::SetSelected(bool value) {
  isSelected = value;
  ui::Button* b = ButtonOf();
  if (!b) return;
  b->normalColor = value ? bkgSelectedColor : bkgNormalColor;
  // The button re-applies its look only when its state changes; in the normal state the
  // new colour has to reach the picture now.
  if (b->CurrentState() == ui::Selectable::State::Normal && b->transition == ui::Transition::ColorTint) {
    // A button without a target graphic of its own is tinted on this node's image.
    ui::Node* target = b->targetGraphic.Get() ? b->targetGraphic.Get() : &GetNode();
    if (auto* img = target->Get<ui::Image>()) img->tint = b->normalColor;
  }
}

void OptionButton::StartShowAnimation(float delay) {
  ui::CanvasGroup* group = GetNode().Get<ui::CanvasGroup>();
  // Without a canvas group there is nothing to fade, so the button stays as it is.
  if (!group) return;
  group->alpha = 0;
  // With no tweener to raise the alpha again, it is restored here; otherwise the button would stay
  // invisible.
  if (!tweener) {
    group->alpha = 1;
    return;
  }
  ui::TweenOptions o;
  o.ease = ui::Ease::OutCubic;
  // Seconds become milliseconds, so 0.25 waits 250 ms; a zero or negative delay starts at once.
  o.delayMs = delay > 0 ? delay * 1000.0f : 0.0f;
  tweener->FadeTo(GetNode(), 1.0f, kShowDurationMs, std::move(o));
}

void OptionButton::Update(float) {
  ui::Node* n = uiText.Get();
  if (!n) return;
  ui::Text* t = n->Get<ui::Text>();
  if (!t) return;
  ui::Button* b = ButtonOf();
  // Tested before the state, so a missing or non-interactable button greys the label even when it
  // is selected.
  if (!b || !b->IsInteractable()) {
    t->color = textDisabledColor;
    return;
  }
  switch (b->CurrentState()) {
    // Selection colours the label only in the normal state; a selected button that is highlighted
    // or pressed takes that state's colour.
    case ui::Selectable::State::Normal: t->color = isSelected ? textSelectedColor : textNormalColor; break;
    case ui::Selectable::State::Highlighted: t->color = textHighlightedColor; break;
    case ui::Selectable::State::Pressed: t->color = textPressedColor; break;
    case ui::Selectable::State::Disabled: t->color = textDisabledColor; break;
  }
}

void OptionButton::OnCloned(const ui::NodeRemap& remap) {
  // Points the copy at its own label instead of the source's. The callback is dropped so the copy
  // does not report to the source's owner; call Setup on the copy to give it one.
  uiText = remap.Map(uiText);
  onOptionClicked = nullptr;
}

OptionButton& OptionButton::Create(ui::Node& parent, std::string name, ui::Tweener* tweener, float fontSize) {
  ui::Node& n = parent.CreateChild(std::move(name));
  menu::UseButtonPicture(n, ui::Color::White());
  n.Add<ui::CanvasGroup>();
  auto& button = n.Add<ui::Button>();
  button.transition = ui::Transition::ColorTint;
  ui::Text& label = menu::Label(n, "label", "", fontSize, menu::fonts::kBold);
  label.GetNode().Stretch({16, 0, 16, 8});

  auto& ob = n.Add<OptionButton>();
  ob.tweener = tweener;
  ob.uiText = label.GetNode().Handle();
  ob.textNormalColor = menu::colors::kInk;
  ob.textHighlightedColor = menu::colors::kInk;
  ob.textPressedColor = menu::colors::kInkSoft;
  ob.textDisabledColor = menu::colors::kInkSoft.WithAlpha(0.5f);
  ob.textSelectedColor = ui::Color::FromBytes(0x17, 0x63, 0x4A);  // reads on the selected mint
  ob.bkgNormalColor = ui::Color::White();
  ob.bkgSelectedColor = menu::colors::kSelected;
  // Must follow the colour assignments, because it copies bkgNormalColor into the button.
  ob.SetSelected(false);
  // The component lives as long as its node, and so does the button's action list.
  button.onClick.Add([&ob] { ob.OnClicked(); });
  return ob;
}

}  // namespace WordSearch
