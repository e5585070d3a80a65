// Script lines: what each reads as, which are refused, and how a run stops.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>

#include <fmt/format.h>

#include "frontend/HeadlessScript.h"

namespace {

using Kind = ScriptCommand::Kind;

// One accepted line and the command it must become. Fields the line does not set are listed at
// their defaults and compared too, so a parser that fills in something extra fails the table.
struct GoodLine {
  const char* line;
  Kind kind;
  int frames;
  ui::Vec2 point;
  std::string arg;
};

// Waits are written in seconds and stored as frames at 60 a second: 0.5 becomes 30, and 0.01 is
// 0.6 of a frame, stored as 1. A tap keeps the spaces inside its path, and a screenshot name
// without an extension gets .png.
TEST(HeadlessScript, GoodLines) {
  const GoodLine cases[] = {
      {"wait 1", Kind::Frames, 60, {}, ""},
      {"wait 0.5", Kind::Frames, 30, {}, ""},
      {"wait 0", Kind::Frames, 0, {}, ""},
      {"  wait 0.01   # rounds to one frame", Kind::Frames, 1, {}, ""},
      {"frames 7", Kind::Frames, 7, {}, ""},
      {"down 360 640", Kind::Down, 0, {360, 640}, ""},
      {"move 10.5 -3", Kind::Move, 0, {10.5f, -3}, ""},
      {"up\t1\t2", Kind::Up, 0, {1, 2}, ""},
      {"tap title/play", Kind::Tap, 0, {}, "title/play"},
      {"tap popup/Quit Yes", Kind::Tap, 0, {}, "popup/Quit Yes"},
      {"key back", Kind::Key, 0, {}, "back"},
      {"key shift+tab", Kind::Key, 0, {}, "shift+tab"},
      {"key enter", Kind::Key, 0, {}, "enter"},
      {"restart", Kind::Restart, 0, {}, ""},
      {"away 3600", Kind::Away, 0, {}, ""},
      {"screenshot title", Kind::Screenshot, 0, {}, "title.png"},
      {"screenshot shots/game.png", Kind::Screenshot, 0, {}, "shots/game.png"},
      {"dump-state state.json", Kind::DumpState, 0, {}, "state.json"},
      {"dump-board board.json", Kind::DumpBoard, 0, {}, "board.json"},
      {"dump-tree tree.json", Kind::DumpTree, 0, {}, "tree.json"},
  };
  for (const GoodLine& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;
    const auto cmd = ParseScriptLine(c.line, 3, &error);
    ASSERT_TRUE(cmd.has_value()) << error;
    EXPECT_EQ(cmd->kind, c.kind);
    EXPECT_EQ(cmd->line, 3);
    EXPECT_EQ(cmd->frames, c.frames);
    EXPECT_EQ(cmd->point, c.point);
    EXPECT_EQ(cmd->arg, c.arg);
  }
  // A drag is checked apart because its four cell numbers have no column in the table. It also
  // passes null for the error, which a good line must tolerate.
  const auto drag = ParseScriptLine("drag 0 1 4 5", 1, nullptr);
  ASSERT_TRUE(drag);
  EXPECT_EQ(drag->kind, Kind::Drag);
  EXPECT_EQ((std::array{drag->fromRow, drag->fromCol, drag->toRow, drag->toCol}), (std::array{0, 1, 4, 5}));
}

// The refusals fall into groups: unknown or wrongly cased words, missing or surplus arguments,
// numbers that are malformed, not finite or out of range, and file names that are absolute, climb
// with "..", hold a backslash or end in a slash.
TEST(HeadlessScript, BadLinesNameTheLine) {
  const char* bad[] = {
      "jump 3",           "Wait 1",          "wait",             "wait -1",         "wait abc",
      "wait 1 2",         "wait nan",        "wait inf",         "wait 1e12",       "frames 1.5",
      "wait +1",          "wait 0x10",       "down 0x1 2",
      "frames -2",        "down 1",          "down 1 2 3",       "move x 2",        "drag 0 0 1",
      "drag 0 0 1 -1",    "drag a b c d",    "tap",              "key",             "key home",
      "screenshot",       "screenshot a b",  "screenshot /tmp/x", "dump-state ../x", "dump-tree a/../../x",
      "dump-board a\\b",  "dump-state dir/",  "restart now",      "away",             "away -1",          "away 1e9",
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    std::string error;
    EXPECT_FALSE(ParseScriptLine(line, 12, &error).has_value());
    EXPECT_TRUE(error.starts_with("line 12: ")) << error;
  }
}

TEST(HeadlessScript, ParseSkipsCommentsAndStopsAtTheFirstBadLine) {
  const ScriptParse ok = ParseScript("# a comment\n\nwait 1\r\n  # indented comment\nkey back\n");
  ASSERT_TRUE(ok.ok()) << *ok.error;
  ASSERT_EQ(ok.commands.size(), 2u);
  EXPECT_EQ(ok.commands[0].line, 3);
  EXPECT_EQ(ok.commands[1].line, 5);

  const ScriptParse bad = ParseScript("wait 1\nfly away\nkey back\n");
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(*bad.error, "line 2: fly away: unknown command");
  // The command before the bad line is kept and the good one after it is not read: one command,
  // not two.
  EXPECT_EQ(bad.commands.size(), 1u);
}

// Records what a script does to the app.
class FakeHost : public ScriptHost {
 public:
  // Pointer and pause entries end in the number of frames run before them, as in "up@80 0 f9", so
  // a test can check timing as well as order.
  std::vector<std::string> log;
  int frames = 0;
  double seconds = 0;  // of all frames
  // Negative means the host never asks to quit.
  int quitAfterFrames = -1;
  // std::less<> lets find take a string_view without building a std::string first.
  std::map<std::string, ui::Vec2, std::less<>> nodes;
  // At the default of 0 by 0 CellCentre finds no cell, which stands for having no board.
  int rows = 0, cols = 0;

