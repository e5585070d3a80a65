// The save file: exact text, encoding, round trip, lenient loading, damaged files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ControllerOnMemory.h"
#include "core/JsonText.h"
#include "platform/Base64.h"
#include "platform/Obfuscation.h"
#include "platform/Utf.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/MemoryFileSystem.h"
#include "platform/testing/MemoryPreferenceStore.h"

using fixture::MakeTempDir;
using fixture::StandardCatalog;
using fixture::WaitForBoard;
using BoardState = WordSearchController::BoardState;
using PCT = WordSearchController::PlayCountType;

namespace {

// Reads a whole file in binary mode, so no line ending is translated, and strips the line breaks
// at its end, so a final newline added by an editor does not matter. A file that cannot be opened
// yields an empty string; the comparison with it then fails instead of the read.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(WORDSEARCH_SOURCE_DIR) + "/tests/core/fixtures/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string s = ss.str();
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// Uses "save" as its folder name. Most tests follow one pattern: change the controller, save,
// replace `c` with a new one from Make(), and compare. The inherited files, clock and preferences
// stay the same across that replacement, which makes it a restart.
class SaveFile : public fixture::SavedController {
 protected:
  SaveFile() : SavedController("save") {}
};

// The two words fill the whole grid, so there are no filler letters. After the board is set,
// finding "ox" alone leaves it unfinished.
Board TwoWordBoard() {
  Board b;
  b.rowSize = 2;
  b.columnSize = 2;
  b.boardCharacters = {{u'o', u'x'}, {u'a', u'b'}};
  b.usedWords = {u"ox", u"ab"};
  b.wordPlacements = {std::make_shared<WordPlacement>(u"ox", Position(0, 0), 0, 1),
                      std::make_shared<WordPlacement>(u"ab", Position(1, 0), 0, 1)};
  return b;
}

// Compares first the plain JSON, then the encoded file, so a failure shows whether the content or
// its encoding has changed. Every setter here feeds the golden text; changing one means changing
// both fixture files.
TEST_F(SaveFile, GoldenTextAndEncoding) {
  c = Make();
  c->SetSelectedMode(1);
  c->SetSelectedChar(1, 1);
  c->AddCoins(25);
  c->SetTimeLeft(12.5f);
  c->LevelsToStartBeforeAd = 0;  // the golden text was written with the counter run out
  c->SetActiveBoard(TwoWordBoard());
  c->SetWordFound(u"ox");
  EXPECT_EQ(c->BuildSaveJson(), ReadFixture("golden_save.json"));
  c->Save();
  EXPECT_EQ(*files.ReadFile(SavePath()), ReadFixture("golden_save.b64"));
}

TEST_F(SaveFile, RoundTripKeepsEveryMember) {
  c = Make();
  c->SetSelectedMode(1);  // Timed
  c->SetSelectedDifficulty(1);
  // The index comes first and the type second: index 0 of type 1 is the avatar "moon" checked
  // after the reload.
  c->SetSelectedChar(0, 1);
  c->StartCategory(std::string("animals"));
  WaitForBoard(*c);
  ASSERT_EQ(c->ActiveBoardState(), BoardState::BoardActive);
  // A copy, because the controller that owns the original is replaced below. The copied shared
  // pointers also keep the placements alive for the comparison.
  const Board board = *c->ActiveBoard();
  const auto& p = *board.wordPlacements[0];
  // Steps from the first letter to the last, one less than the length. A three-letter word
  // starting at row 10, column 0 with steps 0 and 1 ends at row 10, column 2.
  const int last = static_cast<int>(p.word.size()) - 1;
  ASSERT_TRUE(c->OnWordSelected(p.startingPosition,
                                Position(p.startingPosition.row + last * p.verticalDirection,
                                         p.startingPosition.col + last * p.horizontalDirection)));
  // Set after the word is selected, so that whatever the found word does to the clock cannot alter
  // the value compared later.
  c->SetTimeLeft(41.25f);
  c->AddBuyChar("bear", false);
  c->AddBuyCategory("fruits", false);
  c->OnReportAchievementCallBack(true, "ach1");
  c->soundToggle = 0;
  c->EnableVibrations = 0;
  c->tutorial = true;
  c->newcomer = true;
  c->LevelsToStartBeforeAd = 2;
  c->Save();
  const std::string before = c->BuildSaveJson();
  const auto counters = c->PlayCounters();

  c = Make();
  // The reloaded state must write the very same text. The single checks that follow cover what
  // equal text cannot show, namely that the members were also read into the right places.
  EXPECT_EQ(c->BuildSaveJson(), before);
  EXPECT_EQ(c->PlayCounters(), counters);
  EXPECT_EQ(c->SelectedMode()->modeName, "Timed");
  EXPECT_EQ(c->SelectedDifficulty()->difficultyName, "Hard");
  EXPECT_EQ(c->SelectedCharType(), 1);
  EXPECT_EQ(c->SelectedChar()->charName, "moon");
  EXPECT_EQ(c->ActiveBoardState(), BoardState::BoardActive);
  ASSERT_NE(c->ActiveBoard(), nullptr);
  EXPECT_EQ(c->ActiveBoard()->boardCharacters, board.boardCharacters);
  EXPECT_EQ(c->ActiveBoard()->usedWords, board.usedWords);
  ASSERT_EQ(c->ActiveBoard()->wordPlacements.size(), board.wordPlacements.size());
  // Loading creates new placement objects, so comparing the shared pointers would compare
  // addresses and fail. The fields are compared instead.
  for (size_t i = 0; i < board.wordPlacements.size(); ++i) {
    const auto& a = *c->ActiveBoard()->wordPlacements[i];
    const auto& b = *board.wordPlacements[i];
    EXPECT_EQ(a.word, b.word);
    EXPECT_EQ(a.startingPosition.row, b.startingPosition.row);
    EXPECT_EQ(a.startingPosition.col, b.startingPosition.col);
    EXPECT_EQ(a.verticalDirection, b.verticalDirection);
    EXPECT_EQ(a.horizontalDirection, b.horizontalDirection);
  }
  EXPECT_EQ(c->FoundWords().size(), 1u);
  EXPECT_FLOAT_EQ(c->TimeLeft(), 41.25f);
  EXPECT_EQ(c->GetCoins(), 500);
  EXPECT_EQ(c->soundToggle, 0);
  EXPECT_EQ(c->EnableVibrations, 0);
  EXPECT_TRUE(c->tutorial);
  EXPECT_TRUE(c->newcomer);
  EXPECT_EQ(c->LevelsToStartBeforeAd, 2);
  EXPECT_TRUE(c->IsCharUnlocked("bear"));
  EXPECT_TRUE(c->GetUnLockCategory("fruits"));
  EXPECT_EQ(c->CompleteAchievements(), std::vector<std::string>{"ach1"});

  // The restored board is shown again over the next two frames; the daily avatar
  // survives a second restart as well.
  c->EndOfFrame();
  c->EndOfFrame();
  EXPECT_EQ(c->ActiveBoardState(), BoardState::BoardActive);
  c = Make();
  EXPECT_EQ(c->SelectedCharType(), 1);
  EXPECT_EQ(c->SelectedChar()->charName, "moon");
}

TEST_F(SaveFile, LenientLoadingRules) {
  // Absent members read as 0; bad indices keep the defaults; the first counter entry of
  // a key wins; authored badge entries stay; a number written as text still reads.
  WriteJson(R"({"SelectedModeIndex":7,"SelectedDifficultyIndex":"1","SelectedCharType":5,"SelectedCharIndex":0,)"
            R"("ActiveModeIndex":-1,"BadgeChars":["x"],"PlayCount":["Mode-Normal:4","Mode-Normal:9","Odd:abc"]})");
  auto cat = StandardCatalog(dir);
  cat.badgeChar = {"bear"};
  // Built directly instead of through Make(), because this test needs its own catalog with an
  // authored badge.
  c = std::make_unique<WordSearchController>(cat, services);
  EXPECT_EQ(c->SelectedMode()->modeName, "Normal");
  EXPECT_EQ(c->SelectedDifficulty()->difficultyName, "Hard");
  EXPECT_EQ(c->SelectedCharType(), 0);
  EXPECT_EQ(c->ActiveMode(), nullptr);
  // A file that loads but has no coins gives 0, not the 500 of a first start; the initial values
  // are for a missing or unreadable save.
  EXPECT_EQ(c->GetCoins(), 0);
  EXPECT_EQ(c->soundToggle, 0);
  // Of the two entries for this key, 4 comes first and is kept. They are neither added up to 13
  // nor replaced by 9.
  EXPECT_EQ(c->GetPlayCount(PCT::Mode, "Normal"), 4);
  EXPECT_EQ(c->BadgeChars(), (std::vector<std::string>{"bear", "x"}));
  EXPECT_EQ(c->ActiveBoard(), nullptr);
}

// Row 10 has two digits, so reading one character on each side of the dash would not do. The grid
// has 12 rows to make that row exist, and each row begins with the codes 99, 97, 116, which spell
// "cat", so the placement matches its letters.
TEST_F(SaveFile, PlacementStartIsRowDashColumn) {
  WriteJson(R"({"ActiveModeIndex":0,"ActiveDifficultyIndex":1,"ActiveCategoryIndex":0,"ActiveBoardState":2,)"
            R"("ActiveBoard":{"rowSize":12,"columnSize":12,"usedWords":["cat"],"boardCharacters":[)" +
            [] {
              std::string rows;
              for (int r = 0; r < 12; ++r) rows += std::string(r ? "," : "") + "[99,97,116,97,97,97,97,97,97,97,97,97]";
              return rows;
            }() +
            R"(],"wordPlacements":[{"word":"cat","startingPosition":"10-0","verticalDirection":0,"horizontalDirection":1}]}})");
  c = Make();
  ASSERT_NE(c->ActiveBoard(), nullptr);
  EXPECT_EQ(c->ActiveBoard()->wordPlacements[0]->startingPosition.row, 10);
  EXPECT_EQ(c->ActiveBoard()->wordPlacements[0]->startingPosition.col, 0);
  EXPECT_EQ(c->ActiveBoardState(), BoardState::BoardActive);
}

struct DamagedCase {
  const char* name;
  // Written to the save path as it stands, without the encoding a normal save goes through, so
  // that each case can fail at a different stage.
  std::string content;  // raw file content
};

class DamagedSave : public SaveFile, public ::testing::WithParamInterface<DamagedCase> {};

// The save is renamed rather than deleted, so its bytes stay available, and the controller starts
// with initial values. The second half repeats the damage to check that an existing .corrupt copy
// is not overwritten.
TEST_P(DamagedSave, IsMovedAsideAndStartUpGoesOn) {
  files.WriteFile(SavePath(), GetParam().content);
  Log::Capture cap;
  c = Make();
  EXPECT_EQ(c->GetCoins(), 500);  // initial values
  EXPECT_FALSE(files.Exists(SavePath()));
  EXPECT_EQ(*files.ReadFile(SavePath() + ".corrupt"), GetParam().content);
  EXPECT_TRUE(cap.ContainsPrefix("[WordSearchController] The save file cannot be read"));
  // Damaged again later: the second copy goes beside the first, which stays.
  c.reset();
  // Written after the first controller is gone; otherwise its last save could replace this text
  // before the new one reads it.
  files.WriteFile(SavePath(), "again damaged");
  c = Make();
  EXPECT_EQ(*files.ReadFile(SavePath() + ".corrupt"), GetParam().content);
  EXPECT_EQ(*files.ReadFile(SavePath() + ".2.corrupt"), "again damaged");
}

// The cases fail at successive stages: the alphabet of the encoding, the decoded bytes, then the
// JSON. The cut at 600 characters leaves 150 whole base64 groups, 450 bytes, so the text still
// decodes and the break shows up in the document inside.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedSave,
                         ::testing::Values(DamagedCase{"not_base64", "this is not base64!"},
                                           DamagedCase{"not_utf8", base64::Encode("\xff\xfe\xfd")},
                                           DamagedCase{"not_json", base64::Encode("{\"Coins\":")},
                                           DamagedCase{"truncated", ReadFixture("golden_save.b64").substr(0, 600)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFile, HostileDocumentsNeitherCrashNorHang) {
  // In order: nesting deep enough to exhaust a recursive parser's stack; numbers beyond any
  // integer or double, and members of the wrong type; a declared size of 10^16 cells with no
  // letters, which must not be allocated; a three-letter word on a one-cell board; rows of unequal
  // length; and 200,000 copies of one name.
  const std::vector<std::string> hostile = {
      std::string(100000, '[') + std::string(100000, ']'),
      R"({"Coins":99999999999999999999999,"Hints":-1e400,"TimeLeft":"nan","FoundWords":{"a":1},"PlayCount":[1,null,[],{}]})",
      R"({"ActiveBoardState":2,"ActiveBoard":{"rowSize":100000000,"columnSize":100000000,"boardCharacters":[]}})",
      R"({"ActiveBoardState":2,"ActiveModeIndex":0,"ActiveDifficultyIndex":0,"ActiveCategoryIndex":0,)"
      R"("ActiveBoard":{"rowSize":1,"columnSize":1,"usedWords":["a"],"boardCharacters":[[97]],)"
      R"("wordPlacements":[{"word":"abc","startingPosition":"0-0","verticalDirection":1,"horizontalDirection":1}]}})",
      R"({"ActiveBoard":{"rowSize":2,"columnSize":2,"boardCharacters":[[1,2],[3]]},"SelectedCharIndex":-5})",
      "{\"BuyChars\":[" + [] {
        std::string s;
        for (int i = 0; i < 200000; ++i) s += std::string(i ? "," : "") + "\"n\"";
        return s;
      }() + "]}",
  };
  for (const auto& doc : hostile) {
    WriteJson(doc);
    c = Make();
    // The least a usable controller must offer: a selected mode, whatever the file contained.
    EXPECT_NE(c->SelectedMode(), nullptr);
    // A damaged board is never handed to the views.
    if (c->ActiveBoard()) {
      EXPECT_EQ(static_cast<int>(c->ActiveBoard()->boardCharacters.size()), c->ActiveBoard()->rowSize);
    } else {
      EXPECT_NE(c->ActiveBoardState(), BoardState::BoardActive);
    }
    // The controller must go before the files are cleared, since its last save would put a file
    // back for the next document to meet.
    c.reset();
    files.files.clear();
  }
}

TEST_F(SaveFile, FailedWriteKeepsTheOldFile) {
  c = Make();
  c->Save();
  const std::string old = *files.ReadFile(SavePath());
  int told = 0;
  c->OnSaveFailed.Add([&] { ++told; });
  files.failWrites = true;
  Log::Capture cap;
  // A payment saves by itself, so together with the explicit Save() below there are two failed
  // writes, against which the single notice is counted.
  c->AddCoins(1000);
  c->Save();
  EXPECT_EQ(*files.ReadFile(SavePath()), old);
  EXPECT_TRUE(cap.Contains("[WordSearchController] Could not write the save file; the previous one is kept."));
  EXPECT_FALSE(c->LastSaveOk());
  EXPECT_EQ(told, 1) << "the player is told once, not at every failed save";
  // The handler refers to the local `told`, while the controller outlives the test body, so writes
  // are let through again before the body ends.
  files.failWrites = false;
  c->Save();
  EXPECT_TRUE(c->LastSaveOk());
}

TEST_F(SaveFile, InstallDateWrittenOnce) {
  clock.Set(*DateTime::FromUtcParts(2019, 3, 7, 9, 5, 31));
  c = Make();
  EXPECT_EQ(prefs.GetString("InstallDate"), "2019/03/07 09:05:31");
  // One day in seconds. If the date were written again at the second start, the text would show
  // the following day.
  clock.Advance(86400);
  c = Make();
  EXPECT_EQ(prefs.GetString("InstallDate"), "2019/03/07 09:05:31");
  EXPECT_EQ(c->strInstallDate, "2019/03/07 09:05:31");
}

TEST_F(SaveFile, StringsAreEscapedSoAStrayQuoteCannotBreakTheFile) {
  c = Make();
  // The stored name contains a real quote and a real backslash. Unescaped, the quote would end the
  // JSON string early, and a backslash followed by x is not a valid JSON escape.
  c->AddBuyChar("odd\"name\\x", false);
  c->Save();
  c = Make();
  EXPECT_TRUE(c->IsCharUnlocked("odd\"name\\x"));
}

// The same shape as printf's %.7G: no trailing zeros or lone decimal point, so 60.0 gives "60",
// and an exponent when the value needs one. 12345678 has eight digits before the point, more than
// seven, so it is rounded to 1.234568 and written with E+07; 1e-5 lies below the limit of 1e-4 for
// plain notation.
TEST(FloatText, GeneralFormWithSevenDigits) {
  EXPECT_EQ(JsonTextWriter::FloatText(12.5f), "12.5");
  EXPECT_EQ(JsonTextWriter::FloatText(60.0f), "60");
  EXPECT_EQ(JsonTextWriter::FloatText(-0.25f), "-0.25");
  EXPECT_EQ(JsonTextWriter::FloatText(1.0f / 3.0f), "0.3333333");
  EXPECT_EQ(JsonTextWriter::FloatText(1e-5f), "1E-05");
  EXPECT_EQ(JsonTextWriter::FloatText(12345678.0f), "1.234568E+07");
}

}  // namespace

namespace {
// The comfort settings: members only while they differ from the defaults (an older file
// has none and keeps full volumes), restored as set, and a value out of range clamped.
TEST_F(SaveFile, ComfortSettingsAreMembersOnlyWhenChanged) {
  c = Make();
  for (const char* key : {"Theme", "Motion", "TextSize", "EffectsVolume", "VoicesVolume", "MusicVolume"})
    EXPECT_EQ(c->BuildSaveJson().find(key), std::string::npos) << key;
  c->comfort = {ComfortSettings::kThemeDark, ComfortSettings::kMotionReduced, ComfortSettings::kTextLarger, 0, 25, 75};
  // Copied out because the controller holding the original is replaced before the comparison.
  const ComfortSettings set = c->comfort;
  c->Save();
  c = Make();
  EXPECT_EQ(c->comfort, set);
  // Both values are out of range in memory, and the check comes after a save and a reload: 9 falls
  // to the largest text size and -4 rises to 0.
  c->comfort.textSize = 9;
  c->comfort.musicVolume = -4;
  c->Save();
  c = Make();
  EXPECT_EQ(c->comfort.textSize, ComfortSettings::kTextLarger);
  EXPECT_EQ(c->comfort.musicVolume, 0);
  EXPECT_EQ(c->comfort.effectsVolume, 0) << "a volume of zero is kept, not read as missing";
}

TEST_F(SaveFile, ColourBlindPaletteIsAMemberOnlyWhileOn) {
  c = Make();
  EXPECT_EQ(c->BuildSaveJson().find("ColorBlindPalette"), std::string::npos);
  c->colorBlindPalette = 1;
  // The leading comma shows that the member follows another one, and the 1 that it is written as a
  // number, not as true or as text.
  EXPECT_NE(c->BuildSaveJson().find(",\"ColorBlindPalette\":1"), std::string::npos);
  c->Save();
  c = Make();
  EXPECT_EQ(c->colorBlindPalette, 1);
  // Switching off has to survive a restart too. The file then no longer names the palette, and the
  // missing member must read as 0 instead of keeping the earlier 1.
  c->colorBlindPalette = 0;
  c->Save();
  c = Make();
  EXPECT_EQ(c->colorBlindPalette, 0);
}
}  // namespace
