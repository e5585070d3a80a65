/*
 * Sizes a panel from its content, then stacks the picture, title, message and buttons down it with
 * a running y. The height is worked out before the base class exists, and the constructor repeats
 * the same steps, so a spacing changed in PanelHeight must change there too. Owners bind actions
 * afterwards by button name, and the layout is not redone once built.
 */
#include "popups/PlainPopup.h"

#include <algorithm>

#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/Text.h"
#include "look/MenuLook.h"
#include "look/MenuSound.h"

using namespace menu;

namespace {
constexpr float kWidth = 600;
constexpr float kPicture = 140;
constexpr float kRowButtonHeight = 108;
constexpr float kColumnButtonHeight = 92;
constexpr float kGap = 18;

bool InColumn(const PlainPopupContent& c) { return c.buttons.size() > 2 || (c.stacked && c.buttons.size() == 2); }

// A picture, a message and two buttons in a row give 40 + 156 + 72 + 150 + 24 + 108 + 40 = 590.
// Three buttons replace the 108 with 3 * 92 + 2 * 18 = 312, giving 794. The n - 1 cannot wrap, as
// a column has at least two buttons; with no buttons the row's height is still reserved.
float PanelHeight(const PlainPopupContent& c) {
  float h = 40 + (c.picture.empty() ? 0 : kPicture + 16) + 72 + (c.message.empty() ? 0 : 150) + 24;
  const size_t n = c.buttons.size();
  if (!InColumn(c)) h += kRowButtonHeight;
  else h += static_cast<float>(n) * kColumnButtonHeight + static_cast<float>(n - 1) * kGap;
  return h + 40;
}
}  // namespace

// Static because it runs in the base initialiser, before this class has members to use.
ui::Node& PlainPopup::Build(ui::Node& layer, std::string name, const PlainPopupContent& content) {
  return Popup::BuildNode(layer, std::move(name), {kWidth, PanelHeight(content)});
}

PlainPopup::PlainPopup(ui::Node& layer, std::string name, const PlainPopupContent& content,
                       SoundController* sound)
    : Popup(Build(layer, std::move(name), content)), sound_(sound) {
  ui::Node& panel = *Panel();
  float y = 40;
  if (!content.picture.empty()) {
    if (IconTint(content.picture) == ui::Color::White()) {
      Picture(panel, "picture", content.picture).Place({0.5f, 0}, {0, y}, {kPicture, kPicture});
    } else {
      // A white glyph would vanish on the white panel: it sits white on a coloured disc.
      ui::Color glyph = colors::kPaper;
      // The disc borrows the last button's colour, or kSky when there are no buttons. The glyph
      // colour goes in by address, so read it after this call.
      const ui::Color disc = ReadableFill(content.buttons.empty() ? colors::kSky : content.buttons.back().color, &glyph);
      ui::Node& badge = Picture(panel, "picture", "circle", disc);
      badge.Place({0.5f, 0}, {0, y}, {kPicture, kPicture});
      Picture(badge, "glyph", content.picture, glyph).Stretch({kPicture * 0.24f, kPicture * 0.24f, kPicture * 0.24f, kPicture * 0.24f});
    }
    y += kPicture + 16;
  }
  title_ = &Label(panel, "title", content.title, kHeadingSize - 4, fonts::kDisplay).GetNode();
  title_->Place({0.5f, 0}, {0, y}, {kWidth - 60, 68});
  y += 72;
  ui::Text& message = Label(panel, "message", content.message, kBodySize + 2, fonts::kBody, colors::kInkSoft);
  message.wrap = true;
  message_ = &message.GetNode();
  message_->Place({0.5f, 0}, {0, y}, {kWidth - 80, 146});
  message_->SetActive(!content.message.empty());
  if (!content.message.empty()) y += 150;
  y += 24;

  const size_t n = content.buttons.size();
  const bool column = InColumn(content);
  for (size_t i = 0; i < n; ++i) {
    const PlainPopupButton& button = content.buttons[i];
    ui::Button& b = PillButton(panel, button.name, button.label, button.color, column ? kButtonTextSize - 4 : kButtonTextSize);
    if (column) {
      b.GetNode().Place({0.5f, 0}, {0, y + static_cast<float>(i) * (kColumnButtonHeight + kGap)},
                        {kWidth - 120, kColumnButtonHeight});
    } else if (n == 1) {
      b.GetNode().Place({0.5f, 0}, {0, y}, {360, kRowButtonHeight});
    } else {
      const float w = (kWidth - 80 - kGap) / 2;
      // Here w is (600 - 80 - 18) / 2 = 251, which puts the centres at -134.5 and 134.5: 269
      // apart, one width plus the gap.
      const float x = (i == 0 ? -1.0f : 1.0f) * (w + kGap) / 2;
      b.GetNode().Place({0.5f, 0}, {x, y}, {w, kRowButtonHeight});
    }
    buttons_.push_back(&b);
  }
  // The first button is the one to take without thinking (stay, resume, keep, OK).
  if (!buttons_.empty()) SetDefaultButton(buttons_.front()->GetNode());
}

ui::Button* PlainPopup::ButtonNamed(const std::string& buttonName) const {
  auto it = std::find_if(buttons_.begin(), buttons_.end(),
                         [&](const ui::Button* b) { return b->GetNode().Name() == buttonName; });
  return it == buttons_.end() ? nullptr : *it;
}

// An unknown name or an empty action is ignored silently. The handler holds copies of the action
// and the sound pointer, so it does not reach back into this popup.
void PlainPopup::OnClick(const std::string& buttonName, std::function<void()> action) {
  ui::Button* b = ButtonNamed(buttonName);
  if (!b || !action) return;
  b->onClick.Add([fn = std::move(action), sound = sound_] {
    PlayClick(sound);
    fn();
  });
}

// The panel keeps its height, so a popup that will get a message later needs a non-empty one at
// construction to reserve the room.
void PlainPopup::SetMessage(const std::string& message) {
  if (auto* t = message_->Get<ui::Text>()) t->text = message;
  message_->SetActive(!message.empty());
}
