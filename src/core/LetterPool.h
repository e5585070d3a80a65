#pragma once
// The fill letters of a word list of the player's own: its own letters, each as often as
// the list uses it, so no letter of the board belongs to a word alone.
#include <string>
#include <vector>

// About kPoolSize letters, every letter of the words at least once, in code order.
std::u16string LetterPool(const std::vector<std::u16string>& words);
