// A line of text typed on the keyboard or on on-screen keys.
#include "popups/TextEntryPopup.h"

#include <algorithm>

#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "look/MenuSound.h"
#include "platform/Utf.h"
#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/Text.h"
#include "platform/Texts.h"

using namespace menu;

namespace {
constexpr float kWidth = 640;
// Keys a finger hits on a 360-pixel phone: 88 reference pixels are 44 CSS pixels there.
constexpr int kColumns = 6;
constexpr float kKey = 88, kKeyGap = 8;

// The added 1 is the erase key, which takes the cell after the last character; kColumns - 1 rounds
// up. 35 keys give 41 / 6 = 6 rows, 36 give 42 / 6 = 7, and no keys still give one row for erase.
int KeyRows(const std::string& keys) { return static_cast<int>((keys.size() + 1 + kColumns - 1) / kColumns); }

// The terms follow the constructor's steps of y from top to bottom, so a height or gap changed
// there has to change here too. With 35 keys: 480 + 6 * 96 = 1056.
float PanelHeight(const TextEntryPopup::Options& o) {
  return 36 + 68 + 16 + 100 + 12 + 84 + 12 + KeyRows(o.keys) * (kKey + kKeyGap) + 16 + 100 + 36;
}
}  // namespace

// The base is initialised first, so PanelHeight reads options before they are moved away; the body
// has to use options_.
TextEntryPopup::TextEntryPopup(GameContext& ctx, std::string name, Options options)
    : Popup(Popup::BuildNode(ctx.popupLayer, std::move(name), {kWidth, PanelHeight(options)})),
      options_(std::move(options)),
      sound_(ctx.sound) {
  // The back key cancels typing, like a dialog of the device.
  onBackKey = [this] { Cancel(); };
  ui::Node& panel = *Panel();
  float y = 36;
  Label(panel, "title", options_.title, kHeadingSize - 8, fonts::kDisplay).GetNode().Place({0.5f, 0}, {0, y},
                                                                                             {kWidth - 60, 68});
  y += 68 + 16;
  ui::Node& box = panel.CreateChild("field");
  box.Place({0.5f, 0}, {0, y}, {kWidth - 80, 100});
  UsePanelPicture(box, colors::kCream);
  field_ = &Label(box, "text", "", kHeadingSize - 6, fonts::kBold, colors::kInk).GetNode();
  field_->Stretch({20, 0, 20, 0});
  y += 100 + 12;
  ui::Text& message = Label(panel, "message", "", kBodySize - 4, fonts::kBody, colors::kInkSoft);
  message.wrap = true;
  message_ = &message.GetNode();
  message_->Place({0.5f, 0}, {0, y}, {kWidth - 60, 84});
  y += 84 + 12;

  // The keys, six to a row, and the key that takes the last character back.
  const float rowWidth = kColumns * kKey + (kColumns - 1) * kKeyGap;
  // rowWidth is 568, so column 0 is centred at x = -240 and column 5 at 240; i = 7 falls in column
  // 1 of row 1. y is captured by reference, so the keys must be placed before y moves on.
  auto place = [&](ui::Button& b, size_t i) {
    const float x = -rowWidth / 2 + kKey / 2 + static_cast<float>(i % kColumns) * (kKey + kKeyGap);
    b.GetNode().Place({0.5f, 0}, {x, y + static_cast<float>(i / kColumns) * (kKey + kKeyGap)}, {kKey, kKey});
  };
  ui::Node& keys = panel.CreateChild("keys");
  keys.Stretch();
  for (size_t i = 0; i < options_.keys.size(); ++i) {
    const char c = options_.keys[i];
    const std::string label = c == ' ' ? "␣" : std::string(1, c);
    ui::Button& key = PillButton(keys, c == ' ' ? std::string("space") : std::string("key") + c, label,
                                 colors::kSky, kBodySize);
    place(key, i);
    keys_.push_back(&key);
    key.onClick.Add([this, c] {
      PlayClick(sound_);
      Type(std::string(1, c));
    });
  }
  ui::Button& erase = PillButton(keys, "erase", "⌫", colors::kRose, kBodySize);
  place(erase, options_.keys.size());
  erase_ = &erase;
  erase.onClick.Add([this] {
    PlayClick(sound_);
    Type("\b");
  });
  y += static_cast<float>(KeyRows(options_.keys)) * (kKey + kKeyGap) + 16;

  // Each button is 271 wide; centres 144.5 to either side of the middle leave the gap of 18.
  const float w = (kWidth - 80 - 18) / 2;
  ui::Button& cancel = PillButton(panel, "cancel", tr::Text("button.cancel"), colors::kLilac);
  cancel.GetNode().Place({0.5f, 0}, {-(w + 18) / 2, y}, {w, 100});
  cancel.onClick.Add([this] {
    PlayClick(sound_);
    Cancel();
  });
  ui::Button& ok = PillButton(panel, "ok", options_.okLabel, colors::kMint);
  SetDefaultButton(ok.GetNode());
  ok.GetNode().Place({0.5f, 0}, {(w + 18) / 2, y}, {w, 100});
  ok_ = &ok;
  ok.onClick.Add([this] {
    PlayClick(sound_);
    Submit();
  });
}

