/*
 * Builds the settings page in code and keeps its controls in step with the game. The constructor
 * creates the widgets and keeps pointers to them, Initialize attaches the switch handlers, and
 * OnShowing copies the current state into the controls. Changes travel the other way, through the
 * value handlers into the sound, haptics and word search controllers. The two choosers work on
 * option indices that are translated to a catalog position or a language code, so list order and
 * translation have to change together.
 */
#include "screens/UIScreenSetting.h"

#include <algorithm>
#include <cctype>

#include "core/WordSearchController.h"
#include "platform/IPushNotifications.h"
#include "platform/Log.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/PointerHandlers.h"
#include "ui/Semantics.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "popups/ComfortPopup.h"
#include "screens/parts/DropDownSound.h"
#include "screens/parts/HapticsController.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "look/MenuSound.h"
#include "platform/Language.h"
#include "platform/Texts.h"

using namespace menu;

namespace {

constexpr ui::Color kSwitchOff = ui::Color::FromBytes(0xD5, 0xDA, 0xE3);
constexpr ui::Edges kCapsuleBorders{32, 32, 32, 32};
constexpr ui::Edges kRoundedBorders{20, 20, 20, 20};

// Works byte by byte. The cast to unsigned char matters because std::tolower is undefined for
// negative values other than EOF, which a signed char above 0x7F would give.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A knob on a capsule track, placed at the left or right end.
void Knob(ui::Node& track, bool right) {
  ui::Node& knob = track.CreateChild("knob");
  knob.Place({right ? 1.0f : 0.0f, 0.5f}, {right ? -8.0f : 8.0f, 0}, {72, 72});
  auto& img = knob.Add<ui::Image>("circle", colors::kPaper);
  img.raycastTarget = false;
}

}  // namespace

// sound_ is set in the initializer list because Build already hands it to the choosers. Without a
// context it stays null, and neither the comfort button nor its popup is created, which is why
// comfortPopup is tested for null elsewhere.
UIScreenSetting::UIScreenSetting(ui::Node& node, ScreenId backid, GameContext* ctx)
    : UIScreen(ScreenId::Setting, backid, node), sound_(ctx ? ctx->sound : nullptr) {
  Build();
  if (!ctx) return;
  comfortPopup = std::make_unique<ComfortPopup>(*ctx);
  ui::Button& comfort = IconButton(node_, "comfort", "emoji:\U0001F313", colors::kPaper, 88);
  comfort.GetNode().Place({1, 0}, {-24, 22}, {88, 88});
  comfort.GetNode().Add<ui::Semantics>(ui::Role::None, tr::Text("comfort.title"));
  comfort.onClick.Add([this] {
    menu::PlayClick(sound_);
    comfortPopup->Show(true);
  });
}

// Defined here rather than in the header because the unique_ptr needs the complete ComfortPopup
// type to delete it, and the header only forward-declares the class.
UIScreenSetting::~UIScreenSetting() = default;

// ---- building

