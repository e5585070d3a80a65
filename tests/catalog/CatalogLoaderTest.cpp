// Broken catalogs and word files: each fault is named by file, field and reason, and
// every fault is reported, not only the first.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "catalog/CatalogTestUtil.h"
#include "core/CatalogLoader.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using catalogtest::MinimalCatalog;
using catalogtest::TempFolder;
using catalogtest::WriteContent;
using catalogtest::WriteFile;

using catalogtest::Describe;

// True when at least one fault matches. File and field must be equal in full, but reasonPart may
// sit anywhere in the reason, so a message can gain words without breaking a test. An empty field
// matches only faults about the file as a whole. Extra faults go unnoticed here, which is why
// callers that care also check the number of faults.
bool Has(const std::vector<ContentFault>& faults, const std::string& file, const std::string& field,
         const std::string& reasonPart) {
  for (const auto& f : faults)
    if (f.file == file && f.field == field && f.reason.find(reasonPart) != std::string::npos) return true;
  return false;
}

// The broken cases below all start from this catalog, so it has to load cleanly. If it ever held a
// fault of its own, their counts of exactly one fault would all be off.
TEST(CatalogLoader, MinimalCatalogLoadsWithoutFaults) {
  TempFolder dir;
  WriteContent(dir.Path(), MinimalCatalog());
  const auto result = LoadCatalog(dir.Path());
  // ASSERT rather than EXPECT: the values read below mean little after a failed load, and the
  // printed faults explain the failure best.
  ASSERT_TRUE(result.ok()) << Describe(result.faults);
  const auto& c = result.catalog;
  // The loader keeps the folder as an absolute, normalised path. CheckWordFiles later receives
  // only the catalog, so it has to find the word files from this value and not from the working
  // directory.
  EXPECT_EQ(c.contentDir, fs::absolute(dir.Path()).lexically_normal().string());
  // Stops before the unchecked index [1] on the next line could read past the end of a shorter
  // list.
  ASSERT_EQ(c.categoryInfos.size(), 2u);
  // The second category's file is the one the word file tests overwrite, and the reason why their
  // whole-file faults carry the field categoryInfos[1].wordsFile.
  EXPECT_EQ(c.categoryInfos[1].wordsFile, "words/b.txt");
  EXPECT_EQ(c.difficultyInfos.at(0).advertisementID, catalog::AdvertisementInfo::AdvertisementID::UIScreenGame_Next_Easy);
  ASSERT_EQ(c.advertisementInfos.size(), 1u);
  EXPECT_EQ(c.advertisementInfos[0].curAdShow, 3);  // starts at AdShown unless authored
  EXPECT_EQ(c.advertisementInfos[0].listAdvertisementType,
            (std::vector{catalog::AdvertisementInfo::AdvertisementType::UnityAdsInterstitial,
                         catalog::AdvertisementInfo::AdvertisementType::AdMobInterstitial}));
  EXPECT_EQ(c.filterWords, std::vector<std::string>{"sun"});
  EXPECT_EQ(c.dailyRewards.rewards.at(1), (catalog::RewardEntry{"Char", 1, ""}));
  // Eight is the required number, not just what this avatar happens to have: the SevenEmoticons
  // case removes one and expects a fault.
  EXPECT_EQ(c.charInfos.at(0).charEmoticons.size(), 8u);
  // Settings left out keep their defaults.
  EXPECT_EQ(c.watchMovieFreeCoin, 20);
  EXPECT_EQ(c.initialCoins, 500);
  EXPECT_FALSE(c.featured);
}

// One folder passes through three states, each stopping the load earlier than any field check: no
// file, text that does not parse, and JSON whose top level is not an object. The field is empty in
// all three because no single field is to blame.
TEST(CatalogLoader, MissingOrMalformedCatalogFile) {
  TempFolder dir;
  auto result = LoadCatalog(dir.Path());
  EXPECT_TRUE(Has(result.faults, "catalog.json", "", "file not found")) << Describe(result.faults);

  // The list is opened with [ but closed with }, so parsing fails. The count of one shows that
  // loading ends there; going on with an empty catalog would add a fault for each required list.
  WriteFile(dir.Path() + "/catalog.json", "{ \"modeInfos\": [ }");
  result = LoadCatalog(dir.Path());
  ASSERT_EQ(result.faults.size(), 1u);
  EXPECT_TRUE(Has(result.faults, "catalog.json", "", "is not valid JSON")) << Describe(result.faults);

  // This parses as JSON, so the loader has to check the type of the top level before it looks up
  // names in it.
  WriteFile(dir.Path() + "/catalog.json", "[1, 2]");
  result = LoadCatalog(dir.Path());
  EXPECT_TRUE(Has(result.faults, "catalog.json", "", "expected an object")) << Describe(result.faults);
}

