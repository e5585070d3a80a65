#pragma once
// The guided tour over the game screen: six steps, each dimming the screen around one
// control (the avatar, the difficulty drop-down, the clock, the avatar-voice buttons,
// the hint button) with a copy of that control laid above the dimming and a marker to
// tap, and a ready-go target at the end. Shown only in the featured variant of the game.
//
// The controls are the game screen's own nodes, given directly (SetTargets) or found by
// name below the game screen's node whenever a step is shown. The openings follow the
// controls every frame, so they stay on them while the game screen slides in.
#include <string>
#include <vector>

#include "ui/Geometry.h"
#include "ui/NodeHandle.h"
#include "ui/Scheduler.h"
#include "popups/Popup.h"

struct GameContext;
namespace ui {
class Button;
class Node;
}  // namespace ui

// Names of the game screen's controls, searched depth first below its node.
struct TutorialTargetNames {
  std::string avatar = "char";
  std::string difficulty = "difficulty";
  std::string clock = "timeLeft";
  std::string voiceOn = "soundOn";
  std::string voiceOff = "soundOff";
  std::string hint = "hints";
};

// The game screen's controls; any may be null (its step then dims the whole screen).
struct TutorialTargets {
  ui::Node* avatar = nullptr;
  ui::Node* difficulty = nullptr;
  ui::Node* clock = nullptr;
  // The game screen's clock text (GameTimeLeftText); null: the first text inside clock.
  ui::Node* clockText = nullptr;
  ui::Node* voiceOn = nullptr;
  ui::Node* voiceOff = nullptr;
  ui::Node* hint = nullptr;
};

class TutorialPopup : public Popup {
 public:
  static constexpr int kStepCount = 6;

  // gameScreen: the game screen's node, below which the controls are found by name.
  TutorialPopup(GameContext& ctx, ui::Node& node, ui::Node* gameScreen = nullptr, TutorialTargetNames names = {});
  ~TutorialPopup() override;

  using Popup::Show;
  // Shows a step (1 to 6). Outside the featured variant nothing at all happens.
  void Show(int step);
  // The same; true when the tour is shown, so the caller holds play only then.
  bool ShowStep(int step);
  void OnTutorialStartEnd();
  // Cuts the tour short: hidden, play released, not recorded as done, so the next board
  // state change offers it again from step 1.
  void Close();
  // The avatar voice is on.
  bool GetCharSoundToggle() const;

  void SetTargets(const TutorialTargets& targets);
  // Game-screen objects hidden while the tour runs and shown again at its end.
  void AddObjectToHide(ui::Node& object);
  // The step last shown, 0 before the first.
  int CurrentStep() const { return step_; }

  // "{minutes}:{seconds, two digits}" of the controller's remaining time.
  static std::string TimeText(int seconds);

  // The popup's node under ctx.popupLayer, stretched over it.
  static ui::Node& BuildNode(GameContext& ctx);

  // ---- step objects (shown elements, targets, masks)
  ui::Node* charImageButton = nullptr;
  ui::Node* charTarget = nullptr;
  ui::Node* charMask = nullptr;
  ui::Node* difficultyElement = nullptr;
  ui::Node* difficultyTarget = nullptr;
  ui::Node* difficultyMask = nullptr;
  ui::Node* clockElement = nullptr;
  ui::Node* clockTarget = nullptr;
  ui::Node* clockMask = nullptr;
  ui::Node* GameTimeLeftText = nullptr;      // the game screen's clock text
  ui::Node* TutorialTimeLeftText = nullptr;  // the clock copy's text
  ui::Node* voiceOnButton = nullptr;
  ui::Node* voiceOffButton = nullptr;
  ui::Node* voiceTarget = nullptr;
  ui::Node* voiceMask = nullptr;
  ui::Node* hintMask = nullptr;
  ui::Node* hintTarget = nullptr;
  ui::Node* readyGoTarget = nullptr;
  std::vector<ui::NodeHandle> objectsToHide;

 private:
  struct Live {
    ui::NodeHandle avatar, difficulty, clock, clockText, voiceOn, voiceOff, hint;
  };

  ui::Node& BuildElement(const std::string& name, const std::string& fallbackPicture);
  ui::Node& BuildMask(const std::string& name);
  ui::Node& BuildTarget(const std::string& name, const std::string& caption, int nextStep);
  ui::Node& BuildReadyGo();
  void ResolveTargets();
  // A fresh copy of the live control in the element (or the element's own look without one).
  void RefreshCopy(ui::Node& element, ui::Node* live);
  void SetStepObjects(std::initializer_list<ui::Node*> objects, bool on);
  void AllStepObjectsOff();
  void ShowTime();
  // Lays the openings, copies and markers over the controls where they are now.
  void Follow();
  void PlaceOver(ui::Node& element, ui::Node* live);
  void PlaceMask(ui::Node& mask, ui::Node* live);
  void PlaceTarget(ui::Node& target, ui::Node* live);
  ui::Rect LocalRectOf(const ui::Node& live) const;
  void HideObjects();
  void RestoreObjects();

  GameContext& ctx_;
  ui::NodeHandle gameScreen_;
  TutorialTargetNames names_;
  Live live_;
  int step_ = 0;
  bool hidingObjects_ = false;
  std::vector<bool> hiddenWereActive_;
  ui::Scheduler::Scope waits_;
  bool following_ = false;
};
