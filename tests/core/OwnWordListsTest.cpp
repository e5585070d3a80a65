// The player's own word lists: what an import takes and refuses, and the lists as
// categories that are kept across restarts, renamed and removed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ControllerOnMemory.h"
#include "platform/testing/MemoryFileSystem.h"

using fixture::MakeTempDir;
using fixture::StandardCatalog;
using fixture::WaitForBoard;
using BoardState = WordSearchController::BoardState;

namespace {

// Runs the import, renaming and removal of word lists against controllers on in-memory files. Each
// Make builds a new controller on the same files, so whatever a second one shows must have come
// from what the first one wrote. The tests follow a list from its text, through the import report,
// to a category that is unlocked, playable and stored in word_lists.json. They also make writes
// fail and damage the stored file, to check that the lists and the game stay usable.
class OwnLists : public fixture::ControllerOnFiles {
 protected:
  OwnLists() : ControllerOnFiles("own") {}
};

// The standard catalog: Easy takes 5 words of 3-6 letters, Hard 8 of 4-10; filter word xxx.
TEST_F(OwnLists, ImportTakesWhatTheShippedListsTakeAndReportsTheRest) {
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
    size_t taken;
    std::vector<std::string> reportSays;
  };
  // Five words is exactly what Easy needs, so each case that adds only refused lines is still
  // accepted, and its extra lines are numbered from 6.
  const std::string good = "cat\ndog\nhen\nfox\nowl\n";
  // Unlike the shipped files, an import trims blanks and lowers case, so "CAT" and "cat" after the
  // good list are 2 repeats. Lengths may run from 3 to 10 across both difficulties, so "ox" (2)
  // and "hippopotamus" (12) are refused. They are counted in letters, not bytes: "собака" has 6
  // letters but 12 bytes and is taken.
  const std::vector<Case> cases{
      {"good list", good, true, 5, {"5 words", "Easy"}},
      {"capitals, blanks around, CRLF", "Cat\r\n DOG\r\nHen \r\nfox\r\nowl\r\n", true, 5, {"5 words"}},
      {"duplicates", good + "CAT\ncat\n", true, 5, {"2 refused", "repeated"}},
      {"too few words", "cat\ndog\nhen\n", false, 3, {"not added", "only 3 usable words", "at least 5"}},
      {"filter words", good + "boxxxer\n", true, 5, {"1 refused", "\"boxxxer\": holds a word the game never shows"}},
      {"two words on a line", good + "ice cream\n", true, 5, {"holds a blank"}},
      {"lengths", good + "ox\nhippopotamus\n", true, 5, {"\"ox\": too short", "\"hippopotamus\": too long"}},
      {"invalid UTF-8", good + "caf\xC3(\n\xFF\xFE\n", true, 5, {"line 6", "not readable text", "line 7"}},
      {"not a word list at all", "\x89PNG\r\n\x1a\n\xff\xd8\xff", false, 0, {"not added", "only 0"}},
      {"empty file", "", false, 0, {"the file is empty"}},
      {"blank lines only", "\n \r\n\t\n", false, 0, {"the file is empty"}},
      {"10 MB file", std::string(10u << 20, 'a'), false, 0, {"larger than a word list"}},
      {"Greek and Cyrillic", "ΓΆΤΑ\nσκύλος\nкошка\nсобака\nλύκος\n", true, 5, {"5 words"}},
  };
  for (const Case& k : cases) {
    // Clears what the previous case stored. Otherwise its list would be loaded again and its file
    // would break the check for refused imports.
    files.files.clear();
    auto c = Make();
    const size_t before = c->CategoryInfos().size();
    const ImportReport r = c->ImportWordList(k.text, "list");
    EXPECT_EQ(r.accepted, k.accepted) << k.name << ": " << r.Text();
    if (k.accepted) {
      EXPECT_EQ(r.taken, k.taken) << k.name;
    }
    const std::string text = r.Text();
    for (const auto& says : k.reportSays) EXPECT_NE(text.find(says), std::string::npos) << k.name << ": " << text;
    EXPECT_EQ(c->CategoryInfos().size(), before + (k.accepted ? 1 : 0)) << k.name;
    // A refused import must leave no list file behind, not even an empty one.
    if (!k.accepted) {
      EXPECT_FALSE(files.files.count("/data/word_lists.json")) << k.name;
    }
  }
}