void UIScreenSetting::Build() {
  ui::Button& back = IconButton(node_, "back", icons::kBack, colors::kPaper, 88);
  back.GetNode().Place({0, 0}, {24, 22}, {88, 88});
  back.onClick.Add([this] {
    menu::PlayClick(sound_);
    OnBackButtonClicked();
  });

  OnScenery(Label(node_, "title", tr::Text("settings.title"), kHeadingSize + 8, fonts::kDisplay)).GetNode().Place({0.5f, 0}, {0, 26}, {340, 96});

  ui::Node& panel = Panel(node_, "panel");
  panel.Place({0.5f, 0}, {0, 160}, {640, 860});
  // The rows are 120 high and start 132 apart, at 28, 160 and 292. The last ends at 412, above the
  // divider at 436; positions are absolute, so a new row shifts everything below it.
  toggleSound = &BuildSwitchRow(panel, "sound", tr::Text("settings.sound"), "sound/on", 28);
  toggleVibration = &BuildSwitchRow(panel, "vibration", tr::Text("settings.vibration"), "vibration", 160);
  togglePalette = &BuildSwitchRow(panel, "palette", tr::Text("settings.colorBlind"), "emoji:\U0001F441", 292);

  ui::Node& line = panel.CreateChild("divider");
  line.Place({0.5f, 0}, {0, 436}, {560, 4});
  line.Add<ui::Image>(colors::kShade).raycastTarget = false;

  BuildChooser(panel, 456);
  BuildLanguageChooser(panel, 728);

  ui::Button& rate = PillButton(node_, "rateUs", tr::Text("button.rateUs"), colors::kCoral);
  rate.GetNode().Place({0.5f, 0}, {0, 1050}, {480, 132});
  ui::Node& star = Picture(rate.GetNode(), "star", "star/gold");
  star.Place({0, 0.5f}, {34, -4}, {72, 72});
  // The label keeps clear of the star, however long it is in the player's language.
  if (ui::Node* label = rate.GetNode().Find("label")) label->Stretch({112, 0, 24, 8});
  rate.onClick.Add([this] {
    menu::PlayClick(sound_);
    OnRateUsButtonClicked();
  });
}

// The switch is two stacked layers: the pale track with its knob at the left, and over it a mint
// capsule with its knob at the right, which the toggle shows or hides as its graphic. The toggle
// sits on the track, a direct child of the row, and ShowSoundIcon relies on that and on the names
// icon and glyph.
ui::Toggle& UIScreenSetting::BuildSwitchRow(ui::Node& panel, const std::string& name, const std::string& label,
                                            const std::string& icon, float y) {
  ui::Node& row = panel.CreateChild(name);
  row.Place({0, 0}, {24, y}, {592, 120});

  ui::Node& disc = row.CreateChild("icon");
  disc.Place({0, 0.5f}, {8, 0}, {96, 96});
  disc.Add<ui::Image>("circle", name == "sound" ? colors::kSky : colors::kLilac).raycastTarget = false;
  Picture(disc, "glyph", icon).Stretch({18, 18, 18, 18});

  Label(row, "label", label, kButtonTextSize, fonts::kDisplay, colors::kInk, ui::HAlign::Left)
      .GetNode()
      .Stretch({132, 0, 180, 0});

  ui::Node& track = row.CreateChild("switch");
  track.Place({1, 0.5f}, {-8, 0}, {156, 88});
  auto& trackImg = track.Add<ui::Image>("capsule", kSwitchOff);
  trackImg.borders = kCapsuleBorders;
  Knob(track, false);

  ui::Node& on = track.CreateChild("on");
  on.Stretch();
  auto& onImg = on.Add<ui::Image>("capsule", colors::kMint);
  onImg.borders = kCapsuleBorders;
  onImg.raycastTarget = false;
  Knob(on, true);

  auto& toggle = track.Add<ui::Toggle>();
  toggle.transition = ui::Transition::Scale;
  toggle.graphic = on.Handle();
  // The toggle showed its graphic when it was attached, before it had one.
  on.SetActive(toggle.IsOn());
  // Heard after the switch has flipped, so switching sound on answers with a click.
  track.Add<ui::PointerHandlers>().onPointerClick = [this](const ui::PointerEvent&) { menu::PlayClick(sound_); };
  return toggle;
}

void UIScreenSetting::BuildChooser(ui::Node& panel, float y) {
  Label(panel, "backgroundLabel", tr::Text("settings.background"), kButtonTextSize, fonts::kDisplay, colors::kInk, ui::HAlign::Left)
      .GetNode()
      .Place({0, 0}, {40, y}, {560, 64});

  ui::Node& box = panel.CreateChild("background");
  box.Place({0.5f, 0}, {0, y + 84}, {560, 100});
  DropDownSound& chooser = BuildDropDown(box);
  // Connected at build time, unlike the switches, whose handlers wait for Initialize. Filling the
  // list must therefore go through SetValueWithoutNotify, or showing the screen would count as a
  // choice.
  chooser.onValueChanged.Add([this](int option) { OnValueChanged(option); });
  dropdownBgColor = &chooser;

  ui::Text& hint = Label(panel, "noBackground", tr::Text("settings.noBackground"), kBodySize - 2, fonts::kBody,
                         colors::kInkSoft);
  hint.GetNode().Place({0.5f, 0}, {0, y + 196}, {560, 56});
  textNoBackground = &hint.GetNode();
  textNoBackground->SetActive(false);
}

