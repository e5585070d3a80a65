#pragma once
// What the rules ask of the letter grid and the word list. The play field implements
// these; until a view exists the controller holds none and skips the calls.
#include <string>

#include "board/Board.h"

class ICharacterGridView {
 public:
  virtual ~ICharacterGridView() = default;
  virtual void Setup(const Board& board) = 0;
  virtual void Clear() = 0;
  virtual void OnClickEffect(const Position& cell) = 0;
  virtual void OnClickEffectRemove(const Position& cell) = 0;
  // Highlights a found line; useSelectedColour false for restored words.
  virtual void HighlightWord(const Position& start, const Position& end, bool useSelectedColour) = 0;
};

class IWordListView {
 public:
  virtual ~IWordListView() = default;
  virtual void Setup(const Board& board) = 0;
  virtual void Clear() = 0;
  virtual void SetWordFound(const std::u16string& word, bool fromSave) = 0;
  virtual std::u16string GetCurrentSequentialWord() const = 0;
};