TEST_F(OwnLists, AListIsAnUnlockedCategoryOfItsOwnThatOutlivesARestart) {
  // Nine words, all 4 to 6 letters long, so each of them also fits Hard, which takes 8.
  const std::string words = "Pencil\nruler\neraser\nchalk\nglue\npaper\nbook\ncrayon\nmarker\n";
  {
    auto c = Make();
    const auto r = c->ImportWordList(words, "Class 3B");
    ASSERT_TRUE(r.accepted) << r.Text();
    EXPECT_EQ(r.name, "Class 3B");
    // A new list is added after the shipped categories. The reference is read before the next
    // import adds to the same list.
    const auto& own = c->CategoryInfos().back();
    EXPECT_EQ(own.categoryName, "Class 3B");
    EXPECT_EQ(own.categoryIcon, OwnWordLists::Icon);
    EXPECT_TRUE(c->GetUnLockCategory("Class 3B"));
    EXPECT_TRUE(c->IsOwnCategory("Class 3B"));
    EXPECT_FALSE(c->IsOwnCategory("animals"));
    EXPECT_EQ(c->WordsOf("Class 3B").front(), u"pencil");
    // A second list of the same name gets a name of its own; a shipped name is never taken.
    EXPECT_EQ(c->ImportWordList(words, "class 3b").name, "class 3b 2");
    // Names are compared without regard to case, so "Animals" collides with the shipped "animals"
    // and gets the number 2.
    EXPECT_EQ(c->ImportWordList(words, "Animals").name, "Animals 2");

    // Every mode plays it, and the board survives a restart with it.
    c->SetSelectedMode(2);
    c->SetSelectedDifficulty(1);
    c->StartCategory("Class 3B");
    WaitForBoard(*c);
    // WaitForBoard can return without a board, so the state is checked before the board is used.
    ASSERT_EQ(c->ActiveBoardState(), BoardState::BoardActive);
    // Hard places at most 8 words, so one of the nine is left out.
    EXPECT_EQ(c->ActiveBoard()->usedWords.size(), 8u);
    ASSERT_TRUE(c->RemoveOwnList("class 3b 2"));  // an earlier-listed one would move the index
  }
  EXPECT_NE(files.files["/data/word_lists.json"].find("Class 3B"), std::string::npos);
  // The first controller ended with the scope above. This one starts from the files alone.
  auto c = Make();
  // Three lists were imported and one was removed, which leaves "Class 3B" and "Animals 2".
  ASSERT_EQ(c->OwnLists().Lists().size(), 2u);
  ASSERT_TRUE(c->ActiveCategory());
  EXPECT_EQ(c->ActiveCategory()->categoryName, "Class 3B");
  EXPECT_EQ(c->ActiveBoardState(), BoardState::BoardActive);
  EXPECT_TRUE(c->GetUnLockCategory("Animals 2"));
}