  void Frame(double dt) override {
    if (!paused) {  // frames run at 60 a second but while away
      EXPECT_DOUBLE_EQ(dt, 1.0 / 60.0);
    }
    seconds += dt;
    ++frames;
  }
  void PointerDown(ui::Vec2 p) override { Add("down", p); }
  void PointerMove(ui::Vec2 p) override { Add("move", p); }
  void PointerUp(ui::Vec2 p) override { Add("up", p); }
  void Key(ui::Key key) override { log.push_back(key == ui::Key::Back ? "back" : fmt::format("key {}", static_cast<int>(key))); }
  void AppPause(bool p) override {
    paused = p;
    log.push_back(fmt::format("{} f{}", p ? "pause" : "resume", frames));
  }
  bool paused = false;
  bool QuitRequested() const override { return quitAfterFrames >= 0 && frames >= quitAfterFrames; }
  std::optional<ui::Vec2> NodeCentre(std::string_view path) override {
    auto it = nodes.find(path);
    if (it == nodes.end()) return std::nullopt;
    return it->second;
  }
  // x comes from the column and y from the row, 10 units a cell: row 0, column 8 is at (80, 0).
  std::optional<ui::Vec2> CellCentre(int r, int c) override {
    if (r >= rows || c >= cols) return std::nullopt;
    return ui::Vec2{static_cast<float>(c * 10), static_cast<float>(r * 10)};
  }
  // An ofstream creates no folders, so the run must have made the path's folder before it calls
  // this.
  bool Screenshot(const std::string& path) override {
    std::ofstream(path) << "png";
    return true;
  }
  std::string StateText() override { return R"({"screen":"title"})"; }
  std::string BoardText() override { return "null"; }
  std::string TreeText() override { return "[]"; }