// The starting text goes through Type, so it is filtered, capitalised and cut to length like typed
// text. Type appends, hence text_ is emptied first.
void TextEntryPopup::Open(const std::string& text, Judge judge) {
  text_.clear();
  problem_.clear();
  judge_ = std::move(judge);
  Type(text);
  Show(true);
}

bool TextEntryPopup::Accepts(char32_t c) const {
  if (c < 0x20 || c == 0x7F) return false;
  if (options_.anyText) return true;
  // The range check must come before the cast: U+0141 narrowed to a char could become 'A' and
  // match a key.
  return c < 0x80 && options_.keys.find(static_cast<char>(c)) != std::string::npos;
}

void TextEntryPopup::Type(const std::string& utf8) {
  std::u16string text = utf::FromUtf8Lenient(text_);
  for (char16_t c : utf::FromUtf8Lenient(utf8)) {
    if (c == u'\b') {
      if (!text.empty()) text.pop_back();
      // A character outside the basic plane is two UTF-16 units. Once its low half is gone, the
      // high half left at the end goes too, so one erase removes the whole character.
      if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) text.pop_back();
      continue;
    }
    // A line break stores what was typed so far and submits it; the rest of the input is dropped.
    if (c == u'\n' || c == u'\r') {
      text_ = utf::ToUtf8(text);
      Refresh();
      Submit();
      return;
    }
    // Done before Accepts, so that a typed 'b' (98 - 32 = 66, 'B') finds the key for the capital.
    if (options_.upperCase && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    // Blanks and dashes help a person read a code back; they are not part of it.
    if (!Accepts(c) || text.size() >= options_.maxLength) continue;
    text.push_back(c);
  }
  text_ = utf::ToUtf8(text);
  problem_.clear();
  Refresh();
}

// Without a judge any text is accepted. Refresh runs before the popup closes or stays, so a
// refusal is shown and switches OK off. text_ is kept after closing, so the owner can still read
// it.
void TextEntryPopup::Submit() {
  if (!IsDisplayed()) return;
  problem_ = judge_ ? judge_(text_) : std::string();
  Refresh();
  if (problem_.empty()) Hide(true);
}

// The judge is not asked, and text_ stays as it was until the next Open or Type.
void TextEntryPopup::Cancel() {
  problem_.clear();
  Hide(true);
}

void TextEntryPopup::Refresh() {
  // A key that would change nothing (erase on nothing, a letter past the last) is off.
  const size_t length = utf::FromUtf8Lenient(text_).size();
  for (ui::Button* key : keys_) key->interactable = length < options_.maxLength;
  if (erase_) erase_->interactable = length > 0;
  // A refused text stays refused until it changes.
  if (ok_) ok_->interactable = problem_.empty();
  if (auto* t = field_->Get<ui::Text>())
    t->text = text_ + (utf::FromUtf8Lenient(text_).size() < options_.maxLength ? "_" : "");
  if (auto* t = message_->Get<ui::Text>()) {
    t->text = problem_.empty() ? options_.hint : problem_;
    t->color = problem_.empty() ? colors::kInkSoft : colors::kCoral;
  }
}
