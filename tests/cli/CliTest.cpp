// wordsearch-cli run in process: exit codes, messages, the text and JSON forms, and
// validate over every content file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "cli/Cli.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The two literals are joined by the compiler, so the macro has to expand to a string literal.
const std::string kContent = WORDSEARCH_SOURCE_DIR "/content";

// What one run leaves behind: the exit code and the full text of both streams.
struct Ran {
  int code;
  std::string out, err;
};

// Calls the command's entry function with string streams in place of the terminal, so no process
// is started. Arguments begin with the command or option; no program name comes first. Text
// written straight to the process's stderr bypasses err and needs gtest's capture instead.
Ran Cli(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = cli::RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

struct Case {
  std::vector<std::string> args;
  int code;
  const char* err;  // a part of stderr; empty: stderr must be empty
};

TEST(Cli, ExitCodesAndMessages) {
  // Code 2 marks a wrong command line and code 1 content that cannot be used: /no/such/folder
  // gives 2, while / exists but has no catalog.json and gives 1. The seed rows sit on both sides
  // of the 64-bit limit, 18446744073709551615 being accepted and one more refused. Rows without
  // --content use the command's default folder, so they need sound content there. The lists of
  // names in the messages come from the shipped catalog and change with it.
  const Case cases[] = {
      {{}, 2, "wordsearch-cli: a command is required: generate, validate, bench or print"},
      {{"frobnicate"}, 2, "unknown command 'frobnicate'; the commands are generate, validate, bench or print"},
      {{"--frobnicate"}, 2, "unknown option '--frobnicate' (see wordsearch-cli --help)"},
      {{"generate", "--size", "3"}, 2, "unknown option '--size' for generate"},
      {{"generate", "stray"}, 2, "unexpected argument 'stray' for generate"},
      {{"generate", "--seed", "-1"}, 2, "--seed: '-1' is not a whole number from 0 to 18446744073709551615"},
      {{"generate", "--seed", "18446744073709551616"}, 2, "is not a whole number"},
      {{"generate", "--seed", "12abc"}, 2, "is not a whole number"},
      {{"generate", "--seed", "+4"}, 2, "is not a whole number"},
      {{"bench", "--rows", "-5", "--cols", "5", "--count", "1", "--min", "3", "--max", "4", "--boards", "1"}, 2,
       "--rows"},
      {{"bench", "--rows", "99999999999", "--cols", "5", "--count", "1", "--min", "3", "--max", "4"}, 2, "--rows"},
      {{"bench", "--rows", "5", "--cols", "5", "--count", "1", "--min", "5", "--max", "4"}, 2,
       "--min is greater than --max"},
      {{"bench", "--rows", "5"}, 2, "--cols is required"},
      {{"generate", "--difficulty", "Impossible"}, 2,
       "unknown difficulty 'Impossible'; the difficulties are Easy, Normal or Hard"},
      {{"generate", "--mode", "zen"}, 2, "unknown mode 'zen'; the modes are Normal, Timed, Sequential or Daily"},
      {{"generate", "--category", "Dragons"}, 2, "unknown category 'Dragons'; the categories are Animals, Fruits"},
      {{"--content", "/no/such/folder", "validate"}, 2, "--content"},
      {{"--content", "/", "validate"}, 1, "wordsearch-cli: no catalog.json in the content folder /"},
      {{"--content", "/", "generate"}, 1, "no catalog.json in the content folder /"},
      {{"validate"}, 0, ""},
      {{"generate", "--seed", "0"}, 0, ""},
      {{"generate", "--seed", "18446744073709551615", "--json"}, 0, ""},
      {{"generate", "--difficulty", "hARD", "--mode", "TIMED", "--category", "fruits", "--seed", "2"}, 0, ""},
      {{"bench", "--rows", "6", "--cols", "6", "--count", "3", "--min", "3", "--max", "5", "--boards", "3",
        "--seed", "1", "--json"},
       0, ""},
      {{"--help"}, 0, ""},
      {{"generate", "--help"}, 0, ""},
      {{"--version"}, 0, ""},
  };
  for (const auto& c : cases) {
    std::string line;
    // The joined arguments go into the failure message, since the table rows have no names of
    // their own.
    for (const auto& a : c.args) line += a + " ";
    const Ran r = Cli(c.args);
    EXPECT_EQ(r.code, c.code) << line << "\n" << r.err;
    // An expected text needs to be just a part of stderr, so rows can quote the telling words
    // alone. Otherwise any output on stderr fails the row, even with the right exit code. The
    // gtest macros are built so that the else still pairs with this if.
    if (*c.err) EXPECT_NE(r.err.find(c.err), std::string::npos) << line << "\nstderr: " << r.err;
    else EXPECT_EQ(r.err, "") << line;
  }
}

TEST(Cli, HelpListsTheValidNamesAndTheExitCodes) {
  const Ran top = Cli({"--help"});
  EXPECT_NE(top.out.find("generate"), std::string::npos);
  EXPECT_NE(top.out.find("Exit codes: 0 success, 1 failure, 2 a wrong command line."), std::string::npos);
  // The names in this help text match the shipped catalog, so adding or renaming a difficulty or
  // mode there means updating these strings.
  const Ran gen = Cli({"generate", "--help"});
  EXPECT_NE(gen.out.find("Difficulty: Easy, Normal or Hard (any case; default: Easy)"), std::string::npos) << gen.out;
  EXPECT_NE(gen.out.find("Mode: Normal, Timed, Sequential or Daily"), std::string::npos);
  EXPECT_NE(gen.out.find("counted from 0 at the top left"), std::string::npos);
}

// Names in any case pick the same board; the text form has upper-case words, no blank
// at a row's end, and the coordinates of the JSON form.
TEST(Cli, GenerateTextAndJsonFormsAgree) {
  // Three runs share seed 9: the first two differ only in the case of the names, and the third
  // asks for JSON. Comparing them works only while the same seed and choices give the same board.
  const Ran text = Cli({"generate", "--difficulty", "normal", "--category", "ANIMALS", "--seed", "9"});
  const Ran same = Cli({"generate", "--difficulty", "Normal", "--category", "Animals", "--seed", "9"});
  const Ran form = Cli({"generate", "--difficulty", "Normal", "--category", "Animals", "--seed", "9", "--json"});
  ASSERT_EQ(text.code, 0);
  EXPECT_EQ(text.out, same.out);
  // Matching at position 0 makes this a prefix check. It stops before the code's value, so the
  // test need not know it.
  EXPECT_EQ(text.out.rfind("Normal / Normal / Animals (seed 9, code ", 0), 0u) << text.out;

  const json board = json::parse(form.out);
  const int rows = board["rowSize"], cols = board["columnSize"];
  std::istringstream lines(text.out);
  std::string line;
  std::getline(lines, line);
  // Skips the header and the line after it, so that the next read returns the first row of the
  // grid.
  std::getline(lines, line);
  for (int r = 0; r < rows; ++r) {
    ASSERT_TRUE(std::getline(lines, line));
    // Letters are joined by single blanks with none at the end, so a row of 12 letters is 12 * 2 -
    // 1 = 23 characters long and column c sits at index 2 * c.
    EXPECT_EQ(line.size(), static_cast<size_t>(cols * 2 - 1)) << "row " << r << ": '" << line << "'";
    EXPECT_NE(line.back(), ' ');
    for (int c = 0; c < cols; ++c) {
      // The JSON form stores each cell as a numeric character code, so it is upper-cased and
      // turned back into a char before it is compared.
      const int code = board["boardCharacters"][r][c];
      EXPECT_EQ(line[static_cast<size_t>(c * 2)], static_cast<char>(std::toupper(code)));
    }
  }
  for (const auto& p : board["wordPlacements"]) {
    std::string word = p["word"];
    for (auto& ch : word) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The start is text of the form row-column, split at the first dash: "3-7" becomes " row 3 col
    // 7". The direction is printed with the vertical step first, so swapping the pair in either
    // form fails the comparison.
    const std::string start = p["startingPosition"];
    const std::string expected = " row " + start.substr(0, start.find('-')) + " col " +
                                 start.substr(start.find('-') + 1) + " direction (" +
                                 std::to_string(p["verticalDirection"].get<int>()) + "," +
                                 std::to_string(p["horizontalDirection"].get<int>()) + ")";
    // The blanks around the word make it match as a whole, so CAT does not match the start of
    // CATTLE. Grid rows have single blanks between letters, so the two leading blanks keep the
    // search out of the grid.
    const size_t at = text.out.find("  " + word + " ");
    ASSERT_NE(at, std::string::npos) << word;
    // Cuts out this word's own line, so coordinates printed for another word cannot satisfy the
    // check.
    const std::string row = text.out.substr(at, text.out.find('\n', at) - at);
    EXPECT_NE(row.find(expected), std::string::npos) << row << " / " << expected;
  }
}

// Each test works on its own full copy of the content folder. It can break or delete files there
// without touching the source tree or another test. The usual order is Read, change the value,
// Write, then Validate.
class CliContent : public ::testing::Test {
 protected:
  void SetUp() override {
    // With an empty path the later joins would yield names relative to the working directory, so
    // setup stops before anything is copied or written.
    ASSERT_FALSE(dir_.Path().empty());
    fs::copy(kContent, dir_.Path(), fs::copy_options::recursive);
  }
  // parse throws on a missing or malformed file, which ends the test at the point where its own
  // setup failed.
  json Read(const std::string& file) { return json::parse(std::ifstream(fs::path(dir_.Path()) / file)); }
  // Replaces the whole file. The temporary stream is closed when the statement ends, so the change
  // is on disk before the command reads it.
  void Write(const std::string& file, const json& j) { std::ofstream(fs::path(dir_.Path()) / file) << j.dump(2); }
  // Runs validate in JSON form and returns the report. It also checks that the exit code agrees
  // with the report's ok flag, so each test using it covers that pairing as well.
  json Validate() {
    const Ran r = Cli({"--content", dir_.Path(), "validate", "--json"});
    json doc = json::parse(r.out);
    EXPECT_EQ(r.code, doc["ok"].get<bool>() ? 0 : 1);
    return doc;
  }
  TempDir dir_{"cli-content"};
};

// File and field must match exactly while reason may be any part of the message, so wording around
// the quoted part can change freely. All three must hold for the same fault; matches spread over
// several faults do not count.
bool HasFault(const json& doc, const std::string& file, const std::string& field, const std::string& reason) {
  for (const auto& f : doc["faults"])
    if (f["file"] == file && f["field"] == field && f["reason"].get<std::string>().find(reason) != std::string::npos)
      return true;
  return false;
}

TEST_F(CliContent, TheShippedContentIsSound) {
  const json doc = Validate();
  EXPECT_TRUE(doc["ok"]) << doc.dump(2);
  EXPECT_EQ(doc["counts"]["difficulties"], 3);
  const Ran text = Cli({"--content", dir_.Path(), "validate"});
  EXPECT_EQ(text.out.rfind("content OK: ", 0), 0u);
}

TEST_F(CliContent, ValidatePrintsEachFaultOnce) {
  json menus = Read("menus.json");
  // The correctly spelt field stays in place, so this plants an unknown field without also causing
  // a missing one.
  menus["shareMesage"] = 1;
  Write("menus.json", menus);
  // This captures the process's own stderr, where a log would go, and not the stream handed to
  // RunCli. Capture has to begin before the run and be collected after it; the report itself is
  // then looked for in r.out.
  testing::internal::CaptureStderr();
  const Ran r = Cli({"--content", dir_.Path(), "validate"});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("menus.json: shareMesage: unknown field"), std::string::npos) << r.out;
  EXPECT_EQ(err.find("shareMesage"), std::string::npos) << "the log repeats the report: " << err;
}

