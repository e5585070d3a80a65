/*
 * Runs a step-by-step tour in which a tap on one step's target shows the next, and the go button
 * of the last step reports completion to the controller. ShowStep looks up the live controls,
 * hides the registered objects, swaps the previous step's nodes for the new ones and starts a
 * per-frame callback. That callback runs Follow, which lays copies, masks and targets over the
 * controls' current rectangles until the popup is no longer displayed. The record of which objects
 * were visible is taken once per tour and lasts across its steps, until Close or
 * OnTutorialStartEnd uses it to restore them.
 */
#include "popups/TutorialPopup.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/WordSearchController.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/NodeText.h"
#include "ui/Text.h"
#include "ui/Tweener.h"
#include "ui/ViewShape.h"
#include "look/GameContext.h"
#include "look/MenuLook.h"
#include "look/MenuSound.h"
#include "platform/Texts.h"

using namespace menu;

namespace {

constexpr ui::Color kDim = ui::Color{0.08f, 0.09f, 0.14f, 0.72f};
// Shared by the mask's opening and the tap target, so the two line up.
constexpr float kHolePadding = 10;
constexpr float kBubbleWidth = 600;
constexpr float kBubbleHeight = 170;
constexpr float kFingerSize = 84;
// Where a step without its control shows its copy: the upper middle of the screen.
constexpr ui::Rect kNoControlRect{280, 420, 160, 160};

constexpr const char* kFingerUp = "emoji:\U0001f446";
constexpr const char* kFingerDown = "emoji:\U0001f447";

// Depth first, starting with the node itself; null when there is no text at all. It serves both
// the live clock and its copy.
ui::Node* FirstText(ui::Node& n) {
  if (n.Get<ui::Text>()) return &n;
  for (size_t i = 0; i < n.ChildCount(); ++i)
    if (ui::Node* t = FirstText(*n.Child(i))) return t;
  return nullptr;
}

using ui::SetText;

void SetOn(ui::Node* n, bool on) {
  if (n) n->SetActive(on);
}

// Grows the rectangle on all four sides: {100, 200, 50, 40} with pad 10 becomes {90, 190, 70, 60}.
ui::Rect Padded(ui::Rect r, float pad) { return {r.x - pad, r.y - pad, r.w + 2 * pad, r.h + 2 * pad}; }

}  // namespace

ui::Node& TutorialPopup::BuildNode(GameContext& ctx) {
  ui::Node& node = ctx.popupLayer.CreateChild("tutorial");
  node.Stretch();
  node.Add<ui::CanvasGroup>();
  return node;
}

TutorialPopup::TutorialPopup(GameContext& ctx, ui::Node& node, ui::Node* gameScreen, TutorialTargetNames names)
    : Popup(node), ctx_(ctx), names_(std::move(names)), waits_(ctx.scheduler) {
  if (gameScreen) gameScreen_ = gameScreen->Handle();
  onBackKey = [this] { Close(); };

  // Nothing beneath the tour takes a tap while it runs, also where no mask dims.
  ui::Node& blocker = node.CreateChild("blocker");
  blocker.Stretch();
  blocker.Add<ui::Image>(ui::Color::Clear());
  // A turned view moves the controls in this frame's layout: the tour follows them at once,
  // or a press in the next frame would land where a target was and be released where it is.
  ui::ShapeLayout::On(node).OnShape([this](ui::Arrangement, ui::Vec2) {
    if (IsDisplayed()) Follow();
  });

  // Creation order matters: the masks come before the copies and the copies before the targets, so
  // that the copies lie above the dimming and the targets above both.
  charMask = &BuildMask("charMask");
  difficultyMask = &BuildMask("difficultyMask");
  clockMask = &BuildMask("clockMask");
  voiceMask = &BuildMask("voiceMask");
  hintMask = &BuildMask("hintMask");

  charImageButton = &BuildElement("charImageButton", "");
  difficultyElement = &BuildElement("difficulty", icons::kStar);
  clockElement = &BuildElement("clock", "");
  voiceOnButton = &BuildElement("voiceOn", icons::kSoundOn);
  voiceOffButton = &BuildElement("voiceOff", icons::kSoundOff);

  // The last argument is the step that a tap leads to, so the hint target, shown in step 5, opens
  // step 6, the ready-go panel.
  charTarget = &BuildTarget("charTarget", tr::Text("tutorial.friend"), 2);
  difficultyTarget = &BuildTarget("difficultyTarget", tr::Text("tutorial.size"), 3);
  clockTarget = &BuildTarget("clockTarget", tr::Text("tutorial.clock"), 4);
  voiceTarget = &BuildTarget("voiceTarget", tr::Text("tutorial.voice"), 5);
  hintTarget = &BuildTarget("hintTarget", tr::Text("tutorial.hint"), 6);
  readyGoTarget = &BuildReadyGo();

  AllStepObjectsOff();
}

