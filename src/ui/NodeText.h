#pragma once
// Setting the words a node shows, where the node (or its text) may be missing.
#include <string>

#include "ui/Node.h"
#include "ui/NodeHandle.h"
#include "ui/Text.h"

namespace ui {

inline void SetText(Node* node, const std::string& text) {
  if (node)
    if (auto* t = node->Get<Text>()) t->text = text;
}

inline void SetText(const NodeHandle& handle, const std::string& text) { SetText(handle.Get(), text); }

}  // namespace ui