// Every settings file: an unknown (misspelt) field, a missing one and a wrong type are
// each named by file and path.
TEST_F(CliContent, ValidateNamesFaultsInEverySettingsFile) {
  json menus = Read("menus.json");
  // Moving the value to a misspelt key plants two faults at once, the unknown field and the
  // missing one.
  menus["shareMesage"] = menus["shareMessage"];
  menus.erase("shareMessage");
  Write("menus.json", menus);
  json playfield = Read("playfield.json");
  playfield["characterGrid"]["letterBold"] = "yes";
  playfield["wordList"].erase("columns");
  Write("playfield.json", playfield);
  json game = Read("gamescreen.json");
  game["TimeDelay"] = "ten";
  Write("gamescreen.json", game);
  json ads = Read("ads.json");
  ads["tapjoy"]["currencyNam"] = "x";
  ads.erase("videoNetwork");
  Write("ads.json", ads);
  json sounds = Read("sounds/manifest.json");
  // Both faults sit in one clip entry, which shows that checking goes on after the first fault in
  // an entry.
  sounds["sounds"]["CLICK"]["volume"] = 1;
  sounds["sounds"]["CLICK"]["file"] = "nothing.ogg";
  Write("sounds/manifest.json", sounds);
  json particles = Read("particles.json");
  particles["presets"]["youWinCoins"]["burstCont"] = 3;
  Write("particles.json", particles);
  json catalog = Read("catalog.json");
  // List elements are named by index in the fault path, so this one is reported as
  // difficultyInfos[0].maxWords.
  catalog["difficultyInfos"][0]["maxWords"] = "eight";
  Write("catalog.json", catalog);

  const json doc = Validate();
  EXPECT_FALSE(doc["ok"]);
  EXPECT_TRUE(HasFault(doc, "menus.json", "shareMesage", "unknown field")) << doc.dump(2);
  EXPECT_TRUE(HasFault(doc, "menus.json", "shareMessage", "is missing"));
  EXPECT_TRUE(HasFault(doc, "playfield.json", "characterGrid.letterBold", "must be true or false"));
  EXPECT_TRUE(HasFault(doc, "playfield.json", "wordList.columns", "is missing"));
  EXPECT_TRUE(HasFault(doc, "gamescreen.json", "TimeDelay", "must be a number"));
  EXPECT_TRUE(HasFault(doc, "ads.json", "tapjoy.currencyNam", "unknown field"));
  EXPECT_TRUE(HasFault(doc, "ads.json", "videoNetwork", "is missing"));
  EXPECT_TRUE(HasFault(doc, "sounds/manifest.json", "sounds.CLICK.volume", "unknown field"));
  EXPECT_TRUE(HasFault(doc, "sounds/manifest.json", "sounds.CLICK.file", "no such file"));
  EXPECT_TRUE(HasFault(doc, "particles.json", "presets.youWinCoins.burstCont", "unknown field"));
  EXPECT_TRUE(HasFault(doc, "catalog.json", "difficultyInfos[0].maxWords", "whole number"));
  // The planted faults add up as menus 2, playfield 2, gamescreen 1, ads 2, sounds 2, particles 1
  // and catalog 1. The exact total of 11 also shows that no fault is reported twice and none sets
  // off a follow-on fault elsewhere.
  EXPECT_EQ(doc["faults"].size(), 11u) << doc.dump(2);

  const Ran text = Cli({"--content", dir_.Path(), "validate"});
  EXPECT_EQ(text.code, 1);
  EXPECT_NE(text.out.find("playfield.json: wordList.columns: is missing\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("11 fault(s)\n"), std::string::npos);
  // A board needs sound content: generate refuses and points to validate.
  const Ran gen = Cli({"--content", dir_.Path(), "generate"});
  EXPECT_EQ(gen.code, 1);
  EXPECT_NE(gen.err.find("validate lists every one"), std::string::npos) << gen.err;
}

TEST_F(CliContent, ValidateNamesMissingAndBrokenFiles) {
  // One file is gone and another cannot be parsed. Both must appear in the same report, so
  // validate may not stop at the first file it fails to read.
  fs::remove(fs::path(dir_.Path()) / "menus.json");
  std::ofstream(fs::path(dir_.Path()) / "playfield.json") << "{ not json";
  const json doc = Validate();
  EXPECT_TRUE(HasFault(doc, "menus.json", "", "is missing")) << doc.dump(2);
  EXPECT_TRUE(HasFault(doc, "playfield.json", "", "not valid JSON"));
}

// Each catalog against the English template: one planted fault of each kind, named by file
// and message; the other languages stay sound.
TEST_F(CliContent, ValidateChecksTheMessageCatalogs) {
  // Replaces the first occurrence of from in a file of the copied folder. The ASSERT guards
  // against a catalog reworded since, where the edit would plant nothing. It leaves only this
  // lambda, so the test itself carries on with the remaining edits.
  auto edit = [&](const std::string& file, const std::string& from, const std::string& to) {
    const fs::path path = fs::path(dir_.Path()) / file;
    std::stringstream text;
    // The temporary file stream lives until the end of the statement, long enough for its buffer
    // to be read to the end.
    text << std::ifstream(path).rdbuf();
    std::string s = text.str();
    const size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    s.replace(at, from.size(), to);
    std::ofstream(path) << s;
  };
  edit("locale/es.po", "msgctxt \"quit.title\"", "msgctxt \"quit.titel\"");              // missing and extra
  edit("locale/es.po", "Saltar en {seconds}", "Saltar en {segundos}");                       // placeholder renamed
  edit("locale/es.po", "msgstr[1] \"{n} puntos\"", "");                                    // a form short
  edit("locale/fr.po", "Code de la grille {code}\"", "Code de la grille\"");               // placeholder lost
  // The changed operator makes the plural expression unreadable. The fault belongs to the header
  // and is expected once for the whole catalog, not again for each plural message.
  edit("locale/de.po", "Plural-Forms: nplurals=2; plural=(n != 1);", "Plural-Forms: nplurals=2; plural=(n !! 1);");
  // Changes the English source text, not the translation, so the entry no longer agrees with the
  // template's wording for the same context.
  edit("locale/it.po", "msgid \"Ready?\"", "msgid \"Ready now?\"");                       // out of date
  fs::remove(fs::path(dir_.Path()) / "locale/pt_BR.po");
  const json doc = Validate();
  EXPECT_TRUE(HasFault(doc, "locale/es.po", "quit.title", "missing")) << doc.dump(2);
  EXPECT_TRUE(HasFault(doc, "locale/es.po", "quit.titel", "not in the template"));
  EXPECT_TRUE(HasFault(doc, "locale/es.po", "ad.skip.wait", "placeholders {segundos} differ from the English {seconds}"));
  EXPECT_TRUE(HasFault(doc, "locale/es.po", "awards.points", "1 plural forms where Plural-Forms has 2"));
  EXPECT_TRUE(HasFault(doc, "locale/fr.po", "pause.code", "placeholders none differ"));
  EXPECT_TRUE(HasFault(doc, "locale/de.po", "", "Plural-Forms: plural expression"));
  EXPECT_TRUE(HasFault(doc, "locale/it.po", "tutorial.ready", "out of date"));
  EXPECT_TRUE(HasFault(doc, "locale/pt_BR.po", "", ""));
  // Spanish accounts for 4 faults, as the renamed context counts once as missing and once as
  // extra. French, German, Italian and Brazilian Portuguese add 1 each, making 8.
  EXPECT_EQ(doc["faults"].size(), 8u) << doc.dump(2);
}

}  // namespace
