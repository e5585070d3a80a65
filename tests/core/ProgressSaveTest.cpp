// Progress on disk when it is made, balances in range, restored boards checked, and the
// harmless edits and huge lists a save file may meet.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "ControllerOnMemory.h"
#include "core/BoardViews.h"
#include "core/BoardForm.h"
#include "platform/Base64.h"
#include "platform/Obfuscation.h"
#include "platform/local/LocalPreferenceStore.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/MemoryFileSystem.h"
#include "platform/testing/MemoryPreferenceStore.h"

using fixture::HandBoard;
using fixture::MakeTempDir;
using fixture::StandardCatalog;
using fixture::WaitForBoard;
using BoardState = WordSearchController::BoardState;
using json = nlohmann::json;

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Gives each test its own save folder name, "progress". The tests replace the inherited controller
// `c` with Make() to act out a restart, and read the file back through DocOnDisk(), so an
// assertion can tell what reached the disk from what is merely in memory.
class ProgressSave : public fixture::SavedController {
 protected:
  ProgressSave() : SavedController("progress") {}
};

// Rows 0 to 2 each start with one word followed by a filler x, and row 3 is filler only. In a
// placement the numbers are row, column, row step and column step, so {dog, 1, 0, 0, 1} reads
// across row 1. The damaged-board cases below rely on this layout by index.
Board ThreeWords() {
  return HandBoard({u"catx", u"dogx", u"owlx", u"xxxx"},
                   {{u"cat", 0, 0, 0, 1}, {u"dog", 1, 0, 0, 1}, {u"owl", 2, 0, 0, 1}});
}

TEST_F(ProgressSave, EveryPaymentIsOnDiskAtOnce) {
  c = Make();
  struct Step {
    const char* name;
    std::function<void()> run;
    std::function<bool(const json&)> onDisk;
  };
  // The order matters, because each expected value builds on the one before: 500 starting coins +
  // 40 = 540, then - 15 = 525; one starting hint + 3 = 4, then - 1 = 3. A step put in the middle
  // shifts the numbers after it.
  const std::vector<Step> steps = {
      {"coins added", [&] { c->AddCoins(40); }, [](const json& d) { return d["Coins"] == 540; }},
      {"coins spent", [&] { c->SpendCoins(15); }, [](const json& d) { return d["Coins"] == 525; }},
      {"hints added", [&] { c->AddHints(3); }, [](const json& d) { return d["Hints"] == 4; }},
      {"hint spent", [&] { c->SpendHints(1); }, [](const json& d) { return d["Hints"] == 3; }},
      {"avatar bought", [&] { c->AddBuyChar("bear", true); },
       [](const json& d) { return d["BuyChars"] == json::array({"bear"}); }},
      {"category bought", [&] { c->AddBuyCategory("fruits", true); },
       [](const json& d) { return d["BuyCategorys"] == json::array({"fruits"}); }},
  };
  for (const auto& step : steps) {
    step.run();
    // No Save() is called between the step and this read, so the check passes only if the step
    // itself caused the write.
    EXPECT_TRUE(step.onDisk(DocOnDisk())) << step.name << " is not on disk: " << DocOnDisk().dump();
  }
}

TEST_F(ProgressSave, APurchaseAndItsUnlockAreOneSave) {
  c = Make();
  // The count is taken after Make(), so writes done while starting up do not enter the comparison.
  const int before = files.writeCount;
  {
    // The batch holds back writing for as long as it lives. The inner braces end its life, and the
    // single write counted below falls at that point, so the scope must close before the file is
    // read.
    WordSearchController::SaveBatch batch(*c);
    ASSERT_TRUE(c->SpendCoins(100));
    c->AddBuyChar("bear", true);
    c->AddHints(2);
    EXPECT_EQ(files.writeCount, before) << "nothing is written half-way through a step";
  }
  EXPECT_EQ(files.writeCount, before + 1);
  const json d = DocOnDisk();
  EXPECT_EQ(d["Coins"], 400);
  EXPECT_EQ(d["Hints"], 3);
  EXPECT_EQ(d["BuyChars"], json::array({"bear"}));
}

