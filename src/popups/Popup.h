#pragma once
// Base of every dialog: a panel over the current screen, shown and hidden with an
// optional animation, that blocks the screen beneath it while it is up.
//
// The popup's node carries the group control (a ui::CanvasGroup: opacity, interactable,
// blocks input) and, optionally, an animator whose bool parameters start the show and
// hide animations; their clips end with the events "ShowAnimationEvent" and
// "HideAnimationEvent". BuildNode makes the standard tree: under the popup node a
// "content" layer (the animations fade it, so the group control's opacity stays exactly
// what SetDisplay decides) holding a full-screen dim "backdrop" and a centred "panel".
#include <functional>
#include <memory>
#include <string>

#include "ui/Color.h"
#include "ui/Geometry.h"

namespace ui {
class Animator;
struct AnimatorController;
class CanvasGroup;
class FocusScope;
class Node;
}  // namespace ui

struct PopupLook {
  ui::Color backdrop = ui::Color{0.08f, 0.09f, 0.14f, 0.55f};
  std::string panelPicture = "panel";
  ui::Color panelColor = ui::Color::White();
  float showSeconds = 0.25f;
  float hideSeconds = 0.2f;
  float startScale = 0.8f;  // the panel grows from this to 1 on show
  float endScale = 0.9f;    // and shrinks to this on hide
};

class Popup {
 public:
  static constexpr const char* kShowEvent = "ShowAnimationEvent";
  static constexpr const char* kHideEvent = "HideAnimationEvent";
  static constexpr const char* kPanelPath = "content/panel";
  // The animator's resting state: no pose of a finished clip is held over the group.
  static constexpr const char* kIdleState = "Idle";

  // Takes over the node's canvas group (adding one if missing) and its animator, if any,
  // and hides the popup at once.
  explicit Popup(ui::Node& node);
  virtual ~Popup();
  Popup(const Popup&) = delete;
  Popup& operator=(const Popup&) = delete;

  // In slot order.
  virtual void Show(bool animate);
  virtual void Hide(bool animate);
  struct DisplayOptions {
    bool animate = true;
    bool force = false;  // apply even when the popup already is in that state
  };
  virtual void SetDisplay(bool display, DisplayOptions options);

  void SetAnimatorTrigger(bool value);
  // Called by the show and hide animations when they end.
  void ShowAnimationEvent();
  void HideAnimationEvent();

  bool IsDisplayed() const { return isDisplayed_; }
  bool IsAnimation() const { return isAnimation_; }

  ui::Animator* animatorPopup = nullptr;
  std::string animationShowParameter = "Show";
  std::string animationHideParameter = "Hide";
  // While a hide animation runs, the panel is marked not interactable.
  bool animationHideLock = false;
  // The end of a hide animation leaves the panel's opacity and interactable flag alone.
  bool hideKeepsPanel = false;
  // The back key while this popup is the topmost thing open: unset, it hides (animated);
  // a popup whose cancel is a choice of its own (resume, cancel typing) sets it.
  std::function<void()> onBackKey;
  // A popup that is part of its screen (the avatar's reactions) is not closed by the
  // back key and does not count as open over the screen.
  bool takesBackKey = true;

  // The control Enter presses as soon as the popup opens (the focus starts there); unset,
  // its first control in reading order.
  void SetDefaultButton(ui::Node& control);

  ui::Node& Node() const { return node_; }
  ui::Node* Panel() const;
  ui::CanvasGroup& Group() const { return *group_; }

  // The standard popup tree under parent, stretched over it: the group control, the pop
  // animator, and "content" with a dim "backdrop" that catches the pointer and a centred
  // "panel" of panelSize.
  static ui::Node& BuildNode(ui::Node& parent, std::string name, ui::Vec2 panelSize, const PopupLook& look = {});
  // Pop-in (panel scale startScale -> 1, fade in) and pop-out clips driven by "Show" and
  // "Hide", each ending with its animation event.
  static std::shared_ptr<const ui::AnimatorController> MakePopController(const PopupLook& look);

 private:
  void Subscribe();
  // On a view that draws controls too small for a finger, the content grows as far as
  // the panel still fits the view.
  void GrowForFinger();

  ui::Node& node_;
  ui::CanvasGroup* group_ = nullptr;
  ui::FocusScope* focusScope_ = nullptr;
  bool isDisplayed_ = false;
  bool isAnimation_ = false;
  // Clip events reach this popup only while it lives.
  std::shared_ptr<Popup*> alive_;
};
