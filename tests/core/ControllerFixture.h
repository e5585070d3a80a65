/*
 * Gives controller tests their common ground: a temporary folder, a catalog with its word files,
 * hand-made boards and a bounded wait for board generation. The small builders fill catalog
 * entries with fixed values, and StandardCatalog combines them and writes the word files, so its
 * folder must exist before a controller is made from the result. Tests rely on the exact names,
 * order and numbers here, so changing one of them shifts expectations elsewhere.
 */
#pragma once
// A small catalog written to a temporary content folder, and a controller built on it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <tuple>

#include "board/AsyncTask.h"
#include "core/Catalog.h"
#include "core/WordSearchController.h"
#include "platform/Log.h"

namespace fixture {

namespace fs = std::filesystem;

// The name joins the tag, the process id and a counter, such as ws_startup_41_3 for the third call
// in process 41, so neither repeated calls nor parallel test processes share a folder. Removing it
// afterwards is left to the caller.
inline fs::path MakeTempDir(const std::string& tag) {
  static int counter = 0;
  fs::path dir = fs::temp_directory_path() /
                 ("ws_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
  // Process ids are reused, so a folder of this name may remain from an earlier run.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // Binary mode keeps CRLF and NUL bytes as given. The temporary stream closes at the end of the
  // statement, so the text can be read as soon as the function returns.
  std::ofstream(path, std::ios::binary) << text;
}

inline catalog::ModeInfo Mode(std::string name, catalog::ModeInfo::SortType sort, bool timed = false,
                              bool sequential = false) {
  catalog::ModeInfo m;
  m.modeName = std::move(name);
  m.sortType = sort;
  m.isTimed = timed;
  m.isSequential = sequential;
  // Rewards are looked up by difficulty name, so these names have to match the difficulties in
  // StandardCatalog.
  m.rewardCoins = {{"Easy", 10}, {"Hard", 30}};
  return m;
}

inline catalog::DifficultyInfo Difficulty(std::string name, int rows, int cols, int maxWords, int minLen, int maxLen) {
  catalog::DifficultyInfo d;
  d.difficultyName = std::move(name);
  d.boardRowSize = rows;
  d.boardColumnSize = cols;
  d.maxWords = maxWords;
  d.minWordLength = minLen;
  d.maxWordLength = maxLen;
  // The timed values are the same for every difficulty made here; tests of restored boards depend
  // on the 60 second start.
  d.timedModeStartTime = 60;
  d.timedModeFoundBouns = 5;
  d.timedModeAdViewTime = 30;
  d.score = 10;
  return d;
}

// The default of 2 hints is what a gifted avatar adds to the balance in the economy tests.
inline catalog::CharInfo Char(std::string name, int order, bool special = false, int hints = 2) {
  catalog::CharInfo c;
  c.charName = std::move(name);
  c.orderNo = order;
  c.charSpecial = special;
  c.charHints = hints;
  c.charTalk = "Hello!<br>Find them all.";
  return c;
}

// The standard test catalog: modes Normal (alphabetical), Timed, Sequential; difficulties
// Easy 8x8 3-6 letters and Hard 12x12 4-10; categories animals (unlocked) and fruits.
inline catalog::Catalog StandardCatalog(const fs::path& dir) {
  catalog::Catalog c;
  c.contentDir = dir.string();
  // Tests select modes by position: 0 is Normal, 1 is Timed and 2 is Sequential.
  c.modeInfos = {Mode("Normal", catalog::ModeInfo::SortType::Alphabetical),
                 Mode("Timed", catalog::ModeInfo::SortType::Length, true),
                 Mode("Sequential", catalog::ModeInfo::SortType::Alphabetical, false, true)};
  c.difficultyInfos = {Difficulty("Easy", 8, 8, 5, 3, 6), Difficulty("Hard", 12, 12, 8, 4, 10)};
  WriteFile(dir / "words/animals.txt", "cat\ndog\nhorse\nmouse\nrabbit\ntiger\nlion\nzebra\ngoat\nsheep\n");
  WriteFile(dir / "words/fruits.txt", "apple\npear\nplum\nmango\nlemon\ncherry\nbanana\n");
  // The order numbers run against the authored order, as they do for bear and fox below, so a
  // missing sort shows up.
  catalog::CategoryInfo animals{"animals", 2, "", "words/animals.txt", 0, "", {}};
  catalog::CategoryInfo fruits{"fruits", 1, "", "words/fruits.txt", 100, "", {}};
  c.categoryInfos = {animals, fruits};
  c.charInfos = {Char("bear", 2), Char("fox", 1), Char("owl", 3, true)};
  c.dailyCharInfos = {Char("moon", 1), Char("sun", 2)};
  catalog::FontInfo font;
  font.fontName = "Classic";
  c.fontInfos = {font};
  catalog::BgInfo bg;
  bg.bgName = "Meadow";
  c.bgInfos = {bg};
  c.unlockChar = {"fox"};
  c.unlockCategory = {"animals"};
  // No word in the two files contains this filter, so both lists keep all their words.
  c.filterWords = {"xxx"};
  return c;
}

// A board from rows of letters; placements as (word, row, col, row step, column step).
inline Board HandBoard(const std::vector<std::u16string>& rows,
                       const std::vector<std::tuple<std::u16string, int, int, int, int>>& placements = {}) {
  Board b;
  b.rowSize = static_cast<int>(rows.size());
  // The first row sets the width, so there must be at least one row and the others must be as
  // long.
  b.columnSize = static_cast<int>(rows[0].size());
  for (const auto& r : rows) b.boardCharacters.emplace_back(r.begin(), r.end());
  for (const auto& [w, r, c, dr, dc] : placements) {
    b.wordPlacements.push_back(std::make_shared<WordPlacement>(w, Position(r, c), dr, dc));
    b.usedWords.push_back(w);
  }
  return b;
}

// Runs the main loop until no board is generating (the generator thread delivers at a poll).
inline void WaitForBoard(WordSearchController& c) {
  // Polls up to 5000 times with a pause of 1 ms between polls, so about five seconds or more. It
  // then returns even if the board is still generating, so the caller has to check the state
  // itself.
  for (int i = 0; i < 5000 && c.ActiveBoardState() == WordSearchController::BoardState::Generating; ++i) {
    AsyncTask::PollAll();
    if (c.ActiveBoardState() == WordSearchController::BoardState::Generating)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace fixture