TEST_F(ProgressSave, ANewBoardAndEachFoundWordAreOnDiskAtOnceAndAFinishedBoardInOneSave) {
  c = Make();
  c->SetSelectedDifficulty(0);
  c->SetActiveBoard(ThreeWords());
  EXPECT_EQ(DocOnDisk()["ActiveBoardState"], static_cast<int>(BoardState::BoardActive));

  c->SetWordFound(u"cat");
  EXPECT_EQ(DocOnDisk()["FoundWords"], json::array({"cat"})) << "a word is on disk as soon as it is found";
  c->SetWordFound(u"dog");
  EXPECT_EQ(DocOnDisk()["FoundWords"], json::array({"cat", "dog"}));
  // Baseline for two checks: an update with nothing new leaves it as it is, and finishing the
  // board later raises it by exactly one.
  const int idle = files.writeCount;
  c->Update(60);
  EXPECT_EQ(files.writeCount, idle) << "nothing new, nothing written";

  const int32_t coins = c->GetCoins();
  // The third of three words, so this call also finishes the board and pays the reward.
  c->SetWordFound(u"owl");
  ASSERT_EQ(c->ActiveBoardState(), BoardState::Completed);
  EXPECT_EQ(files.writeCount, idle + 1) << "the last word, the reward and the counters are one save";
  const json d = DocOnDisk();
  EXPECT_EQ(d["ActiveBoardState"], static_cast<int>(BoardState::Completed));
  EXPECT_EQ(d["Coins"], c->GetCoins());
  // Without this the comparison above would also hold if no reward had been paid, since file and
  // memory would simply agree on the old balance.
  EXPECT_GT(c->GetCoins(), coins);
  bool counted = false;
  // A counter is stored as one text of key, colon and number, so the key is matched as a prefix
  // and the number itself is left open.
  for (const auto& e : d["PlayCount"]) counted |= e.get<std::string>().starts_with("Result-CompleteGameCount:");
  EXPECT_TRUE(counted) << "the finished board's counters are in the same save";
}

TEST_F(ProgressSave, BalancesStayInRange) {
  // Coins start at the largest int32 value, where adding even 1 would overflow, and hints start
  // below the allowed range.
  WriteJson(R"({"Coins":2147483647,"Hints":-7})");
  c = Make();
  EXPECT_EQ(c->GetCoins(), kMax);
  EXPECT_EQ(c->GetHints(), 0) << "a negative balance in a file is brought to 0";
  c->AddCoins(18);
  EXPECT_EQ(c->GetCoins(), kMax) << "no wrap to a negative balance";
  c->AddHints(kMax);
  // The first addition takes hints from 0 to exactly kMax, which is still a legal sum; this second
  // one would overflow and must stop at the limit.
  c->AddHints(kMax);
  EXPECT_EQ(c->GetHints(), kMax);
  EXPECT_FALSE(c->SpendCoins(-5)) << "spending a negative amount would pay the player";
  EXPECT_FALSE(c->SpendHints(-5));
  EXPECT_EQ(c->GetCoins(), kMax);
  c->AddCoins(-kMax);
  // The first subtraction reaches exactly 0. This one would give -kMax, so it shows that the lower
  // bound holds for additions of negative amounts too.
  c->AddCoins(-kMax);
  EXPECT_EQ(c->GetCoins(), 0);
  c->SetCoins(-3);
  EXPECT_EQ(c->GetCoins(), 0);
  // A running counter saturates instead of wrapping.
  c->PlayCount(WordSearchController::PlayCountType::Word, "x", kMax, false);
  c->PlayCount(WordSearchController::PlayCountType::Word, "x", kMax, false);
  EXPECT_EQ(c->GetPlayCount(WordSearchController::PlayCountType::Word, "x"), kMax);
  // The limit must hold in the file as well as in memory, or the next start would read a different
  // balance.
  EXPECT_EQ(DocOnDisk()["Hints"], kMax);
}