TutorialPopup::~TutorialPopup() = default;

// ---------------------------------------------------------------- building

ui::Node& TutorialPopup::BuildMask(const std::string& name) {
  ui::Node& mask = Node().CreateChild(name);
  mask.Stretch();
  // Four strips instead of one image leave an opening between them. PlaceMask finds them by these
  // names.
  for (const char* side : {"top", "bottom", "left", "right"}) {
    ui::Node& part = mask.CreateChild(side);
    part.Add<ui::Image>(kDim);  // also a pointer target: only the marker can be tapped
  }
  return mask;
}

ui::Node& TutorialPopup::BuildElement(const std::string& name, const std::string& fallbackPicture) {
  ui::Node& element = Node().CreateChild(name);
  element.Place({0, 0}, {kNoControlRect.x, kNoControlRect.y}, {kNoControlRect.w, kNoControlRect.h});
  // A copy to look at, never to press.
  auto& group = element.Add<ui::CanvasGroup>();
  group.interactable = false;
  group.blocksRaycasts = false;

  // The element's own look, for a game screen without that control.
  ui::Node& own = element.CreateChild("own");
  own.Stretch();
  auto& bg = own.Add<ui::Image>("capsule", colors::kPaper);
  bg.borders = {32, 32, 32, 32};
  Picture(own, "icon", fallbackPicture).Stretch({16, 16, 16, 16});
  Label(own, "text", "", 40, fonts::kBold).GetNode().Stretch({8, 0, 8, 0});
  return element;
}

// The target is a button the size of the opening, with the finger and the bubble as its children.
// Their places here are provisional: PlaceTarget sets them relative to the target on each Follow.
ui::Node& TutorialPopup::BuildTarget(const std::string& name, const std::string& caption, int nextStep) {
  ui::Node& target = Node().CreateChild(name);
  target.Place({0, 0}, {kNoControlRect.x, kNoControlRect.y}, {kNoControlRect.w, kNoControlRect.h});
  // Covers the opening, so the control beneath never gets the tap.
  target.Add<ui::Image>(ui::Color::Clear());
  auto& button = target.Add<ui::Button>();
  button.transition = ui::Transition::None;
  button.onClick.Add([this, nextStep] {
    PlayClick(ctx_.sound);
    Show(nextStep);
  });

  ui::Node& finger = Picture(target, "finger", kFingerUp);
  finger.Place({0, 0}, {0, 0}, {kFingerSize, kFingerSize});

  ui::Node& bubble = target.CreateChild("bubble");
  bubble.Place({0, 0}, {0, 0}, {kBubbleWidth, kBubbleHeight});
  UsePanelPicture(bubble, colors::kPaper);  // a tap on the bubble counts too
  ui::Text& text = Label(bubble, "caption", caption, 32, fonts::kBody, colors::kInk);
  text.wrap = true;
  // The 52 at the bottom keeps the caption clear of the "next" line, which is 40 high and sits 12
  // above the edge.
  text.GetNode().Stretch({24, 14, 24, 52});
  Label(bubble, "next", tr::Text("tutorial.tap"), 28, fonts::kBold, colors::kCoral).GetNode().Place({0.5f, 1}, {0, -12},
                                                                                           {kBubbleWidth - 48, 40});
  return target;
}

// The last step has no control to point at, so it dims everything without an opening, and its go
// button finishes the tour.
ui::Node& TutorialPopup::BuildReadyGo() {
  ui::Node& ready = Node().CreateChild("readyGo");
  ready.Stretch();
  ready.Add<ui::Image>(kDim);
  ui::Node& panel = menu::Panel(ready, "panel");
  panel.Place({0.5f, 0.5f}, {0, 0}, {560, 460});
  Label(panel, "title", tr::Text("tutorial.ready"), 72, fonts::kDisplay).GetNode().Place({0.5f, 0}, {0, 40}, {500, 96});
  ui::Text& text = Label(panel, "text", tr::Text("tutorial.drag"), 32, fonts::kBody,
                         colors::kInkSoft);
  text.wrap = true;
  text.GetNode().Place({0.5f, 0}, {0, 150}, {480, 110});
  ui::Button& go = PillButton(panel, "go", tr::Text("tutorial.go"), colors::kMint, 48);
  SetDefaultButton(go.GetNode());
  go.GetNode().Place({0.5f, 1}, {0, -40}, {320, 116});
  go.onClick.Add([this] {
    PlayClick(ctx_.sound);
    OnTutorialStartEnd();
  });
  return ready;
}

