/*
 * Looks up the text through its handle and, after cloning, points the handles at the clone's own
 * nodes.
 */
#include "playfield/WordListItem.h"

#include "platform/ui/Node.h"
#include "platform/ui/Text.h"

ui::Text* WordListItem::WordText() const {
  ui::Node* n = wordText.Get();
  return n ? n->Get<ui::Text>() : nullptr;
}

void WordListItem::OnCloned(const ui::NodeRemap& remap) {
  wordText = remap.Map(wordText);
  foundIndicator = remap.Map(foundIndicator);
}
