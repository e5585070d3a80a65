#pragma once
// One entry of the word list: the word's text and, in the normal layout, the mark shown
// once it is found.
#include "ui/Component.h"
#include "ui/NodeHandle.h"

namespace ui {
class Text;
}

class WordListItem : public ui::ComponentOf<WordListItem> {
 public:
  ui::NodeHandle wordText;        // node with the ui::Text of the word
  ui::NodeHandle foundIndicator;  // may be empty

  ui::Text* WordText() const;
  void OnCloned(const ui::NodeRemap& remap) override;
};