// A restored board that fails a check is dropped; the rest of the save stays.
struct BoardCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits and
  // underscores, as GoogleTest requires.
  const char* name;
  // Changes a good document in place. Each case makes one change, so a dropped board can be put
  // down to that change.
  std::function<void(json& doc)> spoil;
};

// Serves both TEST_F and TEST_P. GetParam() has a value only in the TEST_P tests, so GoodDoc()
// must not depend on it.
class RestoredBoard : public ProgressSave, public ::testing::WithParamInterface<BoardCase> {
 protected:
  // Timed mode, Easy: 60 s start, 5 s a word, 30 s after an advertisement.
  json GoodDoc() {
    // State 2 is BoardActive. The 777 coins differ from the 500 of a fresh start, so a test can
    // tell a kept save from one that was thrown away. Only "dog" is found, which leaves "cat" and
    // "owl" free for the hint tests.
    json doc = json::parse(R"({"ActiveModeIndex":1,"ActiveDifficultyIndex":0,"ActiveCategoryIndex":0,)"
                           R"("ActiveBoardState":2,"Coins":777,"TimeLeft":42.5,"FoundWords":["dog"]})");
    // Parsed rather than stored as text, so the board becomes a nested object whose cells and
    // placements the cases can reach by key and index.
    doc["ActiveBoard"] = json::parse(BoardFormText(ThreeWords()));
    return doc;
  }
};

// The control for the damaged cases: it shows that the unspoiled document is accepted. If
// GoodDoc() itself were refused, every one of those cases would pass without testing its own
// change.
TEST_F(RestoredBoard, ASoundBoardIsRestored) {
  WriteJson(GoodDoc().dump());
  c = Make();
  ASSERT_NE(c->ActiveBoard(), nullptr);
  EXPECT_EQ(c->ActiveBoardState(), BoardState::BoardActive);
  EXPECT_EQ(c->FoundWords(), std::vector<std::u16string>{u"dog"});
  EXPECT_FLOAT_EQ(c->TimeLeft(), 42.5f);
}

// A grid that knows which board it shows: a hint's cell is lit or put out only on it.
struct ShownGrid : ICharacterGridView {
  // Borrowed from the caller of Setup(), not owned. Null before the first Setup() and after
  // Clear(), which is how the effect methods know that no board is on show.
  const Board* shown = nullptr;
  // Counts effects that arrive while no board is shown; 0 means the hint never touched a grid it
  // did not belong to.
  int strayEffects = 0;
  void Setup(const Board& board) override { shown = &board; }
  void Clear() override { shown = nullptr; }
  void OnClickEffect(const Position&) override { strayEffects += shown ? 0 : 1; }
  void OnClickEffectRemove(const Position&) override { strayEffects += shown ? 0 : 1; }
  void HighlightWord(const Position&, const Position&, bool) override {}
};

TEST_F(RestoredBoard, AHintBelongsToItsBoardAndGoesWithIt) {
  json doc = GoodDoc();
  doc["HintWord"] = "cat";
  WriteJson(doc.dump());
  c = Make();
  ShownGrid grid;
  c->SetBoardViews(&grid, nullptr);
  // The grid is attached but has not been set up, so `shown` is still null here. Using the hint
  // must succeed, yet lighting its cell now would count as a stray effect.
  ASSERT_TRUE(c->UseHint());
  // The restored board is never shown again: a new one is started from the menus.
  c->StartCategory(0);
  WaitForBoard(*c);
  EXPECT_EQ(grid.strayEffects, 0);
  EXPECT_FALSE(c->UseHint());
  // Forces a fresh file, so the next check sees the state after the change of board and not the
  // document written at the start.
  c->SaveProgress();
  EXPECT_FALSE(DocOnDisk().contains("HintWord"));
  // The grid is a local of this test while `c` belongs to the fixture and lives longer, so the
  // controller must let go of the pointer before the test body ends.
  c->SetBoardViews(nullptr, nullptr);
}

