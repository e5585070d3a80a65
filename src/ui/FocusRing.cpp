#include "ui/FocusRing.h"

#include <algorithm>

#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/FocusScope.h"
#include "ui/InputRouter.h"
#include "ui/Node.h"
#include "ui/Selectable.h"

namespace ui {

namespace {

// A control that takes a click and can be pressed now.
bool IsClickableControl(const Node& n) {
  for (size_t i = 0; i < n.ComponentCount(); ++i) {
    const auto* s = dynamic_cast<const Selectable*>(n.ComponentAt(i));
    if (s && s->enabled && (s->PointerKinds() & pointer::kClick) && s->IsInteractable()) return true;
  }
  return false;
}

// Whether b is drawn after a: it lies below a, or below a later sibling of a or of one of
// a's ancestors.
bool DrawnAfter(const Node& a, const Node& b) {
  std::vector<const Node*> pa, pb;
  for (const Node* n = &a; n; n = n->Parent()) pa.push_back(n);
  for (const Node* n = &b; n; n = n->Parent()) pb.push_back(n);
  auto ia = pa.rbegin(), ib = pb.rbegin();
  while (ia != pa.rend() && ib != pb.rend() && *ia == *ib) ++ia, ++ib;
  if (ib == pb.rend()) return false;  // b is a or above it
  if (ia == pa.rend()) return true;   // b lies below a
  return (*ib)->SiblingIndex() > (*ia)->SiblingIndex();
}

void Collect(Node& n, std::vector<Node*>& out) {
  if (!n.ActiveSelf()) return;
  if (const CanvasGroup* g = n.Get<CanvasGroup>(); g && g->enabled && g->alpha <= 0.01f) return;
  if (IsClickableControl(n)) out.push_back(&n);
  for (size_t i = 0; i < n.ChildCount(); ++i) Collect(*n.Child(i), out);
}

}  // namespace

bool FocusRing::Reachable(const Node& n) const {
  if (!n.ActiveInHierarchy() || EffectiveAlpha(n) <= 0.01f || !IsClickableControl(n)) return false;
  const Rect r = n.WorldRect();
  if (r.w <= 0 || r.h <= 0) return false;
  const Vec2 c = r.Center();
  if (!Rect{0, 0, screen_.x, screen_.y}.Contains(c)) return false;
  for (const Node* a = n.Parent(); a; a = a->Parent())
    if (a->ClipsChildren() && !a->WorldRect().Contains(c)) return false;
  // What the pointer would press there must be this control (or a part of it): a
  // control under a popup's shade is not reachable.
  for (const Node* hit = input_->HitTest(c); hit; hit = hit->Parent())
    if (hit == &n) return true;
  return false;
}

std::vector<Node*> FocusRing::Candidates() const {
  std::vector<Node*> all;
  Collect(*root_, all);
  std::vector<Node*> out;
  for (Node* n : all)
    if (Reachable(*n)) out.push_back(n);
  // Reading order: rows top to bottom (a control whose centre lies within half a height
  // of a row's first one shares its row), each row left to right.
  std::stable_sort(out.begin(), out.end(),
                   [](const Node* a, const Node* b) { return a->WorldRect().Center().y < b->WorldRect().Center().y; });
  std::vector<Node*> ordered;
  for (size_t i = 0; i < out.size();) {
    const Rect first = out[i]->WorldRect();
    size_t j = i + 1;
    while (j < out.size() && out[j]->WorldRect().Center().y - first.Center().y < first.h / 2) ++j;
    std::stable_sort(out.begin() + static_cast<long>(i), out.begin() + static_cast<long>(j),
                     [](const Node* a, const Node* b) { return a->WorldRect().Center().x < b->WorldRect().Center().x; });
    ordered.insert(ordered.end(), out.begin() + static_cast<long>(i), out.begin() + static_cast<long>(j));
    i = j;
  }
  return ordered;
}

Node* FocusRing::Focused() const {
  Node* n = focused_.Get();
  return n && Reachable(*n) ? n : nullptr;
}

Node* FocusRing::TopScope() const {
  Node* top = nullptr;
  for (const FocusScope* s : FocusScope::All()) {
    Node* n = s->NodePtr();
    if (n && root_->IsAncestorOf(*n) && s->IsOpen() && (!top || DrawnAfter(*top, *n))) top = n;  // drawn last, on top
  }
  return top;
}

Node* FocusRing::StartIn(Node& scope) const {
  const std::vector<Node*> all = Candidates();
  if (const FocusScope* s = scope.Get<FocusScope>())
    if (Node* d = s->defaultControl.Get(); d && std::find(all.begin(), all.end(), d) != all.end()) return d;
  for (Node* n : all)
    if (scope.IsAncestorOf(*n)) return n;
  return nullptr;
}

void FocusRing::Follow() {
  // Dialogs that closed give the focus back to where it was when they opened (the one
  // closing on top decides; one closing beneath it only drops out).
  bool topClosed = false;
  NodeHandle giveBack;
  for (size_t i = open_.size(); i-- > 0;) {
    const Node* n = open_[i].scope.Get();
    const FocusScope* s = n ? n->Get<FocusScope>() : nullptr;
    if (s && s->IsOpen()) continue;
    if (i + 1 == open_.size() || topClosed) {
      topClosed = true;
      giveBack = open_[i].returnTo;
    }
    open_.erase(open_.begin() + static_cast<long>(i));
  }
  if (topClosed) focused_ = giveBack;
  Node* top = TopScope();
  if (top && (open_.empty() || open_.back().scope.Get() != top)) open_.push_back({top->Handle(), focused_, false});
  if (!open_.empty() && !open_.back().placed) {
    OpenScope& s = open_.back();
    // The player moved the focus into the dialog already.
    if (Node* f = Focused(); f && s.scope.Get()->IsAncestorOf(*f)) s.placed = true;
    else if (Node* start = StartIn(*s.scope.Get())) {
      focused_ = start->Handle();
      s.placed = true;
    }
  }
}

bool FocusRing::Step(bool backwards) {
  const bool reveal = !keyboard_ && Focused();
  keyboard_ = true;
  if (reveal) return true;
  const std::vector<Node*> all = Candidates();
  if (all.empty()) {
    focused_ = {};
    return false;
  }
  const auto at = std::find(all.begin(), all.end(), Focused());
  long i = 0;
  const long n = static_cast<long>(all.size());
  if (at == all.end()) i = backwards ? n - 1 : 0;
  else i = ((at - all.begin()) + (backwards ? n - 1 : 1)) % n;
  focused_ = all[static_cast<size_t>(i)]->Handle();
  return true;
}

bool FocusRing::Activate() {
  Node* n = Focused();
  if (!n) return false;
  const Vec2 c = n->WorldRect().Center();
  // Exactly a tap: the control's own press look, sounds and click all follow.
  input_->PointerDown(c);
  input_->PointerUp(c);
  return true;
}

void FocusRing::Draw(Canvas& canvas) const {
  if (!keyboard_) return;
  const Node* n = Focused();
  if (!n) return;
  constexpr float kMargin = 6;
  const Rect r = n->WorldRect();
  PictureDraw d;
  d.picture = kPicture;
  d.dest = {r.x - kMargin, r.y - kMargin, r.w + 2 * kMargin, r.h + 2 * kMargin};
  d.tint = Color::FromBytes(255, 170, 0);
  d.borders = {22, 22, 22, 22};
  d.fillCenter = false;
  canvas.DrawPicture(d);
}

}  // namespace ui
