// Reads the view tree and the controllers into an Observation.
#include "Observation.h"

#include <algorithm>
#include <functional>

#include "core/WordSearchController.h"
#include "platform/Utf.h"
#include "ui/CanvasGroup.h"
#include "ui/Component.h"
#include "ui/Dropdown.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Selectable.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "screens/Game.h"
#include "screens/items/OptionButton.h"
#include "screens/UIScreen.h"
#include "screens/UIScreenController.h"

namespace {

// The view in reference pixels: its shape follows the screen (a phone turned, a window resized).
ui::Rect ViewOf(const ui::Node& n) {
  const ui::Node* root = &n;
  while (root->Parent()) root = root->Parent();
  return root->LocalRect();
}

bool TakesClicks(const ui::Node& n) {
  for (size_t i = 0; i < n.ComponentCount(); ++i) {
    const ui::Component* c = n.ComponentAt(i);
    // PointerKinds is a bit mask, so a component that takes clicks among other events counts too;
    // a disabled one does not.
    if (c->enabled && (c->PointerKinds() & ui::pointer::kClick)) return true;
  }
  return false;
}

// The nearest node from n upwards that takes clicks (the router's rule).
const ui::Node* ClickHandler(const ui::Node* n) {
  for (; n; n = n->Parent())
    if (TakesClicks(*n)) return n;
  return nullptr;
}

bool Interactable(const ui::Node& n) {
  if (!ui::GroupsInteractable(n)) return false;
  const ui::Selectable* s = n.Get<ui::Selectable>();
  // A node without a Selectable passes, since another component may take its clicks. One that has
  // it must have it enabled and interactable.
  return !s || (s->enabled && s->IsInteractable());
}

// Where a player's finger reaches: on the window and inside every clipping ancestor.
bool Reachable(const ui::Node& n, ui::Vec2 c) {
  if (!ViewOf(n).Contains(c)) return false;
  for (const ui::Node* a = n.Parent(); a; a = a->Parent())
    if (a->ClipsChildren() && !a->WorldRect().Contains(c)) return false;
  return true;
}

// Visits the visible nodes (active, not faded out) in draw order.
void VisitVisible(const ui::Node& n, const std::function<void(const ui::Node&)>& f, bool root = true) {
  if (!n.ActiveSelf()) return;
  // Returning here drops the whole subtree, so a child of a fully faded group is not visited
  // whatever its own alpha.
  if (const ui::CanvasGroup* g = n.Get<ui::CanvasGroup>(); g && g->enabled && g->alpha <= 0) return;
  // The start node gets no callback, only its descendants do; a parent comes before its children.
  if (!root) f(n);
  for (size_t i = 0; i < n.ChildCount(); ++i) VisitVisible(*n.Child(i), f, false);
}

// Looks up through the ancestors, so it can be asked of a single node, such as a hit-test result,
// that was not reached by VisitVisible.
bool Visible(const ui::Node& n) { return n.ActiveInHierarchy() && ui::EffectiveAlpha(n) > 0; }

// Shows nothing itself: a clear rectangle with no picture and no visible text.
bool Transparent(const ui::Node& n) {
  const ui::Image* img = n.Get<ui::Image>();
  const ui::Text* txt = n.Get<ui::Text>();
  // An alpha of 0.01 or less counts as clear. Children are not looked at here; Observe checks for
  // them itself.
  const bool imageShows = img && img->enabled && img->DrawColor().a > 0.01f;
  const bool textShows = txt && txt->enabled && !txt->text.empty() && txt->color.a > 0.01f;
  return !imageShows && !textShows;
}

// A popup is up while it shows and takes the pointer (a popup fading out does not).
bool PopupUp(const ui::Node& n) {
  if (!Visible(n)) return false;
  const ui::CanvasGroup* g = n.Get<ui::CanvasGroup>();
  // Without an enabled group nothing can switch the pointer off, so being visible is enough.
  return !g || !g->enabled || g->blocksRaycasts;
}

std::string Join(const std::vector<std::string>& v, char sep) {
  std::string out;
  for (const auto& s : v) {
    if (!out.empty()) out += sep;
    out += s;
  }
  return out;
}

GameState ReadState(Game& game) {
  GameState s;
  WordSearchController& c = game.Controller();
  s.screen = UIScreenController::Exists() ? UIScreenController::Instance().CurrentScreenId() : "";
  s.boardState = static_cast<int>(c.ActiveBoardState());
  for (const auto& w : c.FoundWords()) s.foundWords.push_back(utf::ToUtf8(w));
  if (const Board* b = c.ActiveBoard())
    for (const auto& w : b->usedWords) s.boardWords.push_back(utf::ToUtf8(w));
  s.boardText = game.DumpBoard();
  // Sums the play counts of all categories: 2, 0 and 3 give 5.
  for (const auto& cat : c.CategoryInfos())
    s.boardStarts += c.GetPlayCount(WordSearchController::PlayCountType::Category, cat.categoryName);
  s.coins = c.GetCoins();
  s.hints = c.GetHints();
  s.timeLeft = c.TimeLeft();
  s.timed = c.IsTimedMode();
  s.sequential = c.IsSequentialMode();
  s.daily = c.SelectedMode() && c.SelectedMode()->isDaily;
  s.useHint = c.UseHint();
  s.hintWord = utf::ToUtf8(c.GetHintWord());
  s.selectedBackground = c.SelectedBg() ? c.SelectedBg()->bgName : "";
  s.featured = c.featured;
  return s;
}

}  // namespace

