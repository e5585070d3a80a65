/*
 * Presents an avatar with its picture, name, topic and hint count, and reports what the player
 * decides. The constructor fixes the choice of buttons: either a single select button, or a use
 * button with a close button. Both Show overloads end in the same filling code, which also
 * restarts the star burst and raises the start sound event. The select path hands the stored
 * avatar to the handler, while the use path records its name in the controller, goes to the picker
 * and then runs the opener's action.
 */
#include "popups/NewCharPopup.h"

#include <algorithm>
#include <cctype>

#include "core/WordSearchController.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/NodeText.h"
#include "ui/Text.h"
#include "playfield/ParticlePresets.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "look/SoundController.h"
#include "look/ScreenNavigator.h"
#include "platform/Texts.h"

using namespace menu;

namespace {

std::string Upper(std::string s) {
  // Takes unsigned char because std::toupper is undefined for negative values, which bytes above
  // 127 become where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  return s;
}

// Every "{0}" of the format replaced; a format without one is shown as it stands.
std::string FormatZero(const std::string& format, const std::string& value) {
  std::string out = format;
  // The search goes on behind the inserted value, so a value that itself contains "{0}" cannot
  // cause an endless loop.
  for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + value.size()))
    out.replace(at, 3, value);
  return out;
}

using ui::SetText;

}  // namespace

ui::Node& NewCharPopup::BuildNode(GameContext& ctx, std::string name) {
  return Popup::BuildNode(ctx.popupLayer, std::move(name), {600, 780});
}

NewCharPopup::NewCharPopup(GameContext& ctx, ui::Node& node, Buttons buttons) : Popup(node), ctx_(ctx) {
  ui::Node& panel = Panel() ? *Panel() : node;

  Label(panel, "title", tr::Text("newchar.title"), kHeadingSize, fonts::kDisplay).GetNode().Place({0.5f, 0}, {0, 34}, {540, 70});

  charIcon = &Picture(panel, "icon", "");
  charIcon->Place({0.5f, 0}, {0, 118}, {220, 220});

  // A burst of stars from behind the icon, switched off again once it has played.
  ui::Node& effect = panel.CreateChild("effect");
  effect.Place({0.5f, 0}, {0, 228}, {10, 10});
  AddParticleBurst(effect, ctx.particles, ParticlePresets::NewFriendStars);
  // The icon stays in front of the stars.
  charIcon->SetAsLastSibling();
  charEffect = &effect;

  charText = &Label(panel, "name", "", 46, fonts::kBold).GetNode();
  charText->Place({0.5f, 0}, {0, 350}, {540, 60});

  ui::Text& category = Label(panel, "category", tr::Text("newchar.topic"), 30, fonts::kBody, colors::kInkSoft);
  category.GetNode().Place({0.5f, 0}, {0, 414}, {540, 44});
  categoryText = &category.GetNode();
  // The untouched text is kept as the template. Show overwrites the label, so formatting from the
  // label a second time would find no "{0}" left.
  strCategoryTextFormat = category.text;

  ui::Node& hints = panel.CreateChild("hints");
  hints.Place({0.5f, 0}, {0, 472}, {300, 64});
  Picture(hints, "icon", "hint").Place({0, 0.5f}, {30, 0}, {56, 56});
  hintText = &Label(hints, "value", "x0", 40, fonts::kBold, colors::kInk, ui::HAlign::Left).GetNode();
  hintText->Stretch({100, 0, 10, 0});

  // Only the buttons created here get their pointers set, so code using them must know which
  // variant was built.
  if (buttons == Buttons::Select) {
    selectButton = &PillButton(panel, "select", tr::Text("newchar.choose"), colors::kMint);
    selectButton->GetNode().Place({0.5f, 1}, {0, -40}, {380, 110});
    selectButton->onClick.Add([this] {
      // Closed first, so that whatever the handler opens is not affected by this Hide.
      Hide(true);
      OnClickCloseSelectChar();
    });
  } else {
    useButton = &PillButton(panel, "use", tr::Text("newchar.use"), colors::kMint, 34);
    useButton->GetNode().Place({0.5f, 1}, {0, -40}, {420, 110});
    useButton->onClick.Add([this] {
      Hide(true);
      OnClickUseChar();
    });
    closeButton = &IconButton(panel, "close", icons::kClose, colors::kCream, 76);
    closeButton->GetNode().Place({1, 0}, {-18, 18}, {76, 76});
    // Closing this way runs neither the use action nor the select handler.
    closeButton->onClick.Add([this] { Hide(true); });
  }

  // The sound hangs on the event that Show invokes, so it plays once per Show through either
  // overload.
  OnStartSound.Add([this] {
    if (ctx_.sound) ctx_.sound->PlaySound("Cha_Enter");
  });
}

void NewCharPopup::Show(const catalog::CharInfo& info, SelectHandler onSelect) {
  // The avatar is kept for the button handlers, which run long after Show has returned.
  pickCharInfo = info;
  charIcon->Get<ui::Image>()->picture = info.charIcon;
  SetText(charText, tr::Name("avatar", info.charName));
  SetText(categoryText, FormatZero(strCategoryTextFormat, Upper(tr::Name("category", info.charCategoryName))));
  SetText(hintText, "x" + std::to_string(info.charHints));
  // Restarts a burst that is still playing.
  charEffect->SetActive(false);
  charEffect->SetActive(true);
  onSelectChar = std::move(onSelect);
  OnStartSound.Invoke();
  Popup::Show(true);
}

void NewCharPopup::Show(const catalog::CharInfo& info, std::function<void()> onUseChar) {
  OnActionUseChar = std::move(onUseChar);
  // Passing the stored handler on keeps it: the parameter is taken by value, so it is copied and
  // then moved back into the same member. Its type also selects the other overload, which does the
  // filling.
  Show(info, onSelectChar);
}

void NewCharPopup::OnClickUseChar() {
  if (!pickCharInfo) return;
  // Set before the navigation below, so the name is already in place when the picker is shown.
  if (ctx_.controller) ctx_.controller->charScrollName = pickCharInfo->charName;
  ScreenNavigator* screens = NavigatorOf(ctx_);
  // Never ask the controller to show its current screen: refresh the picker instead.
  if (screens && screens->CurrentScreen() == ScreenId::PickChar) screens->ShowDisplay(ScreenId::PickChar);
  else if (screens) screens->ShowBack(ScreenId::PickChar, {.backGame = true});
  // Runs last, and also when there is no navigator. The action stays stored until it is replaced.
  if (OnActionUseChar) OnActionUseChar();
}

void NewCharPopup::OnClickCloseSelectChar() {
  // Without a handler or an avatar the press has no effect beyond closing the popup.
  if (onSelectChar && pickCharInfo) onSelectChar(*pickCharInfo);
}
