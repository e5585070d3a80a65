/*
 * Builds menu widgets by creating a child node, adding image, text or button components to it, and
 * returning a reference the caller can place or restyle. Text goes through Label and icons through
 * Picture, both of which refuse the pointer so that they do not cover the button they sit on.
 * PillButton settles its colours with ReadableFill before it paints anything, because that call
 * may change both the fill and the text. Nothing is remembered between calls; the nodes hold all
 * the state.
 */
#include "look/MenuLook.h"

#include <algorithm>
#include <cmath>

#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"
#include "ui/Theme.h"
#include "look/MenuSound.h"

namespace menu {

ui::Color IconTint(const std::string& picture) {
  static const char* const kGlyphs[] = {"settings", "play", "back", "pause", "close", "sound/on", "sound/off",
                                        "vibration"};
  for (const char* g : kGlyphs)
    if (picture == g) return colors::kInk;
  return ui::Color::White();
}

ui::Node& Place(ui::Node& node, ui::Vec2 anchor, ui::Vec2 position, ui::Vec2 size) {
  node.Place(anchor, position, size);
  return node;
}

ui::Text& Label(ui::Node& parent, std::string name, std::string text, float fontSize, const char* font,
                ui::Color color, ui::HAlign hAlign) {
  ui::Node& n = parent.CreateChild(std::move(name));
  n.Stretch();
  auto& t = n.Add<ui::Text>(std::move(text));
  t.font = font;
  t.fontSize = fontSize;
  t.color = color;
  t.hAlign = hAlign;
  t.vAlign = ui::VAlign::Middle;
  // Long names shrink rather than spill out of their box.
  t.autoSize = true;
  // The floor for the shrinking: a 30 px label goes down to 18 px and no further.
  t.minFontSize = fontSize * 0.6f;
  t.raycastTarget = false;
  return t;
}

void UsePanelPicture(ui::Node& node, ui::Color color) {
  // An image already on the node is reused, so a second call restyles it instead of adding
  // another.
  auto* img = node.Get<ui::Image>();
  if (!img) img = &node.Add<ui::Image>();
  img->picture = "panel";
  img->color = color;
  img->borders = {32, 32, 32, 32};
}

void UseButtonPicture(ui::Node& node, ui::Color color) {
  auto* img = node.Get<ui::Image>();
  if (!img) img = &node.Add<ui::Image>();
  img->picture = "button";
  img->color = color;
  // The bottom slice is 8 deeper than the others for the button's lip, the same 8 that PillButton
  // leaves free under its label.
  img->borders = {32, 32, 32, 40};
}

float ContrastRatio(ui::Color a, ui::Color b) {
  const float la = ui::RelativeLuminance(a), lb = ui::RelativeLuminance(b);
  // The 0.05 keeps the division finite for black, and max over min makes the order of the
  // arguments irrelevant: white with black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

ui::Color ReadableFill(ui::Color fill, ui::Color* text) {
  const ui::Color white = colors::kPaper;
  // A margin over the threshold: anti-aliased strokes read a little softer.
  const float wanted = kReadableContrast + 0.15f;
  if (ContrastRatio(fill, white) >= wanted) return fill;
  // kSun, at about 6.5 against ink, stops here and keeps its fill; kCoral, at about 4.4, goes on
  // to be darkened. The caller's text colour is written on this path alone.
  if (ContrastRatio(fill, colors::kInk) >= 6.0f) {
    if (text) *text = colors::kInk;
    return fill;
  }
  // Deeper in lightness with the hue kept (and the saturation of a lively button), so a
  // soft coral becomes a strong coral rather than a brown.
  const float mx = std::max({fill.r, fill.g, fill.b}), mn = std::min({fill.r, fill.g, fill.b});
  float l = (mx + mn) / 2, s = 0, h = 0;
  // Equal channels would make d zero, so the divisions run only when there is a spread.
  if (mx > mn) {
    const float d = mx - mn;
    s = l > 0.5f ? d / (2 - mx - mn) : d / (mx + mn);
    // The 6 keeps the hue from going negative when green is below blue: kRose gives about -0.35,
    // which becomes 5.65 and then 0.94 of a turn.
    if (mx == fill.r) h = (fill.g - fill.b) / d + (fill.g < fill.b ? 6 : 0);
    else if (mx == fill.g) h = (fill.b - fill.r) / d + 2;
    else h = (fill.r - fill.g) / d + 4;
    h /= 6;
  }
  s = std::clamp(s, 0.6f, 0.8f);
  auto hue = [](float p, float q, float t) {
    // Red and blue are sampled a third of a turn either side of the hue, which can fall outside 0
    // to 1, so t wraps round.
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0f / 6) return p + (q - p) * 6 * t;
    if (t < 0.5f) return q;
    if (t < 2.0f / 3) return p + (q - p) * (2.0f / 3 - t) * 6;
    return p;
  };
  ui::Color c = fill;
  // Steps down from the fill's own lightness and stops at the first shade that passes, so the
  // result is no darker than needed to within one step. The fill's alpha is carried over.
  for (; l > 0.05f; l -= 0.01f) {
    const float q = l < 0.5f ? l * (1 + s) : l + s - l * s;
    const float p = 2 * l - q;
    c = {hue(p, q, h + 1.0f / 3), hue(p, q, h), hue(p, q, h - 1.0f / 3), fill.a};
    if (ContrastRatio(c, white) >= wanted) break;
  }
  return c;
}

ui::Text& OnScenery(ui::Text& text) {
  auto& plate = text.GetNode().Add<ui::Image>("capsule", colors::kPaper.WithAlpha(0.86f));
  plate.borders = {32, 32, 32, 32};
  plate.raycastTarget = false;
  return text;
}

ui::Button& PillButton(ui::Node& parent, std::string name, std::string text, ui::Color color, float fontSize,
                       ui::Color textColor) {
  ui::Node& n = parent.CreateChild(std::move(name));
  // Only paper-coloured text is adjusted; with another text colour the fill is used as given. This
  // has to come before the picture and the label, which take the two colours it may change.
  if (textColor == colors::kPaper) color = ReadableFill(color, &textColor);
  UseButtonPicture(n, color);
  auto& b = n.Add<ui::Button>();
  b.transition = ui::Transition::ColorTint;
  ui::Text& label = Label(n, "label", std::move(text), fontSize, fonts::kBold, textColor);
  // Keep the label above the button's lip.
  label.GetNode().Stretch({16, 0, 16, 8});
  return b;
}

ui::Button& IconButton(ui::Node& parent, std::string name, std::string picture, ui::Color color, float size) {
  ui::Node& n = parent.CreateChild(std::move(name));
  n.SetSize({size, size});
  n.Add<ui::Image>("circle", color);
  auto& b = n.Add<ui::Button>();
  b.transition = ui::Transition::Scale;
  // Read the tint first: the next statement moves picture away.
  const ui::Color tint = IconTint(picture);
  ui::Node& icon = Picture(n, "icon", std::move(picture), tint);
  // An inset of 18% on each side leaves the icon 64% of the button, about 56 px in an 88 px one.
  icon.Stretch({size * 0.18f, size * 0.18f, size * 0.18f, size * 0.18f});
  return b;
}

ui::Node& BackAndAvatarButtons(ui::Node& parent, std::function<void()> onBack, std::function<void()> onAvatar,
                               SoundController* sound) {
  ui::Button& back = IconButton(parent, "back", icons::kBack, colors::kPaper, 88);
  back.GetNode().Place({0, 0}, {24, 22}, {88, 88});
  // The listener keeps the raw sound pointer, so a controller passed here must outlive the button;
  // null is fine. onBack must hold a function, since calling an empty one throws.
  back.onClick.Add([onBack = std::move(onBack), sound] {
    PlayClick(sound);
    onBack();
  });
  ui::Button& avatar = IconButton(parent, "char", "", colors::kPaper, 96);
  avatar.GetNode().Place({1, 0}, {-24, 18}, {96, 96});
  avatar.onClick.Add([onAvatar = std::move(onAvatar), sound] {
    PlayClick(sound);
    onAvatar();
  });
  // Relies on the child name that IconButton gives its picture; change both together.
  ui::Node* picture = avatar.GetNode().Find("icon");
  picture->Stretch({4, 4, 4, 4});  // the avatar's own disc fills the button
  return *picture;
}

ui::Node& Panel(ui::Node& parent, std::string name, ui::Color color) {
  ui::Node& n = parent.CreateChild(std::move(name));
  UsePanelPicture(n, color);
  return n;
}

ui::Node& CoinCapsule(ui::Node& parent, std::string name) {
  ui::Node& n = parent.CreateChild(std::move(name));
  n.SetSize({220, 72});
  auto& bg = n.Add<ui::Image>("capsule", colors::kPaper);
  bg.borders = {32, 32, 32, 32};
  bg.raycastTarget = false;
  ui::Node& coin = Picture(n, "coin", "coin");
  coin.Place({0, 0.5f}, {10, 0}, {56, 56});
  ui::Text& value = Label(n, "value", "0", 36, fonts::kBold, colors::kInk, ui::HAlign::Center);
  // The left inset clears the coin, which ends at 10 + 56 = 66, with 4 px to spare.
  value.GetNode().Stretch({70, 4, 16, 4});
  return value.GetNode();
}

ui::Node& Picture(ui::Node& parent, std::string name, std::string picture, ui::Color color) {
  ui::Node& n = parent.CreateChild(std::move(name));
  auto& img = n.Add<ui::Image>(std::move(picture), color);
  img.preserveAspect = true;
  img.raycastTarget = false;
  return n;
}

}  // namespace menu
