/*
 * Offers the comfort settings as a column of buttons driven by one table, in which a row ties its
 * captions and stored values to a member pointer into ComfortSettings. A press goes to Step, which
 * writes the next value straight into the controller's settings and then calls Refresh to rewrite
 * the buttons. Show also refreshes first, so a setting changed elsewhere while the popup was
 * hidden appears correctly. The popup keeps no copy of the values.
 */
#include "popups/ComfortPopup.h"

#include <algorithm>

#include "core/WordSearchController.h"
#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/Semantics.h"
#include "ui/Text.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "look/MenuSound.h"
#include "platform/Texts.h"

using namespace menu;

namespace {
constexpr ui::Vec2 kPanel{640, 1000};
constexpr float kRowTop = 140;
constexpr float kRowPitch = 116;
// Keys of the captions and choices (message catalog).
const std::vector<std::string> kVolumes{"comfort.volume100", "comfort.volume75", "comfort.volume50", "comfort.volume25",
                                        "comfort.off"};
// Pairs by position with kVolumes: 50 at index 2 belongs to "comfort.volume50". Refresh uses an
// index found here to read the captions, so both lists need the same length and order.
const std::vector<int> kVolumeValues{100, 75, 50, 25, 0};
}  // namespace

ComfortPopup::ComfortPopup(GameContext& ctx)
    : Popup(BuildNode(ctx.popupLayer, "comfort", kPanel)), ctx_(ctx) {
  rows_ = {
      {"theme", "comfort.theme", {"comfort.asSystem", "comfort.light", "comfort.dark"}, &ComfortSettings::theme, {0, 1, 2}},
      {"motion", "comfort.motion", {"comfort.asSystem", "comfort.full", "comfort.reduced"}, &ComfortSettings::motion,
       {0, 1, 2}},
      {"textSize", "comfort.textSize", {"comfort.normal", "comfort.large", "comfort.larger"}, &ComfortSettings::textSize,
       {0, 1, 2}},
      {"effects", "comfort.effects", kVolumes, &ComfortSettings::effectsVolume, kVolumeValues},
      {"voices", "comfort.voices", kVolumes, &ComfortSettings::voicesVolume, kVolumeValues},
      {"music", "comfort.music", kVolumes, &ComfortSettings::musicVolume, kVolumeValues},
  };
  // The table holds message keys up to here; they are replaced by their translations once, and
  // Refresh then shows the strings as they are.
  for (Row& row : rows_) {
    row.caption = tr::Text(row.caption);
    for (std::string& choice : row.choices) choice = tr::Text(choice);
  }
  ui::Node& panel = *Node().FindPath("content/panel");
  Label(panel, "title", tr::Text("comfort.title"), kHeadingSize, fonts::kDisplay).GetNode().Place({0.5f, 0}, {0, 40}, {560, 80});
  for (size_t i = 0; i < rows_.size(); ++i) {
    Row& row = rows_[i];
    ui::Node& line = panel.CreateChild(row.name);
    // Rows step down by the pitch: row 0 starts at 140 and row 5 at 140 + 116 * 5 = 720.
    line.Place({0.5f, 0}, {0, kRowTop + kRowPitch * static_cast<float>(i)}, {580, 104});
    Label(line, "label", row.caption, kButtonTextSize - 4, fonts::kDisplay, colors::kInk, ui::HAlign::Left)
        .GetNode()
        .Stretch({8, 0, 310, 0});
    ui::Button& b = PillButton(line, "value", "", colors::kSky, kBodySize + 2);
    b.GetNode().Place({1, 0.5f}, {0, 0}, {300, 96});
    // Refresh writes to this component without a null check, so the button must have it before the
    // first Show.
    b.GetNode().Add<ui::Semantics>();
    const std::string name = row.name;
    // The handler holds a copy of the row's name and lets Step look the row up, so it keeps no
    // pointer into rows_.
    b.onClick.Add([this, name] {
      PlayClick(ctx_.sound);
      Step(name);
    });
    row.button = &b;
  }
  ui::Button& done = PillButton(panel, "done", tr::Text("button.done"), colors::kMint);
  SetDefaultButton(done.GetNode());
  done.GetNode().Place({0.5f, 1}, {0, -30}, {360, 120});
  done.onClick.Add([this] {
    PlayClick(ctx_.sound);
    Hide(true);
  });
}

ComfortSettings* ComfortPopup::Settings() const {
  // Null without a controller; Step then does nothing and Refresh falls back to the first values.
  return ctx_.controller ? &ctx_.controller->comfort : nullptr;
}

void ComfortPopup::Show(bool animate) {
  Refresh();
  Popup::Show(animate);
}

void ComfortPopup::Step(const std::string& name) {
  ComfortSettings* s = Settings();
  if (!s) return;
  for (Row& row : rows_) {
    if (row.name != name) continue;
    const auto at = std::find(row.values.begin(), row.values.end(), s->*row.field);
    // Wraps round at the end: volume 50 at index 2 goes to index 3, which is 25, and 0 at index 4
    // goes to (4 + 1) % 5 = 0, which is 100. A stored value that is not in the list restarts at
    // index 0.
    const size_t next = at == row.values.end() ? 0 : (static_cast<size_t>(at - row.values.begin()) + 1) % row.values.size();
    s->*row.field = row.values[next];
  }
  Refresh();
}

void ComfortPopup::Refresh() {
  const ComfortSettings* s = Settings();
  for (Row& row : rows_) {
    const int value = s ? s->*row.field : row.values.front();
    const auto at = std::find(row.values.begin(), row.values.end(), value);
    // A value outside the list is shown as the first choice, the same one Step would store next.
    const std::string shown = row.choices[at == row.values.end() ? 0 : static_cast<size_t>(at - row.values.begin())];
    ui::Node& n = row.button->GetNode();
    if (ui::Node* label = n.Find("label")) label->Get<ui::Text>()->text = shown;
    // The visible label carries the choice alone, so the semantic label adds the row's caption to
    // it.
    n.Get<ui::Semantics>()->label = row.caption + ": " + shown;
  }
}
