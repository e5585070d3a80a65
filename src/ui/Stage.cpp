/*
 * Runs the frame of one window and answers queries about what it shows. A frame goes through
 * waits, tweens, component updates, removal of destroyed nodes and layout, so that layout sees
 * everything the earlier steps changed. The tree walks skip inactive nodes, and DumpTree and
 * FindVisible share one walk in draw order.
 */
#include "ui/Stage.h"

#include <cmath>

#include "ui/CanvasGroup.h"
#include "ui/Renderer.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace ui {

namespace {
void UpdateComponents(Node& n, float dt) {
  // A subtree where nothing wants the hook is skipped whole.
  if (!n.ActiveSelf() || !(n.HooksBelow() & Component::kUpdate)) return;
  for (size_t i = 0; i < n.ComponentCount(); ++i) {
    Component* c = n.ComponentAt(i);
    if (c->enabled && (c->Hooks() & Component::kUpdate)) c->Update(dt);
  }
  // A component may have switched this node off during its own update; the children then get none.
  if (!n.ActiveSelf()) return;
  for (size_t i = 0; i < n.ChildCount(); ++i) UpdateComponents(*n.Child(i), dt);
}

void LayoutSizes(Node& n, LayoutContext& ctx) {
  if (!n.ActiveSelf() || !(n.HooksBelow() & Component::kLayoutSize)) return;
  // Children are sized first, so a parent that fits its content reads their new sizes.
  for (size_t i = 0; i < n.ChildCount(); ++i) LayoutSizes(*n.Child(i), ctx);
  for (size_t i = 0; i < n.ComponentCount(); ++i) {
    Component* c = n.ComponentAt(i);
    if (c->enabled && (c->Hooks() & Component::kLayoutSize)) c->LayoutSize(ctx);
  }
}

void LayoutPositions(Node& n, LayoutContext& ctx) {
  if (!n.ActiveSelf() || !(n.HooksBelow() & Component::kLayoutPosition)) return;
  for (size_t i = 0; i < n.ComponentCount(); ++i) {
    Component* c = n.ComponentAt(i);
    if (c->enabled && (c->Hooks() & Component::kLayoutPosition)) c->LayoutPosition(ctx);
  }
  for (size_t i = 0; i < n.ChildCount(); ++i) LayoutPositions(*n.Child(i), ctx);
}

float Round2(float v) { return std::round(v * 100.0f) / 100.0f; }

// Visits the visible nodes below the root in draw order, with whether input reaches them.
template <typename F>
void VisitVisible(const Node& n, bool inputOk, bool isRoot, F&& f) {
  if (!n.ActiveSelf()) return;
  const CanvasGroup* g = n.Get<CanvasGroup>();
  if (g && g->enabled) {
    // A fully faded group hides its whole subtree, while blocked input only clears the flag. The
    // flag is passed by value, so siblings are unaffected.
    if (g->alpha <= 0) return;
    if (!g->interactable || !g->blocksRaycasts) inputOk = false;
  }
  if (!isRoot) f(n, inputOk);
  for (size_t i = 0; i < n.ChildCount(); ++i) VisitVisible(*n.Child(i), inputOk, false, f);
}

// Matches whole names only: "ok" matches "popup/ok" but not "popup/book", where the character
// before the suffix is 'o' and not '/'. An empty suffix matches nothing.
bool EndsWithPath(std::string_view path, std::string_view suffix) {
  if (suffix.empty() || path.size() < suffix.size()) return false;
  if (path.substr(path.size() - suffix.size()) != suffix) return false;
  return path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/';
}
}  // namespace

// input_ and focus_ keep to the order of declaration in the class: root_ must come before them,
// since both are built from the node it owns.
Stage::Stage(Vec2 referenceSize)
    : referenceSize_(referenceSize),
      root_(std::make_unique<Node>("root")),
      input_(*root_),
      focus_(*root_, input_, referenceSize),
      measurer_(&approx_) {
  root_->Place({0, 0}, {0, 0}, referenceSize);
}

Stage::~Stage() = default;

void Stage::SetReferenceSize(Vec2 size) {
  referenceSize_ = size;
  root_->Place({0, 0}, {0, 0}, size);
}

void Stage::Update(float dt) {
  // A NaN, infinite or negative step counts as zero, so the frame still runs but no time passes.
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  scheduler_.Update(dt);
  tweener_.Update(dt);
  UpdateComponents(*root_, dt);
  root_->FlushDestroyed();
  Layout();
  // End-of-frame waits may destroy or change nodes after the layout, so both steps are repeated
  // before the focus follows the final positions.
  if (scheduler_.RunEndOfFrame() > 0) {
    root_->FlushDestroyed();
    Layout();
  }
  focus_.Follow();
  ++frames_;
}

void Stage::Layout() {
  LayoutContext ctx{*measurer_};
  LayoutSizes(*root_, ctx);
  LayoutPositions(*root_, ctx);
}

void Stage::Render(Canvas& canvas) const {
  Renderer::Render(*root_, canvas, theme_);
  focus_.Draw(canvas);
}

nlohmann::json Stage::DumpTree() const {
  nlohmann::json out = nlohmann::json::array();
  VisitVisible(*root_, true, true, [&](const Node& n, bool inputOk) {
    const Rect r = n.WorldRect();
    const Text* t = n.Get<Text>();
    // Nodes without a Selectable are judged by their groups alone.
    bool interactable = inputOk && GroupsInteractable(n);
    if (const Selectable* s = n.Get<Selectable>()) interactable = interactable && s->enabled && s->IsInteractable();
    out.push_back({{"path", n.Path()},
                   {"rect", {Round2(r.x), Round2(r.y), Round2(r.w), Round2(r.h)}},
                   {"text", t && t->enabled ? t->text : std::string()},
                   {"active", n.ActiveInHierarchy()},
                   {"interactable", interactable}});
  });
  return out;
}

Node* Stage::FindVisible(std::string_view pathSuffix) const {
  // A node counts as visible for a tap only where the player can reach it: its centre on
  // the screen and inside every clipping ancestor (a row scrolled out of its list, or a
  // screen slid off to the side, is not).
  const Rect screen{0, 0, referenceSize_.x, referenceSize_.y};
  auto reachable = [&](const Node& n) {
    const Vec2 c = n.WorldRect().Center();
    if (!screen.Contains(c)) return false;
    // Starts at the parent, because a node's clipping applies to its children and not to itself.
    for (const Node* a = n.Parent(); a; a = a->Parent())
      if (a->ClipsChildren() && !a->WorldRect().Contains(c)) return false;
    return true;
  };
  const Node* found = nullptr;
  VisitVisible(*root_, true, true, [&](const Node& n, bool) {
    // Later matches overwrite earlier ones, so the one drawn last, on top, wins.
    if (EndsWithPath(n.Path(), pathSuffix) && reachable(n)) found = &n;
  });
  return const_cast<Node*>(found);
}

}  // namespace ui
