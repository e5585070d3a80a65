#include "look/MenuLook.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"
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
  t.minFontSize = fontSize * 0.6f;
  t.raycastTarget = false;
  return t;
}

void UsePanelPicture(ui::Node& node, ui::Color color) {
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
  img->borders = {32, 32, 32, 40};
}

ui::Button& PillButton(ui::Node& parent, std::string name, std::string text, ui::Color color, float fontSize,
                       ui::Color textColor) {
  ui::Node& n = parent.CreateChild(std::move(name));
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
  const ui::Color tint = IconTint(picture);
  ui::Node& icon = Picture(n, "icon", std::move(picture), tint);
  icon.Stretch({size * 0.18f, size * 0.18f, size * 0.18f, size * 0.18f});
  return b;
}

ui::Node& BackAndAvatarButtons(ui::Node& parent, std::function<void()> onBack, std::function<void()> onAvatar) {
  ui::Button& back = IconButton(parent, "back", icons::kBack, colors::kPaper, 88);
  back.GetNode().Place({0, 0}, {24, 22}, {88, 88});
  back.onClick.Add([onBack = std::move(onBack)] {
    PlayClick();
    onBack();
  });
  ui::Button& avatar = IconButton(parent, "char", "", colors::kPaper, 96);
  avatar.GetNode().Place({1, 0}, {-24, 18}, {96, 96});
  avatar.onClick.Add([onAvatar = std::move(onAvatar)] {
    PlayClick();
    onAvatar();
  });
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