TEST_F(RestoredBoard, APaidHintStaysUntilItsWordIsFound) {
  json doc = GoodDoc();
  doc["HintWord"] = "dog";  // already found: nothing to show
  WriteJson(doc.dump());
  c = Make();
  EXPECT_FALSE(c->UseHint());

  c.reset();  // its last save would overwrite the file below
  doc["HintWord"] = "cat";
  WriteJson(doc.dump());
  c = Make();
  EXPECT_TRUE(c->UseHint()) << "the hint the player paid for survives the restart";
  c->SaveProgress();
  EXPECT_EQ(DocOnDisk()["HintWord"], "cat");
  // "dog" came found from the file, so "cat" is now the one word left and the board is still
  // unfinished.
  c->SetWordFound(u"owl");
  EXPECT_TRUE(c->UseHint()) << "another word does not take it";
  c->SetWordFound(u"cat");
  EXPECT_FALSE(c->UseHint());
}

TEST_P(RestoredBoard, IsDroppedAndTheRestKept) {
  json doc = GoodDoc();
  GetParam().spoil(doc);
  WriteJson(doc.dump());
  // Must exist before Make(), because the message it looks for is logged while the controller
  // loads the save.
  Log::Capture cap;
  c = Make();
  EXPECT_EQ(c->ActiveBoard(), nullptr);
  EXPECT_EQ(c->ActiveBoardState(), BoardState::None);
  EXPECT_TRUE(c->FoundWords().empty());
  EXPECT_EQ(c->GetCoins(), 777) << "the rest of the save is kept";
  EXPECT_TRUE(cap.ContainsPrefix("[WordSearchController] The saved board is not restored: "));
  // Moving the file aside is for saves that cannot be read at all. Here the document is readable
  // and just the board is refused.
  EXPECT_FALSE(files.Exists(SavePath() + ".corrupt"));
}

