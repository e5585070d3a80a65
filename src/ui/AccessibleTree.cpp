/*
 * Turns the node tree into a flat list of items for assistive technology and a list of texts to
 * speak. Describe() takes the reachable controls from the focus ring, picks the current dialog and
 * sends a Walk down the tree, which emits the items and collects alerts. It then compares the
 * result with what the previous call stored, so every call affects what the next one announces.
 */
#include "ui/AccessibleTree.h"

#include <algorithm>
#include <cctype>

#include "ui/CanvasGroup.h"
#include "ui/Dropdown.h"
#include "ui/FocusRing.h"
#include "ui/Node.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "platform/Texts.h"

namespace ui {

namespace {

constexpr float kSeen = 0.5f;  // opacity from which a text counts as shown

// Looks at this node alone. The recursive walks start above and stop at a hidden node, so hidden
// ancestors need no check here.
bool Shown(const Node& n) {
  if (!n.ActiveSelf()) return false;
  const CanvasGroup* g = n.Get<CanvasGroup>();
  return !(g && g->enabled && g->alpha <= 0.01f);
}

const Semantics* SemanticsOf(const Node& n) {
  const Semantics* s = n.Get<Semantics>();
  return s && s->enabled ? s : nullptr;
}

// The shown texts of a subtree, in order, joined by spaces.
void TextsOf(const Node& n, std::string& out) {
  if (!Shown(n)) return;
  if (const Text* t = n.Get<Text>(); t && t->enabled && !t->text.empty()) {
    if (!out.empty()) out += ' ';
    out += t->text;
  }
  for (size_t i = 0; i < n.ChildCount(); ++i) TextsOf(*n.Child(i), out);
}

// A label from a node's name where it has no text: "sound_on" reads "Sound on".
std::string FromName(const std::string& name) {
  std::string s;
  for (char c : name) s += (c == '_' || c == '-' || c == '/') ? ' ' : c;
  // std::toupper needs a value in the range of unsigned char, and a plain char may be negative for
  // bytes beyond ASCII.
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

std::string LabelOf(const Node& n) {
  if (const Semantics* s = SemanticsOf(n); s && !s->label.empty()) return s->label;
  std::string texts;
  TextsOf(n, texts);
  return texts.empty() ? FromName(n.Name()) : texts;
}

// The caption of a switch's or chooser's row: the first text beside it, or "".
std::string CaptionOf(const Node& n) {
  if (!n.Parent()) return {};
  for (size_t i = 0; i < n.Parent()->ChildCount(); ++i) {
    const Node& sibling = *n.Parent()->Child(i);
    if (&sibling == &n || !Shown(sibling)) continue;
    if (const Text* t = sibling.Get<Text>(); t && t->enabled && !t->text.empty()) return t->text;
  }
  return {};
}

// A control's name: its semantics' label, its own texts, for a switch or chooser its row's
// caption (a chooser adds what it shows), else its node's name.
std::string ControlLabel(const Node& n, Role role) {
  if (const Semantics* s = SemanticsOf(n); s && !s->label.empty()) return s->label;
  std::string own;
  TextsOf(n, own);
  const std::string caption = role == Role::Button ? std::string() : CaptionOf(n);
  if (caption.empty()) return own.empty() ? FromName(n.Name()) : own;
  // With the caption "Music" and the own text "Loud", a switch reads "Music" and a chooser reads
  // "Music: Loud".
  return own.empty() || role == Role::Switch ? caption : caption + ": " + own;
}

// Collects a dialog before those nested in it and earlier siblings before later ones, so
// Describe() searches from the back.
void Dialogs(Node& n, std::vector<Node*>& out) {
  if (!Shown(n)) return;
  if (const Semantics* s = SemanticsOf(n); s && s->role == Role::Dialog && EffectiveAlpha(n) > kSeen) out.push_back(&n);
  for (size_t i = 0; i < n.ChildCount(); ++i) Dialogs(*n.Child(i), out);
}

}  // namespace

// State of one Describe() call. items refers to the frame's own vector, so a Walk must not outlive
// that frame. Describe() fills the members by position, so their order matters.
struct AccessibleTree::Walk {
  std::vector<Node*> controls;
  const Node* focused = nullptr;
  const Node* dialog = nullptr;
  Rect view;
  std::vector<AccessibleItem>& items;
  std::vector<std::string> alerts;

  bool InView(const Rect& r) const {
    // The comparisons are strict: in a view 100 wide starting at 0, a rectangle at x = 100 only
    // touches the edge and is out.
    return r.w > 0 && r.h > 0 && r.x < view.x + view.w && r.x + r.w > view.x && r.y < view.y + view.h && r.y + r.h > view.y;
  }

  // Returns the new item's index, which its children take as parent. Unlike a reference, the index
  // stays good when the vector grows.
  int Emit(const Node& n, Role role, int parent, std::string label) {
    AccessibleItem item;
    item.parent = parent;
    item.role = role;
    item.label = std::move(label);
    item.rect = n.WorldRect();
    item.focused = &n == focused;
    item.path = n.Path();
    items.push_back(std::move(item));
    return static_cast<int>(items.size()) - 1;
  }