// The language row: "Automatic" (the system's language) and each language by its own name.
void UIScreenSetting::BuildLanguageChooser(ui::Node& panel, float y) {
  Label(panel, "languageLabel", tr::Text("settings.language"), kButtonTextSize, fonts::kDisplay, colors::kInk,
        ui::HAlign::Left)
      .GetNode()
      .Place({0, 0}, {40, y}, {236, 100});
  ui::Node& box = panel.CreateChild("language");
  box.Place({0, 0}, {284, y}, {316, 100});
  DropDownSound& chooser = BuildDropDown(box);
  // Option 0 stands for the system language, so the language at position i of All() becomes option
  // i + 1. ShowLanguageChoice and OnLanguageChanged both count on this shift.
  chooser.options.push_back({tr::Text("settings.language.system"), {}});
  for (const language::Shipped& l : language::All()) chooser.options.push_back({std::string(l.nativeName), {}});
  chooser.onValueChanged.Add([this](int option) { OnLanguageChanged(option); });
  dropdownLanguage = &chooser;
}

// Selects the option that matches the stored language code. A code that matches none, such as the
// empty one OnLanguageChanged stores for the system language, leaves value at 0; a code at
// position 2 gives option 3.
void UIScreenSetting::ShowLanguageChoice() {
  if (!dropdownLanguage || !WordSearchController::Exists()) return;
  const std::string chosen = WordSearchController::Instance().LanguageChoice();
  int value = 0;
  for (size_t i = 0; i < language::All().size(); ++i)
    if (language::All()[i].code == chosen) value = static_cast<int>(i) + 1;
  dropdownLanguage->SetValueWithoutNotify(value);
}

void UIScreenSetting::OnLanguageChanged(int option) {
  // The upper bound is inclusive because the list has one option more than there are languages:
  // with 5 languages, 0 to 5 are valid and 5 means All()[4].
  if (!WordSearchController::Exists() || option < 0 || option > static_cast<int>(language::All().size())) return;
  const std::string code = option == 0 ? std::string() : std::string(language::All()[static_cast<size_t>(option) - 1].code);
  Log::Info("[UIScreenSetting] Language chosen: \"{}\"", code);
  // Takes effect when the game is built anew, at the end of this frame.
  WordSearchController::Instance().SetLanguageChoice(code);
}

DropDownSound& UIScreenSetting::BuildDropDown(ui::Node& box) {
  auto& boxImg = box.Add<ui::Image>("rounded", colors::kCream);
  boxImg.borders = kRoundedBorders;
  auto& chooser = box.Add<DropDownSound>();
  chooser.sound = sound_;
  chooser.transition = ui::Transition::ColorTint;
  chooser.font = fonts::kBody;
  chooser.fontSize = kBodySize + 4;
  chooser.textColor = colors::kInk;
  chooser.listColor = colors::kPaper;
  // Clear rows let the list's rounded corners show.
  chooser.itemColor = ui::Color::Clear();
  chooser.selectedItemColor = colors::kSelected;
  chooser.listPicture = "rounded";
  chooser.listBorders = kRoundedBorders;
  chooser.itemHeight = 84;
  chooser.textInset = 28;
  ui::Text& caption = Label(box, "caption", "", kBodySize + 6, fonts::kBody, colors::kInk, ui::HAlign::Left);
  caption.GetNode().Stretch({28, 0, 88, 0});
  chooser.captionText = caption.GetNode().Handle();
  Picture(box, "arrow", "emoji:\U0001f53d").Place({1, 0.5f}, {-24, 0}, {48, 48});
  return chooser;
}