// The indices follow ThreeWords(). Cell [0][1] is the a of "cat", so an x there makes row 0 read
// "cxtx"; erase(2) removes the placement of "owl"; listing "eel" instead of "owl" leaves that
// placement without a listed word. Cell [3][3] lies outside the words, so those cases concern the
// letter alone and not the spelling. With a horizontal step of 0 and a vertical step already 0, a
// word would never leave its first cell.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoredBoard,
    ::testing::Values(
        BoardCase{"placement_does_not_spell_its_word",
                  [](json& d) { d["ActiveBoard"]["boardCharacters"][0][1] = 'x'; }},
        BoardCase{"word_without_placement", [](json& d) { d["ActiveBoard"]["wordPlacements"].erase(2); }},
        BoardCase{"placement_of_an_unlisted_word",
                  [](json& d) { d["ActiveBoard"]["usedWords"] = json::array({"cat", "dog", "eel"}); }},
        BoardCase{"lone_surrogate_letter", [](json& d) { d["ActiveBoard"]["boardCharacters"][3][3] = 0xD800; }},
        BoardCase{"control_character_letter", [](json& d) { d["ActiveBoard"]["boardCharacters"][3][3] = 7; }},
        BoardCase{"no_direction",
                  [](json& d) { d["ActiveBoard"]["wordPlacements"][0]["horizontalDirection"] = 0; }},
        BoardCase{"start_is_no_cell", [](json& d) { d["ActiveBoard"]["wordPlacements"][0]["startingPosition"] = "x-1"; }},
        BoardCase{"found_word_not_on_board", [](json& d) { d["FoundWords"] = json::array({"dog", "emu"}); }},
        BoardCase{"time_left_not_finite", [](json& d) { d["TimeLeft"] = "nan"; }},
        BoardCase{"time_left_beyond_the_mode", [](json& d) { d["TimeLeft"] = 1e9; }},
        BoardCase{"sequence_index_outside", [](json& d) { d["ActiveSeqIndex"] = 9; }},
        BoardCase{"unknown_mode", [](json& d) { d["ActiveModeIndex"] = 17; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressSave, HarmlessEditsKeepTheSave) {
  const std::string text = Encoded(R"({"Coins":1234})");
  std::string wrapped;
  // Base64 broken into lines of 76 characters with CR LF, the usual mail layout. substr() shortens
  // the last piece by itself, so no length check is needed.
  for (size_t i = 0; i < text.size(); i += 76) wrapped += text.substr(i, 76) + "\r\n";
  // The variants add a final newline, a UTF-8 byte order mark, line breaks inside the text, and
  // blanks around it. None of them changes the encoded data.
  for (const std::string& edited : {text + "\n", "\xEF\xBB\xBF" + text, wrapped, " " + text + " \t\n\n"}) {
    // Clears what the previous round left, so neither an older save nor an older .corrupt file can
    // decide this round's result.
    files.files.clear();
    files.WriteFile(SavePath(), edited);
    c = Make();
    EXPECT_EQ(c->GetCoins(), 1234);
    EXPECT_FALSE(files.Exists(SavePath() + ".corrupt"));
  }
}

TEST_F(ProgressSave, HugeListsLoadOnceEach) {
  std::string names;
  // The remainder makes c0 to c49999 appear twice over: entry 50000 is c0 again. The comma goes
  // before all entries but the first.
  for (int i = 0; i < 100000; ++i) names += (i ? ",\"c" : "\"c") + std::to_string(i % 50000) + "\"";
  WriteJson("{\"BadgeCategorys\":[" + names + "],\"FoundWords\":[" + names + "]}");
  c = Make();
  // 50,000 distinct names, each once, besides the authored badges.
  EXPECT_GE(c->BadgeCategorys().size(), 50000u);
  // The upper bound is what catches duplicates, since keeping both copies would give at least
  // 100,000 entries. The authored badges are added as an allowance, not as an exact count.
  EXPECT_LE(c->BadgeCategorys().size(), 50000u + StandardCatalog(dir).badgeCategory.size());
}

}  // namespace

namespace {

// A stop between the save (coins) and the store's write (the claim): the restart takes
// the claim from the save, so it is neither lost nor offered again.
TEST(ClaimAndCoins, AStopBetweenTheTwoWritesKeepsBoth) {
  const auto dir = MakeTempDir("claim");
  MemoryFileSystem files;
  const std::string prefsPath = files.DataPath(LocalPreferenceStore::FileName);
  {
    // Everything in this block stands for the first run. At the closing brace the controller goes
    // first and the store last, while the file system declared outside carries the files over to
    // the second run.
    LocalPreferenceStore prefs(files);
    Services s;
    s.files = &files;
    s.prefs = &prefs;
    WordSearchController c(StandardCatalog(dir), s);
    prefs.SetString("InstallDate", "2026/03/02 09:00:00");
    // Puts both files on disk before the claim is made, so the copy taken next is a valid store
    // that knows nothing of it.
    c.Save();
    ASSERT_TRUE(files.Exists(prefsPath));
    const std::string before = *files.ReadFile(prefsPath);
    prefs.SetString("TimedRewardsTime", "claimed");
    c.AddCoins(30);  // the payment saves: coins, and the claim waiting in the store
    files.files[prefsPath] = before;  // ... but the store's own write never landed
    files.failWrites = true;          // and nothing more is written on the way down
  }
  files.failWrites = false;
  // The second run reads the store file that was put back, which lacks the claim; it can now come
  // only from the save, when the controller below is built.
  LocalPreferenceStore prefs(files);
  Services s;
  s.files = &files;
  s.prefs = &prefs;
  WordSearchController c(StandardCatalog(dir), s);
  EXPECT_EQ(c.GetCoins(), 530);
  EXPECT_EQ(prefs.GetString("TimedRewardsTime"), "claimed");
  // An older snapshot never overrides a newer store.
  prefs.SetString("TimedRewardsTime", "later");
  ASSERT_TRUE(prefs.Flush());
  c.Save();
  // The store has been changed and flushed since the restart, so a snapshot of generation 1 is
  // behind it and must be refused without touching the stored value.
  EXPECT_FALSE(prefs.AdoptIfNewer(R"({"#generation":1})"));
  EXPECT_EQ(prefs.GetString("TimedRewardsTime"), "later");
}

}  // namespace
