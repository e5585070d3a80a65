#pragma once
// Which UTF-16 code units a board cell can hold and show as one letter.
#include <string_view>

// False for control and format characters, blanks, combining marks and variation
// selectors (they have no face of their own), surrogate halves (a letter outside the
// basic plane is two units and cannot fill one cell), private-use characters,
// noncharacters and the replacement character.
bool IsBoardLetter(char16_t c);

// The first unit of word that is no board letter, or npos.
size_t FirstNonBoardLetter(std::u16string_view word);
