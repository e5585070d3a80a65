/*
 * Finds the letter's text and animator through a stored handle on each call, giving null when it
 * yields no node; cloning remaps the handle.
 */
#include "playfield/CharacterGridItem.h"

#include "ui/Animator.h"
#include "ui/Node.h"
#include "ui/Text.h"

ui::Text* CharacterGridItem::Letter() const {
  ui::Node* n = characterText.Get();
  return n ? n->Get<ui::Text>() : nullptr;
}

ui::Animator* CharacterGridItem::LetterAnimator() const {
  ui::Node* n = characterText.Get();
  return n ? n->Get<ui::Animator>() : nullptr;
}

void CharacterGridItem::OnCloned(const ui::NodeRemap& remap) { characterText = remap.Map(characterText); }
