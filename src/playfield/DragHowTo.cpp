#include "playfield/DragHowTo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "look/MenuLook.h"
#include "playfield/CharacterGrid.h"
#include "playfield/PlayfieldArt.h"
#include "ui/CanvasGroup.h"
#include "ui/Ease.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Text.h"
#include "ui/Tweener.h"

using namespace menu;

namespace {
// The finger of the pointing hand sits near the top of its picture, a little left of centre.
constexpr ui::Vec2 kHandSize{104, 104};
constexpr ui::Vec2 kFingertip{0.42f, 0.08f};
constexpr const char* kHandPicture = "emoji:\U0001f446";
constexpr float kTrailAlpha = 0.3f;

ui::CanvasGroup& SeeThrough(ui::Node& n) {
  auto& group = n.Add<ui::CanvasGroup>();
  group.blocksRaycasts = false;
  group.interactable = false;
  return group;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

DragHowTo::DragHowTo(ui::Node& parent, const ui::Tweener& tweener, const CharacterGrid& grid)
    : tweener_(tweener), grid_(grid) {
  node_ = &parent.CreateChild("howTo");
  node_->Stretch();
  SeeThrough(*node_);

  // Beneath the letters, as the capsule of a real drag.
  trail_ = &grid.gridOverlayContainer->CreateChild("howToTrail");
  trail_->SetAnchors({0, 0}, {0, 0});
  trail_->SetPivot({0.5f, 0.5f});
  auto& capsule = trail_->Add<ui::Image>(grid.highlightSprite, colors::kSun);
  capsule.borders = playfield_art::kCapsuleBorders;
  capsule.raycastTarget = false;
  trailAlpha_ = &SeeThrough(*trail_);
  trail_->SetActive(false);

  caption_ = &Panel(*node_, "caption", colors::kPaper);
  caption_->Place({0, 0}, {0, 0}, {560, 84});
  if (auto* plate = caption_->Get<ui::Image>()) plate->raycastTarget = false;
  ui::Text& text = Label(*caption_, "text", "", kBodySize, fonts::kBold, colors::kInk);
  text.wrap = true;
  text.GetNode().Stretch({20, 8, 20, 8});

  hand_ = &Picture(*node_, "hand", kHandPicture);
  hand_->Place({0, 0}, {0, 0}, kHandSize);
  hand_->SetPivot(kFingertip);
  handAlpha_ = &SeeThrough(*hand_);
  node_->SetActive(false);
}

void DragHowTo::Show(const Position& from, const Position& to, const std::string& caption) {
  from_ = from;
  to_ = to;
  time_ = 0;
  if (auto* t = caption_->FindPath("text")->Get<ui::Text>()) t->text = caption;
  node_->SetActive(true);
  node_->SetAsLastSibling();
  trail_->SetActive(true);
  Place();
}

void DragHowTo::Hide() {
  node_->SetActive(false);
  trail_->SetActive(false);
}

bool DragHowTo::Shown() const { return node_->ActiveSelf(); }

void DragHowTo::Update(float dt) {
  if (!Shown()) return;
  // A still screen stays still (the player idle, the app in the background).
  if (!tweener_.AmbientHeld()) time_ = std::fmod(time_ + std::max(0.0f, dt), kLoop);
  else time_ = 0;
  Place();
}

ui::Vec2 DragHowTo::CellPoint(const Position& cell, const ui::Node& frameNode) const {
  const CharacterGridItem* item = grid_.CellAt(cell.row, cell.col);
  if (!item) return {0, 0};
  const ui::Rect frame = frameNode.LocalRect();
  const ui::Vec2 p = frameNode.WorldToLocal(grid_.ScreenPositionOf(*item));
  return {p.x - frame.x, p.y - frame.y};
}

// Where the loop is: the hand's share of the way and the opacity of hand and capsule.
// Still (reduced motion, or the ambient motion held) the hand waits on the first letter
// beside the whole capsule.
void DragHowTo::Place() {
  const ui::Vec2 from = CellPoint(from_, *node_), to = CellPoint(to_, *node_);
  const bool still = tweener_.ReducedMotion() || tweener_.AmbientHeld();
  float along = 1, alpha = 1;
  if (!still) {
    const float t = time_;
    along = ui::Evaluate(ui::Ease::InOutQuad, Clamp01((t - kAppear) / kDrag));
    if (t < kAppear) alpha = Clamp01(t / (kAppear / 2));
    else if (t > kLoop - kFade) alpha = Clamp01((kLoop - t) / kFade);
  }
  const ui::Vec2 hand = still ? from : from + (to - from) * along;
  hand_->SetAnchoredPosition(hand);
  handAlpha_->alpha = alpha;
  // The capsule, in the grid's frame, is nearly a cell's pitch thick.
  const ui::Node& gridFrame = *trail_->Parent();
  const ui::Vec2 start = CellPoint(from_, gridFrame);
  const ui::Vec2 next = CellPoint({from_.row, from_.col + (from_.col > 0 ? -1 : 1)}, gridFrame);
  const ui::Vec2 reach = start + (CellPoint(to_, gridFrame) - start) * (still ? 1.0f : along);
  PlaceTrail(start, reach, std::hypot(next.x - start.x, next.y - start.y) * 0.9f);
  trailAlpha_->alpha = kTrailAlpha * alpha;
  PlaceCaption(from, to);
}

void DragHowTo::PlaceTrail(ui::Vec2 from, ui::Vec2 to, float thickness) {
  const float h = playfield_art::kCapsuleHeight;
  const float k = thickness / h;
  if (!(k > 0)) {
    trail_->SetScale({0, 0});
    return;
  }
  const ui::Vec2 v = to - from;
  trail_->SetAnchoredPosition(from + v / 2);
  trail_->SetScale({k, k});
  trail_->SetSizeDelta({(std::hypot(v.x, v.y) + thickness) / k, h});
  trail_->SetRotation(std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>);
}

ui::Rect DragHowTo::FrameRect(const ui::Node& n) const {
  const ui::Rect frame = node_->LocalRect();
  const ui::Rect w = n.WorldRect();
  const ui::Vec2 a = node_->WorldToLocal({w.x, w.y});
  const ui::Vec2 b = node_->WorldToLocal({w.x + w.w, w.y + w.h});
  return {a.x - frame.x, a.y - frame.y, b.x - a.x, b.y - a.y};
}

// The caption covers no letter: in the grid's margin beside the letters when there is room
// (on the side away from the word), else below the grid and what is kept clear. Only a view
// with no room there puts it over the grid's edge, away from the word.
void DragHowTo::PlaceCaption(ui::Vec2 from, ui::Vec2 to) {
  const ui::Rect g = FrameRect(grid_.GridNode());
  const ui::Vec2 size = caption_->SizeDelta();
  const float x = g.x + (g.w - size.x) / 2;
  constexpr float kGap = 8;

  // The letters' extent: the corner cells' centres and half a cell's pitch around them.
  const int rows = static_cast<int>(grid_.characterItems.size());
  const int cols = rows > 0 ? static_cast<int>(grid_.characterItems.front().size()) : 0;
  float lettersTop = g.y, lettersBottom = g.y + g.h;
  if (rows > 0 && cols > 0) {
    const ui::Vec2 first = CellPoint({0, 0}, *node_), last = CellPoint({rows - 1, cols - 1}, *node_);
    const float half = rows > 1 ? (last.y - first.y) / static_cast<float>(rows - 1) / 2 : g.h / 2;
    lettersTop = std::min(first.y, last.y) - half;
    lettersBottom = std::max(first.y, last.y) + half;
  }
  const bool wordHigh = (from.y + to.y) / 2 < (lettersTop + lettersBottom) / 2;
  const bool roomBelow = g.y + g.h - lettersBottom >= size.y + kGap;
  const bool roomAbove = lettersTop - g.y >= size.y + kGap;
  float y = 0;
  if (roomBelow && (wordHigh || !roomAbove)) {
    y = (lettersBottom + g.y + g.h - size.y) / 2;
  } else if (roomAbove) {
    y = (g.y + lettersTop - size.y) / 2;
  } else {
    // (Above the grid are the board's buttons and counters.)
    float lowest = g.y + g.h;
    for (const ui::Node* n : keepClear_)
      if (n->ActiveInHierarchy()) lowest = std::max(lowest, FrameRect(*n).y + FrameRect(*n).h);
    if (lowest + kGap + size.y + kGap <= node_->LocalRect().h) y = lowest + kGap;
    else y = wordHigh ? g.y + g.h - size.y - 12 : g.y + 12;
  }
  caption_->SetAnchoredPosition({x, y});
}