TEST_F(OwnLists, RenameAndRemoveFromTheCategoryList) {
  auto c = Make();
  ASSERT_TRUE(c->ImportWordList("cat\ndog\nhen\nfox\nowl\n", "Pets").accepted);
  ASSERT_TRUE(c->ImportWordList("red\nblue\ngreen\npink\ngrey\n", "Colours").accepted);
  c->StartCategory("Colours");
  WaitForBoard(*c);

  // RenameOwnList returns an empty text on success and otherwise the message for the player, so a
  // search for part of the message also proves the refusal.
  EXPECT_NE(c->RenameOwnList("Pets", "animals").find("already a category"), std::string::npos);
  EXPECT_NE(c->RenameOwnList("Pets", " \t").find("Give the list a name"), std::string::npos);
  // The colon and the line break are dropped from the name, which becomes "My pets".
  EXPECT_EQ(c->RenameOwnList("Pets", "My: pets\n"), "");
  EXPECT_TRUE(c->IsOwnCategory("My pets"));
  EXPECT_TRUE(c->GetUnLockCategory("My pets"));
  // The unlock and the words move with the new name, and the old name must no longer find either.
  EXPECT_FALSE(c->GetUnLockCategory("Pets"));
  EXPECT_TRUE(c->WordsOf("Pets").empty());

  // Removing the list before the active board's keeps that board on its own list.
  ASSERT_TRUE(c->RemoveOwnList("My pets"));
  ASSERT_TRUE(c->ActiveCategory());
  EXPECT_EQ(c->ActiveCategory()->categoryName, "Colours");
  // Removing the active board's list ends that board.
  ASSERT_TRUE(c->RemoveOwnList("Colours"));
  EXPECT_FALSE(c->ActiveCategory());
  EXPECT_EQ(c->ActiveBoardState(), BoardState::None);
  // The list is already gone, so a second removal reports false and changes nothing.
  EXPECT_FALSE(c->RemoveOwnList("Colours"));
  EXPECT_EQ(c->CategoryInfos().size(), 2u);

  // A write failure keeps the list as it was and says so.
  ASSERT_TRUE(c->ImportWordList("cat\ndog\nhen\nfox\nowl\n", "Pets").accepted);
  // From here on every write fails. Rename, remove and import must each report it and leave the
  // lists in memory matching those on disk.
  files.failWrites = true;
  EXPECT_NE(c->RenameOwnList("Pets", "Zoo").find("could not be written"), std::string::npos);
  EXPECT_TRUE(c->IsOwnCategory("Pets"));
  EXPECT_FALSE(c->RemoveOwnList("Pets"));
  EXPECT_TRUE(c->IsOwnCategory("Pets"));
  const auto r = c->ImportWordList("cat\ndog\nhen\nfox\nowl\n", "More");
  EXPECT_FALSE(r.accepted);
  EXPECT_NE(r.Text().find("could not be written"), std::string::npos);
}

TEST_F(OwnLists, ADamagedListFileIsKeptAsideAndTheGameStarts) {
  files.files["/data/word_lists.json"] = "{ not json";
  c = Make();
  EXPECT_EQ(c->CategoryInfos().size(), 2u);
  EXPECT_EQ(files.files["/data/word_lists.json.corrupt"], "{ not json");
  // A second damaged file is kept beside the first, never over it.
  files.files["/data/word_lists.json"] = "[ also not";
  c = Make();
  EXPECT_EQ(files.files["/data/word_lists.json.corrupt"], "{ not json");
  EXPECT_EQ(files.files["/data/word_lists.json.2.corrupt"], "[ also not");
}

// Distinct words of 3 to 6 letters made from n: enough bytes make a large list quickly.
std::string ManyWords(size_t count, size_t salt) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    size_t n = i * 7919 + salt * 1000003;
    std::string w;
    for (int k = 0; k < 6; ++k, n /= 26) w += static_cast<char>('a' + n % 26);
    out += w + "\n";
  }
  return out;
}

TEST_F(OwnLists, WhatMayBeStoredIsWhatIsReadBackAndTheImportPastItIsRefusedWithTheNumbers) {
  files.maxFileBytes = 64 * 1024;  // the data folder's read limit, small for the test
  c = Make();
  size_t accepted = 0;
  ImportReport refused;
  for (size_t n = 0; n < 20; ++n) {
    const ImportReport r = c->ImportWordList(ManyWords(2000, n), "Big " + std::to_string(n));
    if (!r.accepted) {
      refused = r;
      break;
    }
    ++accepted;
  }
  ASSERT_GT(accepted, 0u);
  ASSERT_FALSE(refused.accepted) << "20 lists of 14 KB passed a 64 KiB limit";
  EXPECT_NE(refused.Text().find("64 KiB"), std::string::npos) << refused.Text();
  EXPECT_NE(refused.Text().find("remove a list"), std::string::npos) << refused.Text();
  EXPECT_LE(files.files["/data/word_lists.json"].size(), files.maxFileBytes);
  EXPECT_EQ(c->OwnLists().Lists().size(), accepted);
  // Every list taken comes back: none is lost at the next start.
  c = Make();
  EXPECT_EQ(c->OwnLists().Lists().size(), accepted);
  EXPECT_FALSE(files.files.count("/data/word_lists.json.corrupt"));
}

