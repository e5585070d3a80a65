#pragma once
// The settings screen ("setting"): the sound, vibration and colour-blind-safe palette
// switches, the chooser of the
// board background (only backgrounds earned through owned avatars) and the store rating.
#include <memory>
#include <string>
#include <vector>

#include "platform/IStoreRating.h"
#include "ui/Dropdown.h"
#include "screens/UIScreen.h"

class ComfortPopup;
class DropDownSound;
class SoundController;
struct GameContext;
namespace ui {
class Node;
class Toggle;
}  // namespace ui

class UIScreenSetting : public UIScreen {
 public:
  // With a context the screen also offers the comfort settings (theme, motion, text size,
  // volumes) in their popup, and it clicks and switches the context's sound.
  explicit UIScreenSetting(ui::Node& node, ScreenId backid = ScreenId::Title, GameContext* ctx = nullptr);
  ~UIScreenSetting() override;

  void Initialize() override;
  void OnShowing(const std::string& data) override;
  void OnHiding() override;
  // Back closes the comfort settings first.
  void OnBackButtonClicked() override;

  void ToggleSoundValueChanged(bool isOn);
  void ToggleVibrationValueChanged(bool isOn);
  void TogglePaletteValueChanged(bool isOn);
  void UpdateOptionData();
  void OnValueChanged(int option);
  void OnLanguageChanged(int option);
  void OnRateUsButtonClicked();
  void RatingCallback(RatingAnswer answer);

  // ---- views; the chooser may be null, the switches then still work
  DropDownSound* dropdownBgColor = nullptr;
  DropDownSound* dropdownLanguage = nullptr;
  ui::Toggle* toggleSound = nullptr;
  ui::Toggle* toggleVibration = nullptr;
  ui::Toggle* togglePalette = nullptr;  // the colour-blind-safe palette
  std::unique_ptr<ComfortPopup> comfortPopup;
  // Shown in place of the choice while no background has been earned.
  ui::Node* textNoBackground = nullptr;

  std::vector<std::string> listUnLockBG;
  std::vector<ui::DropdownOption> listOptionDatas;

 private:
  void Build();
  void ShowSoundIcon(bool on);
  ui::Toggle& BuildSwitchRow(ui::Node& panel, const std::string& name, const std::string& label,
                             const std::string& icon, float y);
  void BuildChooser(ui::Node& panel, float y);
  void BuildLanguageChooser(ui::Node& panel, float y);
  DropDownSound& BuildDropDown(ui::Node& box);
  void ShowLanguageChoice();

  // Catalog position of the background each option stands for.
  std::vector<int> optionBgIndex_;
  SoundController* sound_ = nullptr;
  bool initialized_ = false;
  // A rating answer that arrives after the screen is gone is dropped.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