// ---- screen hooks

void UIScreenSetting::Initialize() {
  // A second call must not attach the handlers again, or each flip of a switch would be handled
  // twice.
  if (initialized_) return;
  initialized_ = true;
  if (toggleSound) toggleSound->onValueChanged.Add([this](bool on) { ToggleSoundValueChanged(on); });
  if (toggleVibration) toggleVibration->onValueChanged.Add([this](bool on) { ToggleVibrationValueChanged(on); });
  if (togglePalette) togglePalette->onValueChanged.Add([this](bool on) { TogglePaletteValueChanged(on); });
}

// Reads the live settings into the controls at each showing, as they may have changed elsewhere. A
// switch whose controller is missing keeps the state it had.
void UIScreenSetting::OnShowing(const std::string&) {
  if (toggleSound && sound_) toggleSound->SetIsOn(menu::SoundIsOn(sound_));
  // Called directly as well, so the glyph fits the switch even if SetIsOn changed nothing and no
  // handler ran.
  if (toggleSound) ShowSoundIcon(toggleSound->IsOn());
  if (toggleVibration && HapticsController::Exists())
    toggleVibration->SetIsOn(HapticsController::Instance().EnableVibrations);
  if (togglePalette && WordSearchController::Exists())
    togglePalette->SetIsOn(WordSearchController::Instance().colorBlindPalette == 1);
  UpdateOptionData();
  ShowLanguageChoice();
}

void UIScreenSetting::ShowSoundIcon(bool on) {
  // The speaker shows the switch's state: sound waves while on, struck through while off.
  ui::Node* row = toggleSound ? toggleSound->GetNode().Parent() : nullptr;
  // The toggle's parent is the row, and the glyph is found by path from there. A missing row,
  // glyph or image ends the lookup quietly.
  if (ui::Node* glyph = row ? row->FindPath("icon/glyph") : nullptr)
    if (auto* image = glyph->Get<ui::Image>()) image->picture = on ? "sound/on" : "sound/off";
}

void UIScreenSetting::ToggleSoundValueChanged(bool isOn) {
  ShowSoundIcon(isOn);
  menu::SetSoundOn(sound_, isOn);
  if (WordSearchController::Exists()) WordSearchController::Instance().soundToggle = isOn ? 1 : 0;
}

void UIScreenSetting::TogglePaletteValueChanged(bool isOn) {
  // Capsules drawn from now on take the palette; those on the board keep theirs.
  if (WordSearchController::Exists()) WordSearchController::Instance().colorBlindPalette = isOn ? 1 : 0;
}

void UIScreenSetting::ToggleVibrationValueChanged(bool isOn) {
  // Haptics holds a bool and the word search controller an integer. OnShowing reads the switch
  // back from haptics, so writing only the other one would make the switch jump back.
  if (HapticsController::Exists()) HapticsController::Instance().EnableVibrations = isOn;
  if (WordSearchController::Exists()) WordSearchController::Instance().EnableVibrations = isOn ? 1 : 0;
}

// ---- background chooser

