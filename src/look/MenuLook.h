#pragma once
// The menu screens' shared look: a soft pastel palette, the fonts, and small builders for
// the labels, pill buttons, round icon buttons and coin capsules the screens are made of.
// Sizes are reference pixels of the 720 x 1280 portrait layout.
#include <functional>
#include <string>

#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/TextStyle.h"

class SoundController;

namespace ui {
class Button;
class Node;
class Text;
}  // namespace ui

namespace menu {

namespace colors {
inline constexpr ui::Color kInk = ui::Color::FromBytes(0x39, 0x40, 0x5A);
inline constexpr ui::Color kInkSoft = ui::Color::FromBytes(0x4E, 0x54, 0x6C);
inline constexpr ui::Color kPaper = ui::Color::FromBytes(0xFF, 0xFF, 0xFF);
inline constexpr ui::Color kCream = ui::Color::FromBytes(0xFF, 0xF8, 0xEC);
inline constexpr ui::Color kCoral = ui::Color::FromBytes(0xFF, 0x8A, 0x70);
inline constexpr ui::Color kMint = ui::Color::FromBytes(0x4C, 0xC9, 0x9B);
inline constexpr ui::Color kSky = ui::Color::FromBytes(0x5A, 0xB4, 0xF0);
inline constexpr ui::Color kLilac = ui::Color::FromBytes(0xA4, 0x8B, 0xE6);
inline constexpr ui::Color kSun = ui::Color::FromBytes(0xFF, 0xC6, 0x4A);
inline constexpr ui::Color kRose = ui::Color::FromBytes(0xF7, 0x8F, 0xB3);
inline constexpr ui::Color kShade = ui::Color::FromBytes(0x39, 0x40, 0x5A, 0x22);
inline constexpr ui::Color kSelected = ui::Color::FromBytes(0xC9, 0xF2, 0xE0);
}  // namespace colors

namespace fonts {
inline constexpr const char* kDisplay = "display";
inline constexpr const char* kBody = "body";
inline constexpr const char* kBold = "bold";
}  // namespace fonts

// Icons: the game's painted ones where the art has them, else a colour emoji (the glyph
// alone, no variation selector).
namespace icons {
// White glyphs, tinted by whoever shows them (see IconTint).
inline constexpr const char* kClose = "close";
inline constexpr const char* kBack = "back";
inline constexpr const char* kSettings = "settings";
inline constexpr const char* kSoundOn = "sound/on";
inline constexpr const char* kSoundOff = "sound/off";
// Coloured pictures.
inline constexpr const char* kLeaderboard = "leaderboard";
inline constexpr const char* kAchievements = "trophy";
inline constexpr const char* kGift = "gift";
inline constexpr const char* kStar = "star/gold";
inline constexpr const char* kNewBadge = "badge/new";
inline constexpr const char* kShare = "emoji:\U0001f4e4";
inline constexpr const char* kSocial = "emoji:\U0001f44d";
inline constexpr const char* kMovie = "emoji:\U0001f3ac";
inline constexpr const char* kOffers = "emoji:\U0001f48e";
inline constexpr const char* kParty = "emoji:\U0001f389";
inline constexpr const char* kCalendar = "emoji:\U0001f4c5";
inline constexpr const char* kMedal = "emoji:\U0001f3c5";
inline constexpr const char* kClipboard = "emoji:\U0001f4cb";
inline constexpr const char* kStats = "emoji:\U0001f4ca";
}  // namespace icons

// The colour a picture is drawn in: ink for the white glyphs, unchanged for the rest.
ui::Color IconTint(const std::string& picture);

// Heights that keep text readable on a phone.
inline constexpr float kHeadingSize = 52;
inline constexpr float kBodySize = 30;
inline constexpr float kButtonTextSize = 38;

// Common placement: a node anchored (and pivoted) at one point of its parent.
// Anchor {0.5, 0} is the top centre; positions are offsets from it, y downwards.
ui::Node& Place(ui::Node& node, ui::Vec2 anchor, ui::Vec2 position, ui::Vec2 size);

// A text node filling `size`, centred by default; never a pointer target.
ui::Text& Label(ui::Node& parent, std::string name, std::string text, float fontSize,
                const char* font = fonts::kBody, ui::Color color = colors::kInk, ui::HAlign hAlign = ui::HAlign::Center);

// Contrast ratio of two opaque colours (1 to 21); text wants at least kReadableContrast.
float ContrastRatio(ui::Color a, ui::Color b);
inline constexpr float kReadableContrast = 4.5f;
// A white text's fill: `fill` itself when white reads on it, else ink reads on it and it
// is light (the text turns ink: *text is set), else `fill` darkened until white reads.
ui::Color ReadableFill(ui::Color fill, ui::Color* text);
// A soft paper plate behind a text that lies on the scenery, so it reads on every background.
ui::Text& OnScenery(ui::Text& text);

// A rounded, shaded button in `color` with a centred label child "label"; a white label
// on a light colour turns ink, on a mid colour the fill deepens so the label reads.
ui::Button& PillButton(ui::Node& parent, std::string name, std::string text, ui::Color color,
                       float fontSize = kButtonTextSize, ui::Color textColor = colors::kPaper);

// A round button with a picture child "icon" (a painted name or "emoji:...").
ui::Button& IconButton(ui::Node& parent, std::string name, std::string picture, ui::Color color, float size);

// The mode screens' top corners: a back button "back" at the top left and the player's
// avatar button "char" at the top right, each playing the click sound and then running
// its listener. Returns the avatar's picture node, which fills the button.
ui::Node& BackAndAvatarButtons(ui::Node& parent, std::function<void()> onBack, std::function<void()> onAvatar,
                               SoundController* sound);

// A white rounded panel (nine-sliced "panel").
ui::Node& Panel(ui::Node& parent, std::string name, ui::Color color = colors::kPaper);

// A capsule with a coin picture and a number: returns the node whose Text shows it.
ui::Node& CoinCapsule(ui::Node& parent, std::string name);

// A picture child that takes no pointer.
ui::Node& Picture(ui::Node& parent, std::string name, std::string picture, ui::Color color = ui::Color::White());

// Nine-slice borders of the painted pictures used here.
void UsePanelPicture(ui::Node& node, ui::Color color);
void UseButtonPicture(ui::Node& node, ui::Color color);

}  // namespace menu
