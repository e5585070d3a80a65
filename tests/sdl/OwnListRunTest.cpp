// A player's own word list end to end: imported at start-up (`wordsearch --import`), played
// from its own card in the category list, and found again with its board after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "SdlTestSupport.h"
#include "platform/Log.h"
#include "sdl/SdlFrontEnd.h"

namespace {
namespace fs = std::filesystem;

// Three strokes up the category list: the own lists come after the shipped ones.
std::string ScrollDown() {
  std::string s;
  for (int n = 0; n < 3; ++n) {
    s += "down 360 1100\n";
    for (int i = 1; i <= 8; ++i) s += "move 360 " + std::to_string(1100 - 100 * i) + "\nframes 1\n";
    s += "up 360 300\nwait 0.5\n";
  }
  return s;
}

class OwnListRun : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(WORDSEARCH_BINARY_DIR) / "own-list-run-test";
    StartRunFolder(root_);
  }
  void TearDown() override { Log::SetSuppressed(false); }

  int Run(const std::string& name, const std::string& script, const std::string& import = "") {
    const fs::path file = root_ / (name + ".txt");
    std::ofstream(file) << script;
    AppOptions o;
    o.headless = true;
    o.scriptPath = file.string();
    o.outFolder = (root_ / name).string();
    o.seed = 5;
    o.contentFolder = WORDSEARCH_SOURCE_DIR "/content";
    o.dataFolder = (root_ / "data").string();
    o.importPath = import;
    o.importName = import.empty() ? "" : "Class pets";
    SdlFrontEnd app(o);
    return app.Run();
  }
  fs::path root_;
};

TEST_F(OwnListRun, ImportedListIsPlayedAndItsBoardOutlivesARestart) {
  const fs::path list = root_ / "pets.txt";
  std::ofstream(list) << "Cat\ndog\nhen\nfox\nowl\nyak\nemu\nant\nbee\ncow\nkoala\nllama\n";
  fs::create_directories(root_ / "data");

  // Import, read the report, go to the Normal mode's categories and play the own list.
  const std::string first = "wait 0.5\nscreenshot report\ntap notice/content/panel/ok\nwait 0.5\n"
                            "tap title/play\nwait 0.5\ntap newcomer/content/panel/collect\nwait 0.5\n"
                            "tap pickchar/list/content/Mia\nwait 12\nkey back\nwait 1\nkey back\nwait 1\n"
                            "tap Normal\nwait 1.5\n" +
                            ScrollDown() + "tap Class pets/item\nwait 1\ndump-board board.json\ndump-state state.json\n";
  ASSERT_EQ(Run("first", first, list.string()), exit_code::kOk);
  const auto board = nlohmann::json::parse(ReadAll(root_ / "first/board.json"));
  ASSERT_TRUE(board.is_object()) << board.dump();
  ASSERT_FALSE(board["usedWords"].empty());
  for (const auto& w : board["usedWords"]) {
    const std::string word = w.get<std::string>();
    EXPECT_NE(std::string("\ncat\ndog\nhen\nfox\nowl\nyak\nemu\nant\nbee\ncow\nkoala\nllama\n").find("\n" + word + "\n"),
              std::string::npos)
        << word;
  }
  EXPECT_NE(ReadAll(root_ / "data/word_lists.json").find("Class pets"), std::string::npos);
  EXPECT_NE(ReadAll(root_ / "first/state.json").find("\"screen\": \"game\""), std::string::npos);

  // After a restart the board is there to continue, and finding its words wins it.
  std::string second = "wait 0.5\ndump-board board.json\ntap title/continue\nwait 1\n";
  for (const auto& p : board["wordPlacements"]) {
    const std::string at = p["startingPosition"];
    const int r = std::stoi(at.substr(0, at.find('-'))), c = std::stoi(at.substr(at.find('-') + 1));
    const int n = static_cast<int>(p["word"].get<std::string>().size()) - 1;
    second += "drag " + std::to_string(r) + " " + std::to_string(c) + " " +
              std::to_string(r + n * p["verticalDirection"].get<int>()) + " " +
              std::to_string(c + n * p["horizontalDirection"].get<int>()) + "\n";
  }
  second += "wait 1\ndump-state state.json\n";
  ASSERT_EQ(Run("second", second), exit_code::kOk);
  EXPECT_EQ(nlohmann::json::parse(ReadAll(root_ / "second/board.json")), board);
  const auto state = nlohmann::json::parse(ReadAll(root_ / "second/state.json"));
  EXPECT_EQ(state["boardState"], 3) << state.dump();  // Completed
  EXPECT_EQ(state["foundWords"].size(), board["usedWords"].size());

  // And the list's card is still in the category list.
  const std::string third = "wait 0.5\ntap title/play\nwait 0.5\ntap pickchar/list/content/Mia\nwait 12\n"
                            "key back\nwait 1\nkey back\nwait 1\ntap Normal\nwait 1.5\n" +
                            ScrollDown() + "tap Class pets/item/edit\nwait 0.5\nscreenshot list\n";
  ASSERT_EQ(Run("third", third), exit_code::kOk);
}

}  // namespace
