#include "ui/FocusRing.h"

#include <algorithm>

#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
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

bool FocusRing::Step(bool backwards) {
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
