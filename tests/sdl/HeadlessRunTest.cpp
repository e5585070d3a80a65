// The game executable's headless runs, end to end: the real game on the shipped content
// driven by a script, with no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SdlTestSupport.h"
#include <SDL_image.h>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/Log.h"
#include "platform/local/DataFolderLock.h"
#include "desktop/DesktopServices.h"
#include "frontend/GameSession.h"
#include "frontend/ScriptRunner.h"
#include "sdl/SdlFrontEnd.h"

namespace {

namespace fs = std::filesystem;


class HeadlessRun : public ::testing::Test {
 protected:
  // A folder per test, so tests may run side by side.
  void SetUp() override {
    root_ = fs::path(WORDSEARCH_BINARY_DIR) / "headless-run-test" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    StartRunFolder(root_);
  }
  void TearDown() override { Log::SetSuppressed(false); }

  fs::path root_;

  int Run(const std::string& name, const std::string& script, std::optional<uint64_t> seed = 11,
                 std::string content = WORDSEARCH_SOURCE_DIR "/content", std::string data = "") {
    const fs::path file = root_ / (name + ".txt");
    std::ofstream(file) << script;
    AppOptions o;
    o.headless = true;
    o.scriptPath = file.string();
    o.outFolder = (root_ / name).string();
    o.seed = seed;
    o.contentFolder = std::move(content);
    o.dataFolder = std::move(data);
    SdlFrontEnd app(o);
    return app.Run();
  }
};

// From the title to a board in play.
const char* const kPlay = R"(wait 0.5
tap title/play
wait 0.5
tap newcomer/content/panel/collect
wait 0.5
tap pickchar/list/content/Mia
wait 1
screenshot game
dump-board board.json
dump-state state.json
)";

// The daily puzzle of the run's date, then, after a day away, of the next date.
const char* const kDaily = R"(wait 0.5
tap title/play
wait 0.5
tap newcomer/content/panel/collect
wait 0.5
tap pickchar/list/content/Mia
wait 4
key back
wait 0.5
key back
wait 0.5
tap modes/Daily
wait 0.5
tap modedaily/continue
wait 4
dump-board today.json
key back
wait 0.5
away 86400
wait 0.5
tap adOverlay/close
wait 0.5
tap modedaily/continue
wait 4
dump-board tomorrow.json
)";

TEST_F(HeadlessRun, TwoPlayersOnTheSameDayGetTheSameDailyBoardAndTheNextDayAnother) {
  ASSERT_EQ(Run("one", kDaily, 3), exit_code::kOk);
  ASSERT_EQ(Run("two", kDaily, 4), exit_code::kOk);
  const std::string today = ReadAll(root_ / "one/today.json");
  ASSERT_NE(today.find("usedWords"), std::string::npos);
  EXPECT_EQ(today, ReadAll(root_ / "two/today.json"));
  const std::string tomorrow = ReadAll(root_ / "one/tomorrow.json");
  ASSERT_NE(tomorrow.find("usedWords"), std::string::npos);
  EXPECT_NE(tomorrow, today);
  EXPECT_EQ(tomorrow, ReadAll(root_ / "two/tomorrow.json"));
}

TEST_F(HeadlessRun, ASeededScriptPlaysTheRealGameAndRepeatsExactly) {
  ASSERT_EQ(Run("first", kPlay), exit_code::kOk);
  ASSERT_EQ(Run("second", kPlay), exit_code::kOk);
  const std::string board = ReadAll(root_ / "first/board.json");
  ASSERT_NE(board, "\"null\"");
  EXPECT_EQ(board, ReadAll(root_ / "second/board.json"));
  EXPECT_EQ(ReadAll(root_ / "first/state.json"), ReadAll(root_ / "second/state.json"));
  EXPECT_EQ(ReadAll(root_ / "first/game.png"), ReadAll(root_ / "second/game.png"));
  EXPECT_NE(ReadAll(root_ / "first/state.json").find("\"screen\": \"game\""), std::string::npos);
  ASSERT_EQ(Run("other", kPlay, 12), exit_code::kOk);
  EXPECT_NE(board, ReadAll(root_ / "other/board.json"));
  EXPECT_FALSE(fs::exists(root_ / "xdg"));
}