// ---------------------------------------------------------------- targets

void TutorialPopup::SetTargets(const TutorialTargets& t) {
  // A null control becomes an empty handle, which ResolveTargets then tries to fill by name. A
  // call replaces all seven handles, also those found earlier.
  auto handle = [](ui::Node* n) { return n ? n->Handle() : ui::NodeHandle{}; };
  live_.avatar = handle(t.avatar);
  live_.difficulty = handle(t.difficulty);
  live_.clock = handle(t.clock);
  live_.clockText = handle(t.clockText);
  live_.voiceOn = handle(t.voiceOn);
  live_.voiceOff = handle(t.voiceOff);
  live_.hint = handle(t.hint);
}

void TutorialPopup::ResolveTargets() {
  ui::Node* screen = gameScreen_.Get();
  auto find = [screen](ui::NodeHandle& h, const std::string& name) {
    // A control already known is kept, so nodes given through SetTargets win over the names. An
    // empty name switches the search off for that control.
    if (h || !screen || name.empty()) return;
    if (ui::Node* n = screen->FindDescendant(name)) h = n->Handle();
  };
  find(live_.avatar, names_.avatar);
  find(live_.difficulty, names_.difficulty);
  find(live_.clock, names_.clock);
  find(live_.voiceOn, names_.voiceOn);
  find(live_.voiceOff, names_.voiceOff);
  find(live_.hint, names_.hint);
  // Has to follow the search for the clock, since the text is looked for inside it.
  if (!live_.clockText)
    if (ui::Node* clock = live_.clock.Get())
      if (ui::Node* text = FirstText(*clock)) live_.clockText = text->Handle();
  GameTimeLeftText = live_.clockText.Get();
}

void TutorialPopup::AddObjectToHide(ui::Node& object) {
  objectsToHide.push_back(object.Handle());
  // Added in the middle of a tour: the state is recorded at the same index as the object, which
  // keeps the two lists parallel for RestoreObjects.
  if (hidingObjects_) {
    hiddenWereActive_.push_back(object.ActiveSelf());
    object.SetActive(false);
  }
}

// Called for each step, but the states are recorded only on the first call of a tour. Recording
// again at step 2 would note the objects as hidden, and they would never come back. The hiding
// itself is repeated, so an object shown between steps disappears again.
void TutorialPopup::HideObjects() {
  if (!hidingObjects_) {
    // Remembered at the start of the tour, so its end brings back only what was shown.
    hiddenWereActive_.clear();
    for (const auto& h : objectsToHide) hiddenWereActive_.push_back(h && h->ActiveSelf());
    hidingObjects_ = true;
  }
  for (const auto& h : objectsToHide)
    if (ui::Node* n = h.Get()) n->SetActive(false);
}

void TutorialPopup::RestoreObjects() {
  // Objects and states are paired by index; an object without a recorded state is switched on.
  for (size_t i = 0; i < objectsToHide.size(); ++i)
    if (ui::Node* n = objectsToHide[i].Get()) n->SetActive(i < hiddenWereActive_.size() ? hiddenWereActive_[i] : true);
  hidingObjects_ = false;
}

// ---------------------------------------------------------------- steps

void TutorialPopup::SetStepObjects(std::initializer_list<ui::Node*> objects, bool on) {
  for (ui::Node* n : objects) SetOn(n, on);
}

void TutorialPopup::AllStepObjectsOff() {
  // Has to list each step object: step 1 relies on it to clear whatever an interrupted tour left
  // on.
  SetStepObjects({charImageButton, charTarget, charMask, difficultyElement, difficultyTarget, difficultyMask,
                  clockElement, clockTarget, clockMask, voiceOnButton, voiceOffButton, voiceTarget, voiceMask,
                  hintMask, hintTarget, readyGoTarget},
                 false);
}