std::string ScreenOf(const ui::Node& node) {
  // Climbs until at most two ancestors are left, which is the level of root/screens/title. From
  // root/screens/title/play the loop moves up once and the answer is "title"; the root and its
  // direct children stop at once and give an empty string unless their parent is named "screens".
  const ui::Node* n = &node;
  while (n->Parent() && n->Parent()->Parent() && n->Parent()->Parent()->Parent()) n = n->Parent();
  if (!n->Parent() || n->Parent()->Name() != "screens") return {};
  return n->Name();
}

std::string Observation::Fingerprint() const {
  // timeLeft is left out, so a running clock changes the fingerprint only where it is drawn as a
  // visible text.
  std::string f = state.screen + "|" + std::to_string(state.boardState) + "|" + Join(state.foundWords, ',') + "|" +
                  std::to_string(state.coins) + "|" + std::to_string(state.hints) + "|" + std::to_string(state.useHint) +
                  "|" + Join(popupsUp, ',') + "|" + std::to_string(openLists.size()) + "|" + background + "|" +
                  state.selectedBackground + "|" + state.boardText + "|";
  for (const auto& t : taps) f += t.path + ";";
  f += "|" + controls + "|" + visibleTexts;
  return f;
}

Observation Observe(Game& game) {
  Observation o;
  o.state = ReadState(game);
  if (UIScreenController::Exists()) {
    const UIScreenController& sc = UIScreenController::Instance();
    o.screensMoving = sc.isAnimating;
    for (const UIScreen* s : sc.uiScreens) {
      if (s->IsDisplayed) o.displayedScreens.push_back(s->id);
      const ui::Rect r = s->RootNode().WorldRect();
      const float overlap = std::min(r.x + r.w, ViewOf(s->RootNode()).w) - std::max(r.x, 0.0f);
      if (s->RootNode().ActiveInHierarchy() && overlap > 1.0f) o.screensInView.push_back(s->id);
    }
  }

  ui::Node& root = game.Root();
  if (ui::Node* bg = root.Find("backgrounds"))
    for (size_t i = 0; i < bg->ChildCount(); ++i)
      if (Visible(*bg->Child(i))) o.background = bg->Child(i)->Name();

  // Popups: the children of the popup layer (and of its app-wide group), the overlay's.
  auto popupsOf = [&](ui::Node* layer, const std::string& prefix) {
    if (!layer) return;
    for (size_t i = 0; i < layer->ChildCount(); ++i) {
      const ui::Node& p = *layer->Child(i);
      if ((p.Name() == "app" && prefix == "popups") || p.Name() == "tapGuard") continue;
      if (PopupUp(p)) o.popupsUp.push_back(prefix + "/" + p.Name());
    }
  };
  ui::Node* popups = root.Find("popups");
  popupsOf(popups, "popups");
  popupsOf(popups ? popups->Find("app") : nullptr, "popups/app");
  popupsOf(root.Find("overlay"), "overlay");

  // Buttons, lists and texts.
  std::vector<const ui::Node*> buttons;
  VisitVisible(root, [&](const ui::Node& n) {
    const ui::Rect r = n.WorldRect();
    const ui::Rect view = ViewOf(n);
    const bool inView = r.x < view.w && r.x + r.w > 0 && r.y < view.h && r.y + r.h > 0 && Reachable(n, r.Center());
    if (const ui::Text* t = n.Get<ui::Text>(); t && t->enabled && !t->text.empty() && inView) {
      o.texts.push_back(t->text);
      o.textPaths.push_back(n.Path());
      o.visibleTexts += t->text;
      o.visibleTexts += '\n';
    }
    if (const ui::Dropdown* d = n.Get<ui::Dropdown>()) {
      if (d->IsExpanded()) o.openLists.emplace_back(n.Path(), ScreenOf(n));
      o.controls += n.Path() + "=" + std::to_string(d->Value()) + ";";
    }
    if (const ui::Toggle* t = n.Get<ui::Toggle>()) {
      o.controls += n.Path() + (t->IsOn() ? "=on;" : "=off;");
      if (t->IsOn()) o.selected.push_back(n.Path());
    }
    if (const WordSearch::OptionButton* b = n.Get<WordSearch::OptionButton>(); b && b->IsSelected()) {
      o.controls += n.Path() + "=selected;";
      o.selected.push_back(n.Path());
    }
    if (TakesClicks(n) && Interactable(n) && Reachable(n, n.WorldRect().Center())) buttons.push_back(&n);
  });
  for (const ui::Node* b : buttons) {
    const ui::Vec2 c = b->WorldRect().Center();
    const ui::Node* hit = game.HitTest(c);
    if (!hit) continue;
    if (ClickHandler(hit) == b) {
      o.taps.push_back({b->Path(), c});
      continue;
    }
    // Covered: fine when what covers it shows (a popup, another control); a press that
    // lands on something the player cannot see is swallowed.
    // (The clear sheet an advertisement leaves for a moment after it closed by itself
    // takes such presses on purpose.)
    if (hit->Path() == "overlay/tapGuard") continue;
    if (!Visible(*hit) || (Transparent(*hit) && !ClickHandler(hit) && hit->ChildCount() == 0))
      o.swallowed.push_back({b->Path(), hit->Path()});
  }
  o.adOnStage = std::find(o.popupsUp.begin(), o.popupsUp.end(), "overlay/adOverlay") != o.popupsUp.end();
  return o;
}
