#pragma once
// The component on each cell of the letter grid: its letter and its board coordinates.
#include <cstdint>

#include "ui/Component.h"
#include "ui/NodeHandle.h"

namespace ui {
class Animator;
class Text;
}  // namespace ui

class CharacterGridItem : public ui::ComponentOf<CharacterGridItem> {
 public:
  // The node of the cell's letter ("character_text"), which carries its ui::Text.
  ui::NodeHandle characterText;
  int32_t Row = 0;
  int32_t Col = 0;

  ui::Text* Letter() const;
  ui::Animator* LetterAnimator() const;

  void OnCloned(const ui::NodeRemap& remap) override;
};