 private:
  void Add(const char* what, ui::Vec2 p) { log.push_back(fmt::format("{}@{} {} f{}", what, p.x, p.y, frames)); }
};

// The parse is checked with EXPECT because gtest's ASSERT macros need a function returning void.
// After a failed parse the commands read so far still run.
ScriptRun RunText(const std::string& script, FakeHost& host, const std::string& out = "") {
  const ScriptParse parse = ParseScript(script);
  EXPECT_TRUE(parse.ok()) << parse.error.value_or("");
  return RunScript(parse.commands, host, out);
}

TEST(HeadlessScript, DragPressesMovesInStepsWithAFrameBetweenAndReleases) {
  FakeHost host;
  host.rows = host.cols = 10;
  // The 80 units are covered in 8 moves of 10. The press is at frame 0, move k at frame k, the
  // release at frame 9, and one more frame follows: 10 log entries and 10 frames.
  const ScriptRun run = RunText("drag 0 0 0 8\n", host);
  ASSERT_TRUE(run.ok) << run.error;
  ASSERT_EQ(host.log.size(), 10u);
  EXPECT_EQ(host.log.front(), "down@0 0 f0");
  EXPECT_EQ(host.log[1], "move@10 0 f1");
  EXPECT_EQ(host.log[8], "move@80 0 f8");
  EXPECT_EQ(host.log.back(), "up@80 0 f9");
  EXPECT_EQ(host.frames, 10);
}

TEST(HeadlessScript, MissingNodeOrCellStopsTheRunNamingTheLine) {
  FakeHost host;
  host.nodes["title/play"] = {360, 900};
  host.rows = host.cols = 5;
  // The good tap takes 2 frames, one after the press and one after the release, and the wait takes
  // 60, which makes 62. The failing tap runs no frame, sends no pointer event and is not counted
  // in commandsRun.
  ScriptRun run = RunText("tap title/play\nwait 1\ntap title/missing\nkey back\n", host);
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.error, "line 3: tap title/missing: no visible node title/missing");
  EXPECT_EQ(run.commandsRun, 2);
  EXPECT_EQ(host.log, (std::vector<std::string>{"down@360 900 f0", "up@360 900 f1"}));
  EXPECT_EQ(host.frames, 62);

  FakeHost noBoard;
  // The start cell is looked up before anything is pressed, so the error names 0,0 and the log
  // stays empty. A press sent first would leave the pointer held down.
  run = RunText("# nothing yet\ndrag 0 0 9 9\n", noBoard);
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.error, "line 2: drag 0 0 9 9: no grid cell 0,0 on the active board");
  EXPECT_TRUE(noBoard.log.empty());
}

TEST(HeadlessScript, QuitEndsTheRunWithoutError) {
  FakeHost host;
  host.quitAfterFrames = 30;
  // The wait asks for 120 frames but must look for the quit as it goes and stop at 30. The second
  // key press is then never sent.
  const ScriptRun run = RunText("key back\nwait 2\nkey back\n", host);
  EXPECT_TRUE(run.ok);
  EXPECT_TRUE(run.quit);
  EXPECT_EQ(host.frames, 30);  // the wait ends with the quit
  EXPECT_EQ(host.log, std::vector<std::string>{"back"});
}

TEST(HeadlessScript, AwayPausesTheAppWhileTheTimePassesInFewFrames) {
  FakeHost host;
  ASSERT_TRUE(RunText("away 90\n", host).ok);
  EXPECT_EQ(host.log, (std::vector<std::string>{"pause f0", "resume f90"}));
  EXPECT_EQ(host.frames, 91);  // a frame a second, and one after the return
  EXPECT_NEAR(host.seconds, 90 + 1.0 / 60.0, 1e-9);

  FakeHost day;
  // At a frame a second a day would need 86400 frames. The count is capped instead and the steps
  // grow longer, so the total time still comes out right.
  ASSERT_TRUE(RunText("away 86400\n", day).ok);
  EXPECT_EQ(day.frames, headless::kMaxAwayFrames + 1);
  EXPECT_NEAR(day.seconds, 86400 + 1.0 / 60.0, 1e-6);
}