// The script runner is the front end's, not SDL's: the same script over the recording
// canvas (no SDL, the text estimate) plays the same game as over SDL's software canvas.
TEST_F(HeadlessRun, TheSameScriptOverTheRecordingCanvasPlaysTheSameGame) {
  ASSERT_EQ(Run("sdl", kPlay), exit_code::kOk);
  const fs::path script = root_ / "sdl.txt";
  std::vector<std::string> faults;
  auto content = LoadContent(WORDSEARCH_SOURCE_DIR "/content", &faults);
  ASSERT_TRUE(content) << faults.front();
  auto commands = LoadScriptFile(script.string(), nullptr);
  ASSERT_TRUE(commands);
  const fs::path out = root_ / "recording";
  {
    DesktopServiceOptions so;
    so.headless = true;
    so.seed = 11;
    GameSession session(*content, BuildDesktopServices(*content, std::move(so)), nullptr);
    const ScriptRun run = RunScriptOn(session, *commands, out.string(), RecordingScreenshots(session));
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_TRUE(session.GetGame().QuitRequested()) << "the end of a script closes the game";
  }
  EXPECT_EQ(ReadAll(out / "board.json"), ReadAll(root_ / "sdl/board.json"));
  EXPECT_EQ(ReadAll(out / "state.json"), ReadAll(root_ / "sdl/state.json"));
  const std::string draws = ReadAll(out / "game.draws.txt");
  EXPECT_NE(draws.find("\ntext "), std::string::npos);
  EXPECT_NE(draws.find("\npicture "), std::string::npos);
  EXPECT_FALSE(fs::exists(out / "game.png"));
}

// Distinct colours among a sample of the picture's pixels: a blank frame has one.
size_t DistinctColours(const fs::path& png) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return 0;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return 0;
  std::set<uint32_t> colours;
  const auto* px = static_cast<const uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; y += 7)
    for (int x = 0; x < s->w; x += 7) {
      uint32_t c;
      std::memcpy(&c, px + y * s->pitch + x * 4, 4);
      colours.insert(c);
    }
  SDL_FreeSurface(s);
  return colours.size();
}

TEST_F(HeadlessRun, DraggingEveryPlacementOfTheDumpedBoardCompletesIt) {
  ASSERT_EQ(Run("look", kPlay), exit_code::kOk);
  const auto board = nlohmann::json::parse(ReadAll(root_ / "look/board.json"));
  ASSERT_TRUE(board.is_object());
  // The same seed gives the same board: drag over each placement in list order.
  std::string script = kPlay;
  script += "wait 4\n";  // the speech bubble closes by itself
  for (const auto& word : board["usedWords"]) {
    for (const auto& p : board["wordPlacements"]) {
      if (p["word"] != word) continue;
      const std::string start = p["startingPosition"];
      const int row = std::stoi(start.substr(0, start.find('-')));
      const int col = std::stoi(start.substr(start.find('-') + 1));
      const int last = static_cast<int>(p["word"].get<std::string>().size()) - 1;
      const int endRow = row + last * p["verticalDirection"].get<int>();
      const int endCol = col + last * p["horizontalDirection"].get<int>();
      script += "drag " + std::to_string(row) + " " + std::to_string(col) + " " + std::to_string(endRow) + " " +
                std::to_string(endCol) + "\n";
      break;
    }
  }
  script += "wait 1.5\nscreenshot done\ndump-state done.json\n";
  ASSERT_EQ(Run("solve", script), exit_code::kOk);
  const auto state = nlohmann::json::parse(ReadAll(root_ / "solve/done.json"));
  EXPECT_EQ(state["boardState"], 3);  // Completed
  EXPECT_EQ(state["foundWords"].size(), board["usedWords"].size());
  EXPECT_GT(DistinctColours(root_ / "solve/game.png"), 50u);
  EXPECT_GT(DistinctColours(root_ / "solve/done.png"), 50u);
}