void UIScreenSetting::UpdateOptionData() {
  // Rebuilds the background list in two steps: collect the names earned through unlocked
  // characters, then walk the catalog and keep the entries with those names. The options thus
  // follow catalog order, and listOptionDatas and optionBgIndex_ grow in lockstep. With a catalog
  // of A, B, C, D and B and D earned, optionBgIndex_ is 1, 3.
  listUnLockBG.clear();
  listOptionDatas.clear();
  optionBgIndex_.clear();
  int current = 0;
  if (WordSearchController::Exists()) {
    const WordSearchController& c = WordSearchController::Instance();
    auto collect = [&](const std::vector<WordSearchController::CharInfo>& chars) {
      for (const auto& ch : chars) {
        if (ch.charBackground.empty() || !c.IsCharUnlocked(ch.charName)) continue;
        if (std::find(listUnLockBG.begin(), listUnLockBG.end(), ch.charBackground) == listUnLockBG.end())
          listUnLockBG.push_back(ch.charBackground);
      }
    };
    collect(c.CharInfos());
    collect(c.DailyCharInfos());

    const auto& bgs = c.BgInfos();
    const WordSearchController::BgInfo* selected = c.SelectedBg();
    for (size_t i = 0; i < bgs.size(); ++i) {
      if (std::find(listUnLockBG.begin(), listUnLockBG.end(), bgs[i].bgName) == listUnLockBG.end()) continue;
      // Taken before the push, so the size is the index this option is about to get; in the A to D
      // example a selected D gives 1. If the selected background is not earned, current stays 0
      // and the first option is displayed without being selected in the game.
      if (selected && selected->bgName == bgs[i].bgName) current = static_cast<int>(listOptionDatas.size());
      listOptionDatas.push_back({tr::Name("background", bgs[i].bgName), {}});
      optionBgIndex_.push_back(static_cast<int>(i));
    }
  }

  if (!dropdownBgColor) return;
  dropdownBgColor->Hide();
  dropdownBgColor->options = listOptionDatas;
  // Showing the screen is no choice of the player's: nothing is selected or counted here.
  dropdownBgColor->SetValueWithoutNotify(current);
  dropdownBgColor->RefreshShownValue();
  dropdownBgColor->interactable = !listOptionDatas.empty();
  if (textNoBackground) textNoBackground->SetActive(listOptionDatas.empty());
}

void UIScreenSetting::OnBackButtonClicked() {
  if (comfortPopup && comfortPopup->IsDisplayed()) {
    comfortPopup->Hide(true);
    return;
  }
  UIScreen::OnBackButtonClicked();
}

void UIScreenSetting::OnHiding() {
  // An open list would float over the next screen and take its first tap.
  if (dropdownBgColor) dropdownBgColor->Hide();
  if (comfortPopup && comfortPopup->IsDisplayed()) comfortPopup->Hide(false);
}

void UIScreenSetting::OnValueChanged(int option) {
  // The index is checked against the translation table, not the chooser's own options, because
  // that table is what gets indexed next.
  if (option < 0 || option >= static_cast<int>(optionBgIndex_.size()) || !WordSearchController::Exists()) return;
  WordSearchController& c = WordSearchController::Instance();
  // option counts earned backgrounds and bgIndex counts the catalog; passing option straight on
  // would select the wrong one as soon as an earlier entry is locked.
  const int bgIndex = optionBgIndex_[static_cast<size_t>(option)];
  Log::Info("[UIScreenSetting] OnValueChanged {} {}", option, c.BgInfos()[static_cast<size_t>(bgIndex)].bgName);
  c.SetSelectedBg(bgIndex);
}

// ---- store rating

void UIScreenSetting::OnRateUsButtonClicked() {
  Log::Info("[UIScreenSetting] OnRateUsButtonClicked");
  IStoreRating* rating = WordSearchController::Exists() ? WordSearchController::Instance().services().storeRating
                                                        : nullptr;
  if (!rating) {
    Log::Warning("[UIScreenSetting] No store rating service.");
    return;
  }
  // The answer may arrive late. The weak pointer expires when the screen's alive_ is destroyed, so
  // the screen is touched only while it still exists.
  rating->RequestReview([this, alive = std::weak_ptr<int>(alive_)](RatingAnswer answer) {
    if (!alive.expired()) RatingCallback(answer);
  });
}

void UIScreenSetting::RatingCallback(RatingAnswer answer) {
  Log::Info("[UIScreenSetting] storereview - {}", RatingAnswerName(answer));
  IPushNotifications* push = WordSearchController::Exists() ? WordSearchController::Instance().services().push
                                                             : nullptr;
  if (push) push->SendTag("storereview", Lower(RatingAnswerName(answer)));
  if (WordSearchController::Exists()) WordSearchController::Instance().OnRatingAnswered(answer);
}