// The old copy is removed first, so that Find("copy") cannot return a stale one. Pointers into the
// previous copy, such as TutorialTimeLeftText, must be fetched again afterwards.
void TutorialPopup::RefreshCopy(ui::Node& element, ui::Node* live) {
  if (ui::Node* old = element.Find("copy")) old->DetachFromParent();
  ui::Node* own = element.Find("own");
  if (!live) {
    SetOn(own, true);
    return;
  }
  SetOn(own, false);
  std::unique_ptr<ui::Node> copy = live->Clone();
  copy->SetName("copy");
  ui::Node& c = element.AddChild(std::move(copy));
  // The live control may be switched off at this moment, as one of the two voice buttons can be,
  // and its clone would be too.
  c.SetActive(true);
  // The element already gets the control's on-screen rectangle from PlaceOver, so the copy fills
  // it; keeping the control's own scale or rotation would apply them a second time.
  c.Stretch();
  c.SetScale(1);
  c.SetRotation(0);
}

// 125 gives "2:05", a negative value "0:00". Minutes are not split into hours: 3600 gives "60:00".
std::string TutorialPopup::TimeText(int seconds) {
  seconds = std::max(0, seconds);
  const int s = seconds % 60;
  return fmt::format("{}:{}{}", seconds / 60, s < 10 ? "0" : "", s);
}

// Writes the same string to the live clock and to its copy, so the two agree when the step opens.
// Without a controller it is "0:00".
void TutorialPopup::ShowTime() {
  const auto* c = ctx_.controller;
  const std::string text = TimeText(c ? c->TimeLeftInSeconds() : 0);
  SetText(GameTimeLeftText, text);
  SetText(TutorialTimeLeftText, text);
}

bool TutorialPopup::GetCharSoundToggle() const {
  const auto* c = ctx_.controller;
  return c && c->charSoundToggle == 1;
}

void TutorialPopup::Show(int step) { ShowStep(step); }

// The check comes before any change, so a refused call leaves the screen untouched. Steps are
// meant to run in order: each one from 2 on switches off only the objects of the step before it,
// and only step 1 clears them all. A number outside 1 to 6 switches no step objects and leaves
// step_ alone, yet the popup is shown and true returned.
bool TutorialPopup::ShowStep(int step) {
  auto* c = ctx_.controller;
  if (!c || !c->featured) return false;
  ResolveTargets();
  HideObjects();

  switch (step) {
    case 1: {
      // A tour started again after it was cut short begins from a clean slate.
      AllStepObjectsOff();
      RefreshCopy(*charImageButton, live_.avatar.Get());
      ui::Node* copy = charImageButton->Find("copy");
      // The picture goes to the "icon" node inside the copy, or to the copy itself when that has
      // no such image. Without a live avatar it goes to the element's own icon. No selected
      // character means an empty picture.
      ui::Node* icon = copy ? copy->FindDescendant("icon") : charImageButton->FindPath("own/icon");
      if (!icon || !icon->Get<ui::Image>()) icon = copy;
      if (icon && icon->Get<ui::Image>())
        icon->Get<ui::Image>()->picture = c->SelectedChar() ? c->SelectedChar()->charIcon : std::string();
      SetStepObjects({charImageButton, charTarget, charMask}, true);
      break;
    }
    case 2:
      SetStepObjects({charImageButton, charTarget, charMask}, false);
      RefreshCopy(*difficultyElement, live_.difficulty.Get());
      SetStepObjects({difficultyElement, difficultyTarget, difficultyMask}, true);
      break;
    case 3: {
      SetStepObjects({difficultyElement, difficultyTarget, difficultyMask}, false);
      RefreshCopy(*clockElement, live_.clock.Get());
      // Read after RefreshCopy, which has just replaced the copy, and before ShowTime, which
      // writes into the text found here.
      ui::Node* copy = clockElement->Find("copy");
      TutorialTimeLeftText = copy ? FirstText(*copy) : clockElement->FindPath("own/text");
      ShowTime();
      SetStepObjects({clockElement, clockTarget, clockMask}, true);
      break;
    }
    case 4: {
      SetStepObjects({clockElement, clockTarget, clockMask}, false);
      RefreshCopy(*voiceOnButton, live_.voiceOn.Get());
      RefreshCopy(*voiceOffButton, live_.voiceOff.Get());
      // Just one of the two copies is shown: voice-off while the voice is on, voice-on otherwise.
      // Follow picks the control to point at by the same test.
      const bool voice = GetCharSoundToggle();
      SetOn(voiceOnButton, !voice);
      SetOn(voiceOffButton, voice);
      SetStepObjects({voiceTarget, voiceMask}, true);
      break;
    }
    case 5:
      // The hint step has no copy: the live button is seen through the opening, while the target
      // over it takes the tap.
      SetStepObjects({voiceOnButton, voiceOffButton, voiceTarget, voiceMask}, false);
      SetStepObjects({hintMask, hintTarget}, true);
      break;
    case 6:
      SetStepObjects({hintMask, hintTarget}, false);
      SetOn(readyGoTarget, true);
      break;
    default:
      break;
  }
  if (step >= 1 && step <= kStepCount) step_ = step;

  Popup::Show(false);
  // One callback serves the whole tour; without the flag each step would add another. If the popup
  // is hidden and shown again before the next frame, the old callback simply carries on.
  if (!following_) {
    following_ = true;
    waits_.EveryFrame([this](float) {
      if (!IsDisplayed()) {
        following_ = false;
        return false;
      }
      Follow();
      return true;
    });
  }
  // Places everything now, so the step does not wait for the first callback to get its position.
  Follow();
  // Only the target of the current step is active here, so only its finger starts to pulse; in
  // step 6 none does.
  for (ui::Node* target : {charTarget, difficultyTarget, clockTarget, voiceTarget, hintTarget}) {
    if (!target->ActiveSelf()) continue;
    ui::TweenOptions pulse;
    pulse.ease = ui::Ease::InOutQuad;
    pulse.loops = -1;
    pulse.yoyo = true;
    if (ui::Node* finger = target->Find("finger")) ctx_.tweener.ScaleTo(*finger, 1.18f, 520, std::move(pulse));
  }
  return true;
}

