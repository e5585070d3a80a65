#pragma once
// The view tree as assistive technology sees it: the controls the player can reach now,
// the texts in view, lists with their marked entries, the current dialog (nothing beneath
// it), and what changed that a player should hear (a word found, a dialog opened, the cell
// under the keyboard cursor, a warning). One walk of the whole tree, whatever the screen.
#include <set>
#include <string>
#include <vector>

#include "ui/Geometry.h"
#include "ui/NodeHandle.h"
#include "ui/Semantics.h"

namespace ui {

class FocusRing;
class Node;

struct AccessibleItem {
  int parent = -1;  // index of the enclosing list, dialog or grid; -1 at the top
  Role role = Role::Text;
  std::string label;
  std::string value;
  Rect rect;  // reference pixels
  bool checked = false;
  bool focused = false;
  std::string path;

  bool operator==(const AccessibleItem&) const = default;
};

struct AccessibleFrame {
  std::vector<AccessibleItem> items;
  // Texts to announce, in order (found words, an opened dialog, the cursor's cell, warnings).
  std::vector<std::string> said;
};

class AccessibleTree {
 public:
  AccessibleTree(Node& root, const FocusRing& focus) : root_(&root), focus_(&focus) {}

  // What is on the view of this size now, and what to say since the last call.
  AccessibleFrame Describe(Vec2 viewSize);

 private:
  struct Walk;

  Node* root_;
  const FocusRing* focus_;
  // What the last call saw, to tell what changed.
  bool first_ = true;
  std::set<std::string> unchecked_;
  std::set<std::string> alerts_;
  std::string dialogPath_;
  std::string gridValue_;
};

}  // namespace ui