TEST(HeadlessScript, RestartStopsTheRunWhereTheHostCannotRestart) {
  FakeHost host;
  // FakeHost overrides nothing for restarting, so the ScriptHost default answers. The 60 frames
  // are the first wait alone; the one after the restart does not run.
  const ScriptRun run = RunText("wait 1\nrestart\nwait 1\n", host);
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.error, "line 2: restart: the game cannot be restarted here");
  EXPECT_EQ(host.frames, 60);
}

TEST(HeadlessScript, FilesLandUnderTheOutputFolder) {
  const auto out = std::filesystem::path(WORDSEARCH_BINARY_DIR) / "headless-script-test";
  // Files left by an earlier run would satisfy the exists checks below, so the folder is cleared
  // first.
  std::filesystem::remove_all(out);
  FakeHost host;
  const ScriptRun run = RunText("screenshot shots/one\ndump-state s/state.json\ndump-board board.json\n", host, out.string());
  ASSERT_TRUE(run.ok) << run.error;
  EXPECT_TRUE(std::filesystem::exists(out / "shots/one.png"));
  std::ifstream state(out / "s/state.json");
  std::string text((std::istreambuf_iterator<char>(state)), {});
  // The run adds the final newline; StateText returns the text without one.
  EXPECT_EQ(text, "{\"screen\":\"title\"}\n");
  EXPECT_TRUE(std::filesystem::exists(out / "board.json"));
}

// Output stays inside the output folder: a link planted there is never written through.
TEST(HeadlessScript, NoOutputThroughSymbolicLinks) {
  namespace fs = std::filesystem;
  const auto out = fs::path(WORDSEARCH_BINARY_DIR) / "headless-script-links";
  fs::remove_all(out);
  // The folder behind the "linked" link really exists, so a write through the link would succeed
  // if the run did not refuse it.
  fs::create_directories(out / "real");
  const fs::path victim = out / "victim.txt";
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, out / "s.json");
  fs::create_symlink(victim, out / "s.png");
  fs::create_symlink(out / "real", out / "linked");
  struct Case {
    const char* script;
    const char* reason;
  };
  for (const Case& c : {Case{"dump-state s.json\n", "s.json is a symbolic link"},
                        Case{"screenshot s\n", "s.png is a symbolic link"},
                        Case{"dump-board linked/board.json\n", "linked is a symbolic link"},
                        Case{"dump-tree victim.txt/x\n", "victim.txt is not a folder"}}) {
    FakeHost host;
    const ScriptRun run = RunText(c.script, host, out.string());
    EXPECT_FALSE(run.ok) << c.script;
    EXPECT_NE(run.error.find(c.reason), std::string::npos) << run.error;
  }
  // The error text alone does not prove that nothing was written, so both link targets are
  // checked: the file keeps its words and the real folder gets no board.json.
  std::ifstream in(victim);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "keep me");
  EXPECT_FALSE(fs::exists(out / "real/board.json"));
}

TEST(HeadlessScript, AHugeLineEndsWithOneShortError) {
  // 10 << 20 is 10 x 1048576 = 10485760 bytes. The error reports this size and must not quote the
  // line itself.
  const std::string huge(10u << 20, 'x');
  const ScriptParse parse = ParseScript("wait 1\n" + huge + "\n");
  ASSERT_FALSE(parse.ok());
  EXPECT_EQ(*parse.error, "line 2: is 10485760 bytes long; at most 1000 are allowed");
  // A bad line within the limit is quoted shortly.
  const ScriptParse bad = ParseScript("tap " + std::string(900, 'n') + " extra words here\nbogus " + std::string(900, 'y'));
  // The two lines are 921 and 906 bytes long, under the limit of 1000, so the refusal is not about
  // length. Quoting either whole would break the 200 bound.
  ASSERT_FALSE(bad.ok());
  EXPECT_LT(bad.error->size(), 200u) << *bad.error;
}

}  // namespace
