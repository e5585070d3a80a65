/*
 * Copies a puzzle member by member, so a new field needs a line here.
 */
#include "board/Board.h"

Board Board::Copy() const {
  Board copy;
  copy.rowSize = rowSize;
  copy.columnSize = columnSize;
  copy.usedWords = usedWords;
  copy.boardCharacters = boardCharacters;
  copy.wordPlacements = wordPlacements;
  return copy;
}