TEST(OwnListNames, ACleanNameIsItsOwnCleanName) {
  struct Case {
    std::string given, clean;
  };
  for (const Case& k : std::vector<Case>{
           {"The animals of the farm and zoo", "The animals of the farm"},
           {"  Class  3B\t", "Class 3B"},
           {"a:b\nc", "abc"},
           {"Twenty-three letters xx 😀tail", "Twenty-three letters xx"},
           {"Twenty-three letters x 😀tail", "Twenty-three letters x"},
           {"Twenty-two letters x 😀tail", "Twenty-two letters x 😀t"},
           {"\xFF\xFE", ""},
           {std::string(40, ' ') + "x", "x"},
       }) {
    const std::string once = OwnWordLists::CleanName(k.given);
    EXPECT_EQ(once, k.clean) << k.given;
    EXPECT_EQ(OwnWordLists::CleanName(once), once) << k.given;
  }
}

TEST_F(OwnLists, ALongNameKeepsItsBoardAcrossRestarts) {
  c = Make();
  const auto r = c->ImportWordList("cat\ndog\nhen\nfox\nowl\n", "The animals of the farm and zoo");
  ASSERT_TRUE(r.accepted);
  c->StartCategory(r.name);
  WaitForBoard(*c);
  for (int restart = 0; restart < 2; ++restart) {
    c = Make();
    ASSERT_TRUE(c->ActiveCategory()) << restart;
    EXPECT_EQ(c->ActiveCategory()->categoryName, "The animals of the farm");
    EXPECT_EQ(c->ActiveBoardState(), BoardState::BoardActive) << restart;
  }
}

TEST_F(OwnLists, AHandEditedFileIsHeldToWhatAnImportTakesAndKeptAsItWas) {
  nlohmann::json lists = nlohmann::json::array();
  // Blanks, an emoji, a direction mark and a number among good words.
  lists.push_back({{"name", "Pets"}, {"words", {"cat", "dog", "hen", "fox", "owl", "ice cream", "c😀t", "\u200fcat", 7}}});
  lists.push_back({{"name", "Animals"}, {"words", {"ant", "bee", "elk", "gnu", "yak"}}});  // a shipped name
  lists.push_back({{"name", "pets"}, {"words", {"red", "tan", "sky", "sea", "sun"}}});     // an earlier list's
  lists.push_back({{"name", "Few"}, {"words", {"cat"}}});                                 // no board can be made
  lists.push_back({{"name", " Long name of a list that goes on"}, {"words", {"cat", "dog", "hen", "fox", "owl"}}});
  for (int i = 0; i < 52; ++i) lists.push_back({{"name", "L" + std::to_string(i)}, {"words", {"cat", "dog", "hen", "fox", "owl"}}});
  const std::string original = nlohmann::json{{"lists", lists}}.dump();
  files.files["/data/word_lists.json"] = original;
  c = Make();
  const auto& own = c->OwnLists().Lists();
  ASSERT_EQ(own.size(), OwnWordLists::kMaxLists);
  EXPECT_EQ(own[0].name, "Pets");
  EXPECT_EQ(own[0].words.size(), 5u);
  EXPECT_EQ(own[1].name, "Animals 2");
  EXPECT_EQ(own[2].name, "pets 2");
  EXPECT_EQ(own[3].name, "Long name of a list that");
  EXPECT_TRUE(c->IsOwnCategory("Animals 2"));
  EXPECT_TRUE(c->RemoveOwnList("Animals 2"));
  // Nothing is lost: the file as it was stays beside the one the game now keeps.
  EXPECT_EQ(files.files["/data/word_lists.json.corrupt"], original);
  c = Make();
  EXPECT_EQ(c->OwnLists().Lists().size(), OwnWordLists::kMaxLists - 1);
  EXPECT_FALSE(files.files.count("/data/word_lists.json.2.corrupt"));  // the cleaned file needs no second copy
}

}  // namespace