// One row of the table below: an edit to the minimal catalog and the single fault it must cause. A
// row that needs extra files or links on disk adds prepare; the others leave it out and get the
// null default.
struct BrokenCase {
  const char* name;
  // Edits a fresh copy of the JSON in memory, before anything is written, so rows cannot affect
  // each other.
  std::function<void(json&)> mutate;
  // Passed to Has: file is relative to the content folder, field is a path with indexes from 0
  // such as charInfos[0].charHints or a "line N", and reason is only a part of the message.
  std::string file, field, reason;
  // Receives the content folder after the catalog and word files are written and before the load.
  std::function<void(const std::string& dir)> prepare = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BrokenCase. Without it, a failing row would be printed as raw bytes instead of its name.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenCatalog : public ::testing::TestWithParam<BrokenCase> {};

// Checks the count as well as the match, so one mistake must not set off follow-on faults
// elsewhere. A row whose edit would also break a reference has to repair that reference itself.
TEST_P(BrokenCatalog, ReportsExactlyThisFault) {
  const BrokenCase& c = GetParam();
  TempFolder dir;
  json j = MinimalCatalog();
  c.mutate(j);
  WriteContent(dir.Path(), j);
  if (c.prepare) c.prepare(dir.Path());
  const auto result = LoadCatalog(dir.Path());
  // EXPECT lets the next check run too, so a failure shows both a wrong count and a missing fault.
  EXPECT_EQ(result.faults.size(), 1u) << Describe(result.faults);
  EXPECT_TRUE(Has(result.faults, c.file, c.field, c.reason))
      << "want " << c.file << " " << c.field << ": ..." << c.reason << "...\ngot" << Describe(result.faults);
}

// Symbolic links that lead out of the content folder, into a sibling folder.
void LinkOut(const std::string& dir, const std::string& linkName, bool linkFolder) {
  // For a folder /tmp/x this gives /tmp/x-outside. dir must not end in a slash: filename() would
  // then be empty and parent_path() would be the folder itself, putting the target inside it.
  const fs::path outside = fs::path(dir).parent_path() / (fs::path(dir).filename().string() + "-outside");
  WriteFile(outside / "secret.txt", "cat\n");
  // With linkFolder the link is a folder in the middle of the path, as in linked/secret.txt, whose
  // last part is an ordinary file. Checking only the last part for a link would miss that case, so
  // both kinds are tried.
  fs::create_symlink(linkFolder ? outside : outside / "secret.txt", fs::path(dir) / linkName);
}

// Braces on the right of a json assignment build a list, so {"Nobody"} is a list of one, while
// nested pairs such as {{"unit", "Coins"}, {"amount", 60}} build an object. Numbers sit just past
// a limit where there is one: a word of 11 letters on a 10 x 10 board, a shortest length of 7
// above a longest of 6, two modes to clear when there is one, three daily checks on a strip of two
// days.
const BrokenCase kBroken[] = {
    {"MissingField", [](json& j) { j["difficultyInfos"][0].erase("maxWords"); }, "catalog.json",
     "difficultyInfos[0].maxWords", "is missing"},
    {"MissingList", [](json& j) { j.erase("fontInfos"); }, "catalog.json", "fontInfos", "is missing"},
    {"EmptyList", [](json& j) { j["modeInfos"] = json::array(); }, "catalog.json", "modeInfos", "is empty"},
    {"BoolAsText", [](json& j) { j["modeInfos"][0]["isTimed"] = "yes"; }, "catalog.json", "modeInfos[0].isTimed",
     "expected true or false, found a string"},
    {"FractionForWholeNumber", [](json& j) { j["categoryInfos"][1]["categoryIUnLockCoin"] = 2.5; }, "catalog.json",
     "categoryInfos[1].categoryIUnLockCoin", "expected a whole number, found the number 2.5"},
    {"NumberBeyond32Bits", [](json& j) { j["charInfos"][0]["charHints"] = 5000000000LL; }, "catalog.json",
     "charInfos[0].charHints", "larger than a 32-bit"},
    {"NegativePrice", [](json& j) { j["charInfos"][0]["charUnLockCoin"] = -5; }, "catalog.json",
     "charInfos[0].charUnLockCoin", "below the least allowed value 0"},
    {"ObjectForList", [](json& j) { j["fontInfos"] = json::object(); }, "catalog.json", "fontInfos",
     "expected a list, found a object"},
    {"UnknownSortType", [](json& j) { j["modeInfos"][0]["sortType"] = "Randomly"; }, "catalog.json",
     "modeInfos[0].sortType", "unknown name \"Randomly\" (one of Random, Alphabetical, Length)"},
    {"UnknownNetwork", [](json& j) { j["advertisementInfos"][0]["listAdvertisementType"][1] = "AdMob"; },
     "catalog.json", "advertisementInfos[0].listAdvertisementType[1]", "unknown name \"AdMob\""},
    {"EnumAsNumber", [](json& j) { j["achievementInfos"][0]["achievementType"] = 1; }, "catalog.json",
     "achievementInfos[0].achievementType", "expected a name, found the whole number 1"},
    {"CountIsNoAchievementType", [](json& j) { j["achievementInfos"][0]["achievementType"] = "Count"; },
     "catalog.json", "achievementInfos[0].achievementType", "unknown name \"Count\""},
    {"PlacementWithoutIdentity",
     [](json& j) {
       // A second entry is added instead of changing the first, because difficultyInfos[0] refers
       // to the first one's placement. Renaming that would bring a second fault, the one
       // NextBoardWithoutPlacement expects.
       j["advertisementInfos"].push_back(j["advertisementInfos"][0]);
       j["advertisementInfos"][1]["advertisementID"] = "None";
     },
     "catalog.json", "advertisementInfos[1].advertisementID", "unknown name \"None\""},
    {"UnknownField", [](json& j) { j["modeInfos"][0]["modeNam"] = "x"; }, "catalog.json", "modeInfos[0].modeNam",
     "is not a known field"},
    {"ColourNotHex", [](json& j) { j["categoryInfos"][0]["categoryColor"] = "pink"; }, "catalog.json",
     "categoryInfos[0].categoryColor", "\"pink\" is not a colour written #RRGGBB"},
    {"ColourAsList", [](json& j) { j["charInfos"][0]["charColor"] = {1, 0, 0}; }, "catalog.json",
     "charInfos[0].charColor", "expected a text"},
    {"EmojiTooLong", [](json& j) { j["charInfos"][0]["charEmoji"] = std::string(40, 'x'); }, "catalog.json",
     "charInfos[0].charEmoji", "is not one emoji"},
    {"EmojiEmpty", [](json& j) { j["categoryInfos"][0]["categoryEmoji"] = ""; }, "catalog.json",
     "categoryInfos[0].categoryEmoji", "is empty"},
    {"DuplicateCategory",
     [](json& j) {
       // Renaming the second category creates the duplicate, but also removes its old name from
       // the catalog.
       j["categoryInfos"][1]["categoryName"] = "Alpha";
       // Points the daily avatar at a name that still exists; a reference to the old name would
       // add a "names no category" fault and break the count of one.
       j["dailyCharInfos"][0]["charCategoryName"] = "Alpha";
     },
     "catalog.json", "categoryInfos[1].categoryName", "duplicate name \"Alpha\" (first at categoryInfos[0].categoryName)"},
    {"AvatarNameInBothLists", [](json& j) { j["dailyCharInfos"][0]["charName"] = "Mia"; }, "catalog.json",
     "dailyCharInfos[0].charName", "duplicate name \"Mia\""},
    {"DuplicatePlacement",
     [](json& j) { j["advertisementInfos"].push_back(j["advertisementInfos"][0]); }, "catalog.json",
     "advertisementInfos[1].advertisementID", "duplicate placement UIScreenGame_Next_Easy"},
    {"NameWithDoubleQuote", [](json& j) { j["charInfos"][0]["charName"] = "Mi\"a"; }, "catalog.json",
     "charInfos[0].charName", "double quote"},
    {"NameWithBackslash", [](json& j) { j["fontInfos"][0]["fontName"] = "A\\B"; }, "catalog.json",
     "fontInfos[0].fontName", "backslash"},
    {"NameWithControlCharacter", [](json& j) { j["modeInfos"][0]["modeName"] = "Nor\nmal"; }, "catalog.json",
     "modeInfos[0].modeName", "control character"},
    {"EmptyName", [](json& j) { j["achievementInfos"][0]["achievementID"] = ""; }, "catalog.json",
     "achievementInfos[0].achievementID", "is empty"},
    {"UnlockListWithQuote", [](json& j) { j["unlockCategory"] = {"Al\"pha"}; }, "catalog.json", "unlockCategory[0]",
     "double quote"},
    {"AbsolutePath", [](json& j) { j["categoryInfos"][0]["wordsFile"] = "/etc/passwd"; }, "catalog.json",
     "categoryInfos[0].wordsFile", "is absolute"},
    {"DotDotPath", [](json& j) { j["categoryInfos"][1]["wordsFile"] = "words/../../secret.txt"; }, "catalog.json",
     "categoryInfos[1].wordsFile", "\"..\""},
    {"BackslashPath", [](json& j) { j["categoryInfos"][0]["wordsFile"] = "words\\a.txt"; }, "catalog.json",
     "categoryInfos[0].wordsFile", "backslash"},
    {"SymlinkedFileOut", [](json& j) { j["categoryInfos"][0]["wordsFile"] = "words/out.txt"; }, "catalog.json",
     "categoryInfos[0].wordsFile", "through a symbolic link",
     [](const std::string& dir) { LinkOut(dir, "words/out.txt", false); }},
    {"SymlinkedFolderOut", [](json& j) { j["categoryInfos"][0]["wordsFile"] = "linked/secret.txt"; }, "catalog.json",
     "categoryInfos[0].wordsFile", "through a symbolic link",
     [](const std::string& dir) { LinkOut(dir, "linked", true); }},
    {"FilterFileOutside", [](json& j) { j["filterWordsFile"] = "../filter.txt"; }, "catalog.json", "filterWordsFile",
     "\"..\""},
    {"FilterFileMissing", [](json& j) { j["filterWordsFile"] = "filter_words.txt"; }, "filter_words.txt",
     "filterWordsFile", "file not found"},
    {"FilterFileWithCrlf", [](json& j) { j["filterWordsFile"] = "filter.txt"; }, "filter.txt", "line 2",
     "carriage return",
     [](const std::string& dir) { WriteFile(dir + "/filter.txt", "abc\ndef\r\nghi\n"); }},
    {"RewardForUnknownDifficulty",
     [](json& j) { j["modeInfos"][0]["rewardCoins"].push_back({{"rewardCoinName", "Hard"}, {"rewardCoin", 5}}); },
     "catalog.json", "modeInfos[0].rewardCoins[1].rewardCoinName", "names no difficulty: \"Hard\""},
    {"NoRewardForADifficulty", [](json& j) { j["modeInfos"][0]["rewardCoins"] = json::array(); }, "catalog.json",
     "modeInfos[0].rewardCoins", "has no reward for the difficulty \"Easy\""},
    {"AvatarCategoryUnknown", [](json& j) { j["charInfos"][0]["charCategoryName"] = "Gamma"; }, "catalog.json",
     "charInfos[0].charCategoryName", "names no category: \"Gamma\""},
    {"AvatarBackgroundUnknown", [](json& j) { j["dailyCharInfos"][0]["charBackground"] = "Moon"; }, "catalog.json",
     "dailyCharInfos[0].charBackground", "names no background: \"Moon\""},
    {"UnlockUnknownAvatar", [](json& j) { j["unlockChar"] = {"Nobody"}; }, "catalog.json", "unlockChar[0]",
     "names no avatar: \"Nobody\""},
    {"BadgeTwice", [](json& j) { j["badgeCategory"] = {"Beta", "Beta"}; }, "catalog.json", "badgeCategory[1]",
     "duplicate name \"Beta\""},
    {"SevenEmoticons", [](json& j) { j["charInfos"][0]["charEmoticons"].erase(7); }, "catalog.json",
     "charInfos[0].charEmoticons", "expected 8 pictures"},
    {"ColourWithThreeChannels", [](json& j) { j["bgInfos"][0]["colorText"] = {0.1, 0.2, 0.3}; }, "catalog.json",
     "bgInfos[0].colorText", "expected four numbers"},
    {"ColourOutOfRange", [](json& j) { j["bgInfos"][0]["colorText"][2] = 2.0; }, "catalog.json",
     "bgInfos[0].colorText[2]", "out of range (0 to 1)"},
    {"WordLongerThanBoard", [](json& j) { j["difficultyInfos"][0]["maxWordLength"] = 11; }, "catalog.json",
     "difficultyInfos[0].maxWordLength", "a word of 11 letters cannot fit a 10 x 10 board"},
    {"ShortestAboveLongest", [](json& j) { j["difficultyInfos"][0]["minWordLength"] = 7; }, "catalog.json",
     "difficultyInfos[0].minWordLength", "7 is above maxWordLength 6"},
    {"NextBoardWithoutPlacement",
     [](json& j) { j["difficultyInfos"][0]["advertisementID"] = "UIScreenGame_Next_Hard"; }, "catalog.json",
     "difficultyInfos[0].advertisementID", "UIScreenGame_Next_Hard has no entry in advertisementInfos"},
    {"PlacementWithoutNetworks", [](json& j) { j["advertisementInfos"][0]["listAdvertisementType"] = json::array(); },
     "catalog.json", "advertisementInfos[0].listAdvertisementType", "can never show anything"},
    {"DailyRewardUnknownUnit", [](json& j) { j["dailyRewards"]["rewards"][0]["unit"] = "Gems"; }, "catalog.json",
     "dailyRewards.rewards[0].unit", "unknown unit \"Gems\""},
    {"TimedRewardPaysAvatar", [](json& j) { j["timedRewards"]["rewards"][0]["unit"] = "Char"; }, "catalog.json",
     "timedRewards.rewards[0].unit", "pays only \"Coins\""},
    {"TimedRewardsNeverPaid",
     [](json& j) { j["timedRewards"]["rewards"].push_back({{"unit", "Coins"}, {"amount", 60}}); }, "catalog.json",
     "timedRewards.isRewardRandom", "would pay nothing"},
    {"AllModesBeyondModeCount",
     [](json& j) { j["achievementInfos"][0].update({{"achievementType", "ClearAllModes"}, {"achievementCount", 2}}); },
     "catalog.json", "achievementInfos[0].achievementCount", "can never be reached: there are 1 modes"},
    {"DailyCheckBeyondStrip",
     [](json& j) { j["achievementInfos"][0].update({{"achievementType", "DailyCheck"}, {"achievementCount", 3}}); },
     "catalog.json", "achievementInfos[0].achievementCount", "the daily strip has 2 days"},
    {"ThresholdZero", [](json& j) { j["achievementInfos"][0]["achievementCount"] = 0; }, "catalog.json",
     "achievementInfos[0].achievementCount", "below the least allowed value 1"},
};

// The row's name becomes the end of the test name, as in
// Faults/BrokenCatalog.ReportsExactlyThisFault/MissingField. GoogleTest requires these names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenCatalog, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

// Puts four unrelated faults into four lists of one catalog, to show that a fault in one list does
// not stop the checks of the others.
TEST(CatalogLoader, ReportsEveryFaultAndKeepsWhatIsSound) {
  TempFolder dir;
  json j = MinimalCatalog();
  j["modeInfos"][0]["sortType"] = "Sideways";
  j["categoryInfos"][0]["wordsFile"] = "/abs.txt";
  j["charInfos"][0]["charName"] = "Bad\\Name";
  j["bgInfos"][0]["colorText"] = "red";
  WriteContent(dir.Path(), j);
  const auto result = LoadCatalog(dir.Path());
  // Exactly four also means that leaving out the avatar with the bad name causes no further fault.
  EXPECT_EQ(result.faults.size(), 4u) << Describe(result.faults);
  EXPECT_TRUE(Has(result.faults, "catalog.json", "modeInfos[0].sortType", "Sideways"));
  EXPECT_TRUE(Has(result.faults, "catalog.json", "categoryInfos[0].wordsFile", "absolute"));
  EXPECT_TRUE(Has(result.faults, "catalog.json", "charInfos[0].charName", "backslash"));
  EXPECT_TRUE(Has(result.faults, "catalog.json", "bgInfos[0].colorText", "expected a list"));
  // The unsafe path is never handed on, the unusable avatar is left out, the rest stays.
  EXPECT_EQ(result.catalog.categoryInfos.at(0).wordsFile, "");
  EXPECT_TRUE(result.catalog.charInfos.empty());
  EXPECT_EQ(result.catalog.dailyCharInfos.size(), 1u);
  // A rejected value does not reach the catalog: "Sideways" leaves the sort type at Random, and
  // the text "red" below leaves a default Color.
  EXPECT_EQ(result.catalog.modeInfos.at(0).sortType, catalog::ModeInfo::SortType::Random);
  EXPECT_EQ(result.catalog.bgInfos.at(0).colorText, catalog::Color{});
}

// The minimal catalog already lists "sun" as a filter word, so here the file and the list overlap
// on one word.
TEST(CatalogLoader, FilterWordsFromFileAndList) {
  TempFolder dir;
  json j = MinimalCatalog();
  j["filterWordsFile"] = "filter.txt";
  WriteContent(dir.Path(), j);
  // The empty second line must be skipped. An empty filter word would be contained in any word.
  WriteFile(dir.Path() + "/filter.txt", "abc\n\nsun\ndef\n");
  const auto result = LoadCatalog(dir.Path());
  ASSERT_TRUE(result.ok()) << Describe(result.faults);
  // Words from the file come first, in file order, and the list adds only what is new. "sun"
  // therefore appears once, in its place from the file; with the list first the result would be
  // sun, abc, def.
  EXPECT_EQ(result.catalog.filterWords, (std::vector<std::string>{"abc", "sun", "def"}));
}

TEST(ResolveContentPath, StaysInsideTheFolder) {
  TempFolder dir;
  WriteFile(dir.Path() + "/words/a.txt", "cat\n");
  // The target is relative to the link's own folder, so it leads to words/a.txt. A link is
  // acceptable as long as it ends inside the content folder.
  fs::create_symlink("a.txt", dir.Path() + "/words/inside.txt");
  std::string reason;
  EXPECT_EQ(ResolveContentPath(dir.Path(), "words/a.txt"), fs::path(dir.Path()) / "words/a.txt");
  // "./" and the double slash are tidied away, but the link keeps its own name: the result is
  // words/inside.txt, not words/a.txt.
  EXPECT_EQ(ResolveContentPath(dir.Path(), "./words//inside.txt"), fs::path(dir.Path()) / "words/inside.txt");
  // Resolving does not require the file to exist. A missing file is reported separately, as "file
  // not found".
  EXPECT_TRUE(ResolveContentPath(dir.Path(), "words/not-yet.txt"));
  // In order: empty, absolute, the parent folder, a path that climbs out after entering a folder,
  // a backslash, and a control character.
  for (const char* bad : {"", "/words/a.txt", "..", "words/../../x", "a\\b", "a\tb"}) {
    // Without this, a reason left from the previous path would satisfy the check below even if
    // this call set none.
    reason.clear();
    EXPECT_FALSE(ResolveContentPath(dir.Path(), bad, &reason)) << bad;
    EXPECT_FALSE(reason.empty()) << bad;
  }
}

// ---- word files ----

struct WordFileCase {
  const char* name;
  // A std::string rather than a C string, because one row holds a NUL byte.
  std::string bytes;
  std::string field, reason;  // empty field: no fault at all
};

void PrintTo(const WordFileCase& c, std::ostream* os) { *os << c.name; }

class WordFile : public ::testing::TestWithParam<WordFileCase> {};

// Replaces one word file with the row's bytes and leaves the other category's file alone, so any
// fault comes from those bytes or from their clash with the filter words.
TEST_P(WordFile, ReportsTheLine) {
  const WordFileCase& c = GetParam();
  TempFolder dir;
  json j = MinimalCatalog();
  // "tab" is needed for the backwards row: "batten" does not contain it, but its reversal "nettab"
  // does. Words can be read in both directions on a board, so both are checked.
  j["filterWords"] = {"sun", "tab"};
  WriteContent(dir.Path(), j);
  WriteFile(dir.Path() + "/words/b.txt", c.bytes);
  const auto result = LoadCatalog(dir.Path());
  const auto& faults = result.faults;
  // Rows with an empty field expect a clean load and must return here, since the checks below
  // demand one fault.
  if (c.field.empty()) {
    EXPECT_TRUE(faults.empty()) << Describe(faults);
    return;
  }
  EXPECT_EQ(faults.size(), 1u) << Describe(faults);
  EXPECT_TRUE(Has(faults, "words/b.txt", c.field, c.reason)) << Describe(faults);
}

// The difficulties allow 3 to 6 letters, so the other words keep within that range: "sunset" has 6
// and breaks only the filter rule. NulByte passes a length of 9, since a plain literal would end
// at the NUL. The line of 257 bytes must bring only the byte limit fault, not a letter count as
// well. U+1F600 takes two UTF-16 units, while a cell holds one.
const WordFileCase kWordFiles[] = {
    {"Clean", "red\nblue\ngreen", "", ""},
    {"CleanWithFinalLineFeed", "red\nblue\n", "", ""},
    {"InvalidUtf8", "red\nbl\xff\xfe\ngreen\n", "line 2", "not valid UTF-8"},
    {"NulByte", std::string("red\nbl\0ue\n", 9), "line 2", "NUL byte"},
    {"OverLongLine", "red\n" + std::string(257, 'a') + "\n", "line 2", "257 bytes long; at most 256"},
    {"CrLf", "red\r\n", "line 1", "carriage return"},
    {"ContainsFilterWord", "red\nsunset\nblue\n", "line 2", "\"sunset\" contains the filter word \"sun\""},
    {"ContainsFilterWordBackwards", "red\nbatten\n", "line 2",
     "\"batten\" read backwards (nettab) contains the filter word \"tab\""},
    {"RepeatedWord", "red\nblue\nred\n", "line 3", "\"red\" repeats line 1"},
    {"Blank", "red\nice cream\n", "line 2", "holds a blank"},
    {"TooLongForEveryDifficulty", "red\nseventy\n", "line 2", "has 7 letters; the difficulties allow 3 to 6"},
    {"TooShortForEveryDifficulty", "ox\nred\n", "line 1", "has 2 letters"},
    {"ByteOrderMarkIsDropped", "\xEF\xBB\xBFred\nblue\n", "", ""},
    {"LetterBeyondOneCell", "red\nc\xF0\x9F\x98\x80t\n", "line 2",
     "\"c\xF0\x9F\x98\x80t\" holds U+1F600, a letter larger than one board cell can hold"},
    {"ControlCharacter", "red\nbl\x07ue\n", "line 2", "holds U+0007, which the board cannot show as a letter"},
    {"CombiningMark", "red\ncafe\xCC\x81\n", "line 2", "holds U+0301, which the board cannot show"},
    {"NoWords", "\n\n", "categoryInfos[1].wordsFile", "holds no words"},
    {"Empty", "", "categoryInfos[1].wordsFile", "holds no words"},
};

INSTANTIATE_TEST_SUITE_P(Lines, WordFile, ::testing::ValuesIn(kWordFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Word files that are no text file to read: each is refused at once, without reading
// it whole or waiting on it, with the fault the game, generate and validate all print.
struct HostileWordFile {
  // As above, the suffix of the test name.
  const char* name;
  // Creates the thing to be loaded at the given path, where nothing exists when it is called.
  std::function<void(const std::string& path)> make;
  std::string field, reason;
};

class HostileWordFiles : public ::testing::TestWithParam<HostileWordFile> {};

// Looks for the expected fault without demanding that it be the only one, because the garbage row
// rightly yields a fault for each of its first lines.
TEST_P(HostileWordFiles, AreRefusedWithOneClearFault) {
  TempFolder dir;
  WriteContent(dir.Path(), MinimalCatalog());
  const std::string path = dir.Path() + "/words/b.txt";
  // WriteContent has just put a proper word file here. mkfifo, create_symlink and create_directory
  // cannot put their entry where a file already stands.
  fs::remove(path);
  GetParam().make(path);
  const auto result = LoadCatalog(dir.Path());
  EXPECT_TRUE(Has(result.faults, "words/b.txt", GetParam().field, GetParam().reason)) << Describe(result.faults);
  // Leaves room for 20 faults in single lines plus the closing entry that says more follow.
  EXPECT_LE(result.faults.size(), 21u) << "a short report, not one fault per byte";
}

// The kind of file has to be checked before opening it: opening a FIFO for reading normally waits
// until a writer appears, which would hang the test. OverTheSizeLimit is one byte past the limit,
// 1048576 + 1 = 1048577.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HostileWordFiles,
    ::testing::Values(
        HostileWordFile{"Folder", [](const std::string& p) { fs::create_directory(p); }, "categoryInfos[1].wordsFile",
                        "is a folder, not a regular file"},
        HostileWordFile{"Fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, "categoryInfos[1].wordsFile",
                        "is not a regular file"},
        HostileWordFile{"DanglingLink", [](const std::string& p) { fs::create_symlink(p + ".gone", p); },
                        "categoryInfos[1].wordsFile", "file not found"},
        HostileWordFile{"OverTheSizeLimit", [](const std::string& p) { WriteFile(p, std::string((1u << 20) + 1, 'a')); },
                        "categoryInfos[1].wordsFile", "is 1048577 bytes; at most 1 MiB are allowed"},
        HostileWordFile{"OneLineOf50MB",
                        [](const std::string& p) {
                          WriteFile(p, "a");
                          // Growing the file this way avoids building 50 MB in memory: 50 x
                          // 1048576 = 52428800 bytes. The size is the expected fault, so it must
                          // be judged before the content, whose added bytes are all zero.
                          fs::resize_file(p, 50u << 20);
                        },
                        "categoryInfos[1].wordsFile", "is 52428800 bytes"},
        HostileWordFile{"BinaryGarbage",
                        [](const std::string& p) {
                          std::string junk;
                          // The remainder is 0 to 250, so adding 1 gives bytes from 1 to 251 and
                          // no NUL. The formula has no randomness, so each run sees the same
                          // bytes.
                          for (int i = 0; i < 4000; ++i) junk += static_cast<char>((i * 7919) % 251 + 1);
                          // Sets a line feed at 40, 81, 122 and so on, 97 in all. That keeps lines
                          // far below the 256 byte limit and gives many more than the 21 the
                          // report needs.
                          for (size_t i = 40; i < junk.size(); i += 41) junk[i] = '\n';
                          WriteFile(p, junk);
                        },
                        "line 21", "more faults follow; the rest of the file is not checked"}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing file for one category must not stop the checks of the next, and a bad line must not
// stop the lines after it.
TEST(CheckWordFiles, MissingFileAndEveryBadLineOfIt) {
  TempFolder dir;
  WriteContent(dir.Path(), MinimalCatalog());
  fs::remove(dir.Path() + "/words/a.txt");
  // One different fault on each line: a carriage return, a filter word, and the byte C0, which
  // never occurs in valid UTF-8. With the missing words/a.txt that makes four.
  WriteFile(dir.Path() + "/words/b.txt", "red\r\nsun\n\xc0\n");
  const auto result = LoadCatalog(dir.Path());
  const auto& faults = result.faults;
  EXPECT_EQ(faults.size(), 4u) << Describe(faults);
  EXPECT_TRUE(Has(faults, "words/a.txt", "categoryInfos[0].wordsFile", "file not found"));
  EXPECT_TRUE(Has(faults, "words/b.txt", "line 1", "carriage return"));
  EXPECT_TRUE(Has(faults, "words/b.txt", "line 2", "filter word \"sun\""));
  EXPECT_TRUE(Has(faults, "words/b.txt", "line 3", "not valid UTF-8"));
}

// CheckWordFiles can be called with a catalog that was changed after loading, so it has to test
// the path itself instead of relying on LoadCatalog having done so.
TEST(CheckWordFiles, RejectsAHandMadePathOutOfTheFolder) {
  TempFolder dir;
  WriteContent(dir.Path(), MinimalCatalog());
  auto result = LoadCatalog(dir.Path());
  ASSERT_TRUE(result.ok());
  result.catalog.categoryInfos[0].wordsFile = "../outside.txt";
  const auto faults = CheckWordFiles(result.catalog);
  // The fault names the path as written in the catalog, since a refused path has no resolved form
  // to show.
  EXPECT_TRUE(Has(faults, "../outside.txt", "categoryInfos[0].wordsFile", "\"..\"")) << Describe(faults);
}

}  // namespace