  void Visit(const Node& n, int parent, bool inDialog) {
    if (!Shown(n)) return;
    const Semantics* s = SemanticsOf(n);
    if (s && s->role == Role::Dialog && &n != dialog) return;  // closed, or beneath the current one
    // The dialog's ancestors are still walked, because the dialog is reached through them.
    if (dialog && !inDialog && &n != dialog && !n.IsAncestorOf(*dialog)) return;  // beneath the dialog
    inDialog = inDialog || &n == dialog;
    // The path before the line break identifies the alert between calls; the label after it is
    // what gets spoken.
    if (s && s->alert) alerts.push_back(n.Path() + "\n" + LabelOf(n));
    if (std::find(controls.begin(), controls.end(), &n) != controls.end()) {
      Role role = Role::Button;
      if (n.Get<Toggle>()) role = Role::Switch;
      else if (n.Get<Dropdown>()) role = Role::ComboBox;
      const int i = Emit(n, role, parent, ControlLabel(n, role));
      if (const Toggle* t = n.Get<Toggle>()) items[i].checked = t->IsOn();
      // A control is a leaf: its texts already went into its label and would otherwise be listed
      // twice.
      return;
    }
    if (s && s->role != Role::None) {
      if (!InView(n.WorldRect()) || EffectiveAlpha(n) <= kSeen) return;
      const bool leaf = s->role == Role::ListItem || s->role == Role::Grid;
      // List items and grids fold their texts into the label. Other roles get only an explicit
      // label, as their texts follow as child items.
      const int i = Emit(n, s->role, parent, leaf || !s->label.empty() ? LabelOf(n) : std::string());
      items[i].value = s->value;
      if (const Node* c = s->checkedBy.Get()) items[i].checked = c->ActiveInHierarchy();
      if (leaf) return;
      for (size_t k = 0; k < n.ChildCount(); ++k) Visit(*n.Child(k), i, inDialog);
      return;
    }
    if (const Text* t = n.Get<Text>(); t && t->enabled && !t->text.empty() && t->color.a > kSeen &&
                                       EffectiveAlpha(n) > kSeen && InView(n.WorldRect()))
      Emit(n, Role::Text, parent, t->text);
    for (size_t k = 0; k < n.ChildCount(); ++k) Visit(*n.Child(k), parent, inDialog);
  }
};

AccessibleFrame AccessibleTree::Describe(Vec2 viewSize) {
  AccessibleFrame frame;
  Walk walk{focus_->Candidates(), focus_->Focused(), nullptr, Rect{0, 0, viewSize.x, viewSize.y}, frame.items, {}};
  // The current dialog is the topmost shown one that holds a control the player can reach.
  std::vector<Node*> dialogs;
  Dialogs(*root_, dialogs);
  for (auto it = dialogs.rbegin(); it != dialogs.rend() && !walk.dialog; ++it)
    for (const Node* c : walk.controls)
      if ((*it)->IsAncestorOf(*c)) {
        walk.dialog = *it;
        break;
      }
  walk.Visit(*root_, -1, false);

  // What changed since the last call.
  std::set<std::string> unchecked;
  std::string gridValue;
  for (const AccessibleItem& item : frame.items) {
    if (item.role == Role::ListItem) {
      // Entries are matched by label: one seen unchecked in the last call and checked now is
      // announced. One that first appears already checked stays silent.
      if (!item.checked) unchecked.insert(item.label);
      else if (!first_ && unchecked_.count(item.label)) frame.said.push_back(tr::Text("a11y.found", {{"word", item.label}}));
    }
    if (item.role == Role::Grid) gridValue = item.value;
  }
  const std::string dialogPath = walk.dialog ? walk.dialog->Path() : std::string();
  if (!dialogPath.empty() && dialogPath != dialogPath_) {
    std::string text;
    TextsOf(*walk.dialog, text);
    if (!text.empty()) frame.said.push_back(text);
  }
  // An empty value is stored too, so coming back to the same cell after a call without one speaks
  // it again.
  if (!gridValue.empty() && gridValue != gridValue_) frame.said.push_back(gridValue);
  std::set<std::string> alerts;
  for (const std::string& a : walk.alerts) {
    const std::string path = a.substr(0, a.find('\n'));
    alerts.insert(path);
    // An alert is spoken once while its path stays in the tree's alerts, even if its text changes.
    // After a call without it, it is spoken anew.
    if (!alerts_.count(path)) frame.said.push_back(a.substr(a.find('\n') + 1));
  }
  unchecked_ = std::move(unchecked);
  alerts_ = std::move(alerts);
  dialogPath_ = dialogPath;
  gridValue_ = gridValue;
  first_ = false;
  return frame;
}

}  // namespace ui