TEST_F(HeadlessRun, RestartReopensTheSameDataFolder) {
  // The first word found, then a restart: the save of the quit is what the new game loads.
  ASSERT_EQ(Run("look", kPlay), exit_code::kOk);
  const auto board = nlohmann::json::parse(ReadAll(root_ / "look/board.json"));
  ASSERT_TRUE(board.is_object());
  const auto& p = board["wordPlacements"][0];
  const std::string start = p["startingPosition"];
  const int row = std::stoi(start.substr(0, start.find('-')));
  const int col = std::stoi(start.substr(start.find('-') + 1));
  const int last = static_cast<int>(p["word"].get<std::string>().size()) - 1;
  std::string script = kPlay;
  script += "wait 4\ndrag " + std::to_string(row) + " " + std::to_string(col) + " " +
            std::to_string(row + last * p["verticalDirection"].get<int>()) + " " +
            std::to_string(col + last * p["horizontalDirection"].get<int>()) +
            "\nwait 1\ndump-state before.json\nrestart\nwait 1\ndump-state after.json\ndump-board after-board.json\n";
  ASSERT_EQ(Run("restart", script), exit_code::kOk);
  const auto before = nlohmann::json::parse(ReadAll(root_ / "restart/before.json"));
  const auto after = nlohmann::json::parse(ReadAll(root_ / "restart/after.json"));
  ASSERT_EQ(before["foundWords"].size(), 1u);
  EXPECT_EQ(after["screen"], "title");
  EXPECT_EQ(after["foundWords"], before["foundWords"]);
  EXPECT_EQ(after["coins"], before["coins"]);
  EXPECT_EQ(after["boardState"], before["boardState"]);
  EXPECT_EQ(ReadAll(root_ / "restart/after-board.json"), ReadAll(root_ / "look/board.json"));
}

TEST_F(HeadlessRun, FaultsEndTheRunWithTheirExitCodes) {
  // A bad line stops the run before anything starts; a missing node when it is reached.
  EXPECT_EQ(Run("badline", "wait 1\nfly 2\n"), exit_code::kFailed);
  EXPECT_FALSE(fs::exists(root_ / "badline"));
  EXPECT_EQ(Run("nonode", "wait 0.2\ntap title/nothing\nscreenshot after\n"), exit_code::kFailed);
  EXPECT_FALSE(fs::exists(root_ / "nonode/after.png"));

  const fs::path bad = root_ / "badcontent";
  fs::copy(WORDSEARCH_SOURCE_DIR "/content", bad, fs::copy_options::recursive);
  std::string catalog = ReadAll(bad / "catalog.json");
  const std::string field = "\"wordsFile\": \"words/animals.txt\"";
  ASSERT_NE(catalog.find(field), std::string::npos);
  catalog.replace(catalog.find(field), field.size(), "\"wordsFile\": \"../../outside.txt\"");
  std::ofstream(bad / "catalog.json", std::ios::trunc) << catalog;
  EXPECT_EQ(Run("content", "wait 1\n", 11, bad.string()), exit_code::kBadContent);
}

TEST_F(HeadlessRun, ASecondGameOnTheSameDataFolderLeavesTheSaveAlone) {
  const fs::path data = root_ / "data";
  ASSERT_EQ(Run("first", kPlay, 11, WORDSEARCH_SOURCE_DIR "/content", data.string()), exit_code::kOk);
  const std::string save = ReadAll(data / "save_data.json");
  ASSERT_FALSE(save.empty());
  {
    DataFolderLock running;  // the first game, still open
    ASSERT_EQ(running.Acquire(data.string()), DataFolderLock::Result::Locked);
    EXPECT_EQ(Run("second", kPlay, 12, WORDSEARCH_SOURCE_DIR "/content", data.string()), exit_code::kFailed);
    EXPECT_EQ(ReadAll(data / "save_data.json"), save);
    EXPECT_FALSE(fs::exists(root_ / "second/board.json"));
  }
  // Closed: the next game plays on it.
  EXPECT_EQ(Run("third", "wait 0.5\ntap title/play\nwait 0.5\n", 12, WORDSEARCH_SOURCE_DIR "/content", data.string()),
            exit_code::kOk);
  EXPECT_NE(ReadAll(data / "save_data.json"), save);
}

