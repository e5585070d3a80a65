/*
 * Keeps a popup's shown state, input blocking and animation in step. Show and Hide both go through
 * SetDisplay, which records the new state, returns the animator to rest, sets the parameter for
 * the new direction and updates the canvas group at once. An animated change finishes later, when
 * the clip's closing event comes back through the handler added in Subscribe. BuildNode and
 * MakePopController supply a matching tree and clips, tied to the rest by node paths, parameter
 * names and event names, so these must change together.
 */
#include "popups/Popup.h"

#include <algorithm>

#include "ui/AnimationClip.h"
#include "ui/Animator.h"
#include "ui/AnimatorController.h"
#include "ui/CanvasGroup.h"
#include "ui/Dismissable.h"
#include "ui/FocusScope.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Semantics.h"
#include "ui/ViewShape.h"

namespace {
constexpr const char* kShowState = "PopIn";
constexpr const char* kHideState = "PopOut";
// Kept between a grown panel and the view's edges.
constexpr float kGrowMargin = 16;
}  // namespace

// The callbacks placed on the node can outlast this object, so they hold a weak reference to
// alive_ instead of this. The group and animator must be looked up before Subscribe and
// SetDisplay, which use them.
Popup::Popup(ui::Node& node) : node_(node), alive_(std::make_shared<Popup*>(this)) {
  group_ = node_.Get<ui::CanvasGroup>();
  if (!group_) group_ = &node_.Add<ui::CanvasGroup>();
  animatorPopup = node_.Get<ui::Animator>();
  focusScope_ = node_.Get<ui::FocusScope>();
  if (!focusScope_) focusScope_ = &node_.Add<ui::FocusScope>();
  Subscribe();
  auto& back = node_.Add<ui::Dismissable>();
  std::weak_ptr<Popup*> weak = alive_;
  // takesBackKey is read at each query, so an owner may change it after construction.
  back.isOpen = [weak] {
    auto alive = weak.lock();
    return alive && *alive && (*alive)->takesBackKey && (*alive)->IsDisplayed();
  };
  back.dismiss = [weak] {
    auto alive = weak.lock();
    if (!alive || !*alive) return;
    Popup& p = **alive;
    if (p.onBackKey) p.onBackKey();
    else p.Hide(true);
  };
  // isDisplayed_ already starts false, so without force this would return early and leave the
  // group as it was built. Called from a constructor, it runs this class's SetDisplay even when a
  // derived class overrides it.
  SetDisplay(false, {.animate = false, .force = true});
  // A resize while hidden can be ignored, because SetDisplay measures again on the next show.
  node_.Add<ui::SizeWatch>().onResized = [weak] {
    if (auto alive = weak.lock(); alive && *alive && (*alive)->IsDisplayed()) (*alive)->GrowForFinger();
  };
}

void Popup::GrowForFinger() {
  ui::Node* content = node_.Find("content");
  const ui::Node* panel = Panel();
  if (!content || !panel) return;
  const ui::Rect view = node_.LocalRect();
  const ui::Vec2 box = panel->SizeDelta();  // a centred panel of its own size
  float grow = ui::TouchScale::Of(node_);
  // The fit is skipped while the panel or view has no size, which also avoids dividing by zero.
  // For a 600 x 620 panel in an 800 x 1280 view with a touch scale of 1.5, the limits are 768 /
  // 600 = 1.28 and 1248 / 620 = 2.01, so grow becomes 1.28.
  if (box.x > 0 && box.y > 0 && view.w > 0 && view.h > 0)
    grow = std::min({grow, (view.w - 2 * kGrowMargin) / box.x, (view.h - 2 * kGrowMargin) / box.y});
  // A panel too big for the view gives a factor below 1; it is held at 1, so content is never
  // shrunk.
  grow = std::max(1.0f, grow);
  // Scaled about its centre, content of 1/grow of the view covers the view again.
  const float inset = (1 - 1 / grow) / 2;
  // With grow 1.28 the inset is 0.109, so content spans 0.781 of the view, or 625 of 800, and
  // scales back to 800. The backdrop therefore still reaches the edges.
  content->SetAnchors({inset, inset}, {1 - inset, 1 - inset});
  content->SetOffsetMin({0, 0});
  content->SetOffsetMax({0, 0});
  content->SetScale(grow);
}

// A callback may hold a lock on the token at this moment, so the pointer inside is cleared too;
// callbacks test both.
Popup::~Popup() { *alive_ = nullptr; }

void Popup::Subscribe() {
  if (!animatorPopup) return;
  std::weak_ptr<Popup*> weak = alive_;
  animatorPopup->OnClipEvent.Add([weak](const std::string& name) {
    auto alive = weak.lock();
    if (!alive || !*alive) return;
    if (name == kShowEvent) (*alive)->ShowAnimationEvent();
    else if (name == kHideEvent) (*alive)->HideAnimationEvent();
  });
}

void Popup::SetDefaultButton(ui::Node& control) { focusScope_->defaultControl = control.Handle(); }

ui::Node* Popup::Panel() const { return node_.FindPath(kPanelPath); }

void Popup::Show(bool animate) { SetDisplay(true, {.animate = animate}); }

void Popup::Hide(bool animate) { SetDisplay(false, {.animate = animate}); }