void TutorialPopup::Close() {
  // Without this check, closing before any tour has run would switch on every registered object,
  // as no states are recorded yet.
  if (!IsDisplayed()) return;
  Popup::Hide(false);
  RestoreObjects();
  if (auto* c = ctx_.controller) c->IsAdShowing = false;
}

// The finishing path, unlike Close, reports the tour as completed. The objects are back and
// IsAdShowing is cleared before CompleteTutorial runs. Without a controller the popup still closes
// and the objects return.
void TutorialPopup::OnTutorialStartEnd() {
  Popup::Hide(false);
  RestoreObjects();
  auto* c = ctx_.controller;
  if (!c) return;
  c->IsAdShowing = false;
  c->CompleteTutorial();
}

// ---------------------------------------------------------------- placement

ui::Rect TutorialPopup::LocalRectOf(const ui::Node& live) const {
  // Two opposite corners are converted, and min and abs put them in order again when a turned view
  // swaps them: x values 300 and 200 give x = 200 and a width of 100. Subtracting the frame's
  // origin makes the result count from the frame's corner, as Place with a {0, 0} anchor expects:
  // with frame.x = -360, a local x of -100 becomes 260.
  const ui::Rect w = live.WorldRect();
  const ui::Rect frame = Node().LocalRect();
  const ui::Vec2 a = Node().WorldToLocal({w.x, w.y});
  const ui::Vec2 b = Node().WorldToLocal({w.x + w.w, w.y + w.h});
  return {std::min(a.x, b.x) - frame.x, std::min(a.y, b.y) - frame.y, std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void TutorialPopup::PlaceOver(ui::Node& element, ui::Node* live) {
  const ui::Rect r = live ? LocalRectOf(*live) : kNoControlRect;
  element.Place({0, 0}, {r.x, r.y}, {r.w, r.h});
}

void TutorialPopup::PlaceMask(ui::Node& mask, ui::Node* live) {
  const ui::Rect frame = Node().LocalRect();
  const float W = frame.w, H = frame.h;
  // Without its control the step dims the whole screen.
  ui::Rect hole = live ? Padded(LocalRectOf(*live), kHolePadding) : ui::Rect{W / 2, H / 2, 0, 0};
  // The position is clamped first because the size limits depend on it. With W = 720, an opening
  // at x = 690 and 80 wide is cut to 30, so no strip gets a negative size.
  hole.x = std::clamp(hole.x, 0.0f, W);
  hole.y = std::clamp(hole.y, 0.0f, H);
  hole.w = std::clamp(hole.w, 0.0f, W - hole.x);
  hole.h = std::clamp(hole.h, 0.0f, H - hole.y);
  auto place = [&mask](const char* side, float x, float y, float w, float h) {
    if (ui::Node* n = mask.Find(side)) n->Place({0, 0}, {x, y}, {std::max(0.0f, w), std::max(0.0f, h)});
  };
  // Top and bottom span the full width, left and right only the height of the opening, so the
  // strips never overlap and darken twice. Without a control the opening is a point in the middle:
  // top and bottom each take half the screen and the side strips have no height.
  place("top", 0, 0, W, hole.y);
  place("bottom", 0, hole.y + hole.h, W, H - hole.y - hole.h);
  place("left", 0, hole.y, hole.x, hole.h);
  place("right", hole.x + hole.w, hole.y, W - hole.x - hole.w, hole.h);
}

void TutorialPopup::PlaceTarget(ui::Node& target, ui::Node* live) {
  const ui::Rect frame = Node().LocalRect();
  const ui::Rect hole = live ? Padded(LocalRectOf(*live), kHolePadding) : kNoControlRect;
  target.Place({0, 0}, {hole.x, hole.y}, {hole.w, hole.h});
  // The finger and the caption go below the control in the upper part of the screen,
  // above it in the lower part.
  const bool below = hole.y + hole.h / 2 < frame.h * 0.55f;
  const float cx = hole.w / 2;
  if (ui::Node* finger = target.Find("finger")) {
    // Relative to the target's top: for an opening 100 high the finger starts at 104 when below
    // and at -88 when above, 4 clear of the edge either way.
    const float fy = below ? hole.h + 4 : -kFingerSize - 4;
    // Pivot in the middle: the finger pulses about its centre.
    finger->SetAnchors({0, 0}, {0, 0});
    finger->SetPivot({0.5f, 0.5f});
    finger->SetSizeDelta({kFingerSize, kFingerSize});
    finger->SetAnchoredPosition({cx, fy + kFingerSize / 2});
    if (auto* img = finger->Get<ui::Image>()) img->picture = below ? kFingerUp : kFingerDown;
  }
  if (ui::Node* bubble = target.Find("bubble")) {
    // Centred on the control but kept 16 inside the screen, then turned into an offset from the
    // target. On a frame 720 wide, an opening at x = 40 and 80 wide asks for -220, is clamped to
    // 16 and gives 16 - 40 = -24.
    const float bx = std::clamp(hole.x + cx - kBubbleWidth / 2, 16.0f, frame.w - kBubbleWidth - 16) - hole.x;
    const float by = below ? hole.h + kFingerSize + 8 : -kFingerSize - 8 - kBubbleHeight;
    bubble->Place({0, 0}, {bx, by}, {kBubbleWidth, kBubbleHeight});
  }
}

// Places the nodes of all steps, also those switched off, so it needs no knowledge of the current
// step and a step's nodes are in position as soon as they are switched on.
void TutorialPopup::Follow() {
  ui::Node* avatar = live_.avatar.Get();
  ui::Node* difficulty = live_.difficulty.Get();
  ui::Node* clock = live_.clock.Get();
  ui::Node* voiceOn = live_.voiceOn.Get();
  ui::Node* voiceOff = live_.voiceOff.Get();
  ui::Node* hint = live_.hint.Get();
  // The voice step points at the button the player sees: voice-off while the voice is on.
  ui::Node* voice = GetCharSoundToggle() ? (voiceOff ? voiceOff : voiceOn) : (voiceOn ? voiceOn : voiceOff);

  PlaceOver(*charImageButton, avatar);
  PlaceMask(*charMask, avatar);
  PlaceTarget(*charTarget, avatar);
  PlaceOver(*difficultyElement, difficulty);
  PlaceMask(*difficultyMask, difficulty);
  PlaceTarget(*difficultyTarget, difficulty);
  PlaceOver(*clockElement, clock);
  PlaceMask(*clockMask, clock);
  PlaceTarget(*clockTarget, clock);
  // A voice button that is missing has its element laid over the other one, so the copy or own
  // look still matches the opening.
  PlaceOver(*voiceOnButton, voiceOn ? voiceOn : voice);
  PlaceOver(*voiceOffButton, voiceOff ? voiceOff : voice);
  PlaceMask(*voiceMask, voice);
  PlaceTarget(*voiceTarget, voice);
  PlaceMask(*hintMask, hint);
  PlaceTarget(*hintTarget, hint);
}
