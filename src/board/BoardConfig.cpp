/*
 * Lends out the filter words, or one static empty list when the pointer is null, so the reference
 * outlives the call.
 */
#include "board/BoardConfig.h"

const BoardConfig::WordList& BoardConfig::FilterWordList() const {
  static const WordList none;
  return filterWords ? *filterWords : none;
}
