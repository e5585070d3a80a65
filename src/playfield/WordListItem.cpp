/*
 * Reaches the word's text through its node handle, and points both handles at a copy's own nodes
 * after cloning.
 */
#include "playfield/WordListItem.h"

#include "ui/Node.h"
#include "ui/Text.h"

ui::Text* WordListItem::WordText() const {
  ui::Node* n = wordText.Get();
  return n ? n->Get<ui::Text>() : nullptr;
}

void WordListItem::OnCloned(const ui::NodeRemap& remap) {
  wordText = remap.Map(wordText);
  foundIndicator = remap.Map(foundIndicator);
}