// Files and options that could hang, crash or fool the game: each ends the run at once
// with one short message and its exit code, before anything is played.
TEST_F(HeadlessRun, HostileFilesAndOptionsEndTheRunWithOneShortFault) {
  const fs::path script = root_ / "ok.txt";
  std::ofstream(script) << "wait 0.1\n";
  fs::create_directories(root_ / "data-with-folder/save_data.json");
  std::ofstream(root_ / "a-file") << "x";
  const fs::path content = root_ / "content";
  fs::copy(WORDSEARCH_SOURCE_DIR "/content", content, fs::copy_options::recursive);
  fs::remove(content / "words/animals.txt");
  ASSERT_EQ(::mkfifo((content / "words/animals.txt").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string scriptPath, dataFolder, contentFolder;
    int code;
  };
  const std::string shipped = WORDSEARCH_SOURCE_DIR "/content";
  for (const Case& c : {Case{"script_from_dev_zero", "/dev/zero", "", shipped, exit_code::kFailed},
                        Case{"data_folder_is_a_file", script.string(), (root_ / "a-file").string(), shipped,
                             exit_code::kFailed},
                        Case{"data_folder_under_a_file", script.string(), (root_ / "a-file/data").string(), shipped,
                             exit_code::kFailed},
                        Case{"save_file_is_a_folder", script.string(), (root_ / "data-with-folder").string(), shipped,
                             exit_code::kFailed},
                        Case{"word_file_is_a_fifo", script.string(), "", content.string(), exit_code::kBadContent}}) {
    AppOptions o;
    o.headless = true;
    o.scriptPath = c.scriptPath;
    o.dataFolder = c.dataFolder;
    o.outFolder = (root_ / c.name).string();
    o.seed = 3;
    o.contentFolder = c.contentFolder;
    ::testing::internal::CaptureStderr();
    const int code = SdlFrontEnd(o).Run();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_FALSE(err.empty()) << c.name;
    EXPECT_LT(err.size(), 400u) << c.name << ": " << err;
  }
}

// The keyboard alone plays the seeded board to its end: arrows walk the cell cursor to a
// word's first letter, Enter marks it, the arrows walk on to its last, Space marks that.
TEST_F(HeadlessRun, TheKeyboardPlaysASeededBoardToCompletion) {
  ASSERT_EQ(Run("look", kPlay), exit_code::kOk);
  const auto board = nlohmann::json::parse(ReadAll(root_ / "look/board.json"));
  ASSERT_TRUE(board.is_object());
  std::string script = kPlay;
  script += "wait 4\n";  // the speech bubble closes by itself
  int row = 0, col = 0;
  script += "key down\nkey up\n";  // the first arrow shows the cursor on the top-left cell
  auto walk = [&](int toRow, int toCol) {
    // Along a word's own line, so a selection under way follows it exactly.
    while (row != toRow || col != toCol) {
      if (row != toRow) {
        script += row < toRow ? "key down\n" : "key up\n";
        row += row < toRow ? 1 : -1;
      }
      if (col != toCol) {
        script += col < toCol ? "key right\n" : "key left\n";
        col += col < toCol ? 1 : -1;
      }
    }
  };
  for (const auto& p : board["wordPlacements"]) {
    const std::string start = p["startingPosition"];
    const int r0 = std::stoi(start.substr(0, start.find('-')));
    const int c0 = std::stoi(start.substr(start.find('-') + 1));
    const int last = static_cast<int>(p["word"].get<std::string>().size()) - 1;
    walk(r0, c0);
    script += "key enter\n";
    walk(r0 + last * p["verticalDirection"].get<int>(), c0 + last * p["horizontalDirection"].get<int>());
    script += "key space\n";
  }
  script += "wait 1.5\ndump-state done.json\n";
  ASSERT_EQ(Run("keys", script), exit_code::kOk);
  const auto state = nlohmann::json::parse(ReadAll(root_ / "keys/done.json"));
  EXPECT_EQ(state["boardState"], 3);  // Completed
  EXPECT_EQ(state["foundWords"].size(), board["usedWords"].size());
}

}  // namespace
