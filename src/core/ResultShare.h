#pragma once
// The text a player shares after finishing a board: for the daily puzzle its date, the
// time taken, the streak and the code; for any other board the time and the code.
#include <string>

class WordSearchController;

std::string ResultShareText(const WordSearchController& controller, const std::string& link);