void Popup::SetDisplay(bool display, DisplayOptions options) {
  const bool animate = options.animate;
  // Asking for the current state changes nothing: a second Hide during the hide animation neither
  // restarts it nor, with animate false, cuts it short.
  if (!options.force && isDisplayed_ == display) return;
  isAnimation_ = animate;
  isDisplayed_ = display;
  if (animatorPopup) {
    // The other direction's parameter may still be set when its clip was cut short; left
    // on, it would send a hidden popup back into its show animation (or the reverse).
    const std::string& other = display ? animationHideParameter : animationShowParameter;
    if (!other.empty() && animatorPopup->HasParameter(other)) animatorPopup->SetBool(other, false);
    // From rest, so a requested animation always starts from its beginning and a still
    // change of display is not overridden by the pose a finished clip holds.
    if (const ui::AnimatorController* c = animatorPopup->Controller(); c && c->FindState(kIdleState))
      animatorPopup->Play(kIdleState);
  }
  if (display) GrowForFinger();
  SetAnimatorTrigger(animate);
  if (display) group_->interactable = true;
  else group_->interactable = animate ? !animationHideLock : false;
  // Input to the screen beneath is released as soon as a hide starts. During an animated hide the
  // group's opacity stays 1 so that the content's own fade can be seen, and HideAnimationEvent
  // drops it to 0 at the end.
  group_->blocksRaycasts = display;
  group_->alpha = (display || animate) ? 1.0f : 0.0f;
}

// The parameter is picked from isDisplayed_, so callers must update that flag first.
void Popup::SetAnimatorTrigger(bool value) {
  if (!animatorPopup) return;
  const std::string& parameter = isDisplayed_ ? animationShowParameter : animationHideParameter;
  if (!parameter.empty()) animatorPopup->SetBool(parameter, value);
}

void Popup::ShowAnimationEvent() {
  isAnimation_ = false;
  SetAnimatorTrigger(false);
}

void Popup::HideAnimationEvent() {
  isAnimation_ = false;
  SetAnimatorTrigger(false);
  if (hideKeepsPanel) return;
  isDisplayed_ = false;
  group_->interactable = false;
  group_->blocksRaycasts = false;
  group_->alpha = 0;
  // Repeated because isDisplayed_ may have changed just above: had the event arrived while the
  // popup counted as shown, the earlier call cleared the show parameter and this one clears the
  // hide parameter.
  SetAnimatorTrigger(false);
}

std::shared_ptr<const ui::AnimatorController> Popup::MakePopController(const PopupLook& look) {
  auto controller = std::make_shared<ui::AnimatorController>();
  const std::string panel = kPanelPath;

  auto idle = std::make_shared<ui::AnimationClip>();
  idle->name = kIdleState;
  idle->AddTrack(ui::AnimProperty::Opacity, "content").Key(0, 1.0f);
  // Idle keys the same two properties as the other clips, so a panel cut off at scale 0.9 returns
  // to 1.
  idle->AddTrack(ui::AnimProperty::Scale, panel).Key(0, ui::Vec2{1, 1});

  auto in = std::make_shared<ui::AnimationClip>();
  in->name = kShowState;
  in->AddTrack(ui::AnimProperty::Opacity, "content").Key(0, 0.0f, ui::Ease::OutQuad).Key(look.showSeconds, 1.0f);
  in->AddTrack(ui::AnimProperty::Scale, panel)
      .Key(0, ui::Vec2{look.startScale, look.startScale}, ui::Ease::OutBack)
      .Key(look.showSeconds, ui::Vec2{1, 1});
  // The event shares the time of the last keys, 0.25 s by default, so the panel is at full size
  // and opacity when it fires.
  in->AddEvent(look.showSeconds, kShowEvent);

  auto out = std::make_shared<ui::AnimationClip>();
  out->name = kHideState;
  out->AddTrack(ui::AnimProperty::Opacity, "content").Key(0, 1.0f, ui::Ease::InQuad).Key(look.hideSeconds, 0.0f);
  out->AddTrack(ui::AnimProperty::Scale, panel)
      .Key(0, ui::Vec2{1, 1}, ui::Ease::InQuad)
      .Key(look.hideSeconds, ui::Vec2{look.endScale, look.endScale});
  out->AddEvent(look.hideSeconds, kHideEvent);

  controller->AddState(kIdleState, idle);
  controller->AddState(kShowState, in);
  controller->AddState(kHideState, out);
  controller->defaultState = kIdleState;
  // Hide first: when both are set, the later request (a hide) wins.
  controller->OnBool("Hide", true, kHideState);
  controller->OnBool("Show", true, kShowState);
  return controller;
}

ui::Node& Popup::BuildNode(ui::Node& parent, std::string name, ui::Vec2 panelSize, const PopupLook& look) {
  ui::Node& node = parent.CreateChild(std::move(name));
  node.Stretch();
  node.Add<ui::CanvasGroup>();
  node.Add<ui::Semantics>(ui::Role::Dialog);

  ui::Node& content = node.CreateChild("content");
  content.Stretch();
  content.Add<ui::CanvasGroup>();

  ui::Node& backdrop = content.CreateChild("backdrop");
  backdrop.Stretch();
  backdrop.Add<ui::Image>(look.backdrop);  // a raycast target: the screen beneath gets no pointer

  ui::Node& panel = content.CreateChild("panel");
  panel.Place({0.5f, 0.5f}, {0, 0}, panelSize);
  auto& img = panel.Add<ui::Image>(look.panelPicture, look.panelColor);
  img.borders = {32, 32, 32, 32};

  node.Add<ui::Animator>(MakePopController(look));
  return node;
}
