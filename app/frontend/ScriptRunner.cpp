// Headless scripts over a game session, on any canvas.
#include "frontend/ScriptRunner.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "frontend/GameSession.h"
#include "platform/RegularFile.h"
#include "ui/RecordingCanvas.h"

namespace fs = std::filesystem;

// Turns a script file into commands and runs them against a game session. The whole file is read
// and parsed first, so one bad line means no commands are returned. RunScriptOn wraps the session
// in a host whose callbacks ask the session for its game each time, because a restart replaces
// that game. RecordingScreenshots supplies a writer that stores a frame's draw calls as text.
// These callbacks hold the session by reference, so it must outlive them.
std::optional<std::vector<ScriptCommand>> LoadScriptFile(const std::string& path, std::string* error) {
  // A script from a device or a pipe, or a huge one, ends with one line, not a stall.
  RegularFileRead read = ReadRegularFile(path, headless::kMaxScriptBytes);
  if (!read.text) {
    if (error) *error = fmt::format("cannot read the script {}: it {}", path, read.problem);
    return std::nullopt;
  }
  ScriptParse parse = ParseScript(*read.text);
  if (!parse.ok()) {
    if (error) *error = fmt::format("{}: {}", path, *parse.error);
    return std::nullopt;
  }
  return std::move(parse.commands);
}

std::unique_ptr<GameScriptHost> SessionScriptHost(GameSession& session, ScreenshotWriter screenshot,
                                                  SessionHostHooks hooks) {
  // The hooks become locals so that the lambdas below can capture them by copy; an empty one is
  // skipped.
  auto beforeFrame = std::move(hooks.beforeFrame);
  auto afterFrame = std::move(hooks.afterFrame);
  auto afterRestart = std::move(hooks.afterRestart);
  auto onPause = std::move(hooks.onPause);
  auto host = std::make_unique<GameScriptHost>(
      session.GetGame(),
      [&session, beforeFrame, afterFrame](double dt) {
        if (beforeFrame) beforeFrame();
        session.Frame(dt);
        if (afterFrame) afterFrame();
      },
      std::move(screenshot),
      [&session, afterRestart]() -> Game* {
        // A failed restart returns null before afterRestart, which therefore hears only of a new
        // game.
        if (!session.Restart()) return nullptr;
        if (afterRestart) afterRestart();
        return &session.GetGame();
      },
      [&session, onPause](bool paused) {
        session.GetGame().OnApplicationPause(paused);
        if (onPause) onPause(paused);
      });
  host->FollowGame([&session] { return &session.GetGame(); });
  return host;
}

ScriptRun RunScriptOn(GameSession& session, const std::vector<ScriptCommand>& commands, const std::string& outFolder,
                      ScreenshotWriter screenshot) {
  std::error_code ec;
  fs::create_directories(outFolder, ec);
  // The host is a temporary, destroyed at the end of this statement, before the game is asked to
  // quit.
  ScriptRun run = RunScript(commands, *SessionScriptHost(session, std::move(screenshot)), outFolder);
  // A restart that failed leaves no game to ask.
  if (run.ok && !session.GetGame().QuitRequested()) session.GetGame().RequestQuit();
  return run;
}

namespace {

const char* KindName(ui::DrawCall::Kind kind) {
  switch (kind) {
    case ui::DrawCall::Kind::Rect: return "rect";
    case ui::DrawCall::Kind::Picture: return "picture";
    case ui::DrawCall::Kind::Text: return "text";
  }
  return "?";
}

}  // namespace

ScreenshotWriter RecordingScreenshots(GameSession& session) {
  return [&session](const std::string& path) {
    ui::RecordingCanvas canvas;
    session.Render(canvas);
    // Checked before the file is opened, so an unbalanced frame leaves an earlier file as it was.
    if (!canvas.Balanced()) return false;
    std::string target = path;
    // "menu.png" becomes "menu.draws.txt"; a name without the ending just gains the new one.
    if (target.ends_with(".png")) target.resize(target.size() - 4);
    target += ".draws.txt";
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target, ec))) return false;  // never written through a link
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    for (const ui::DrawCall& c : canvas.Calls()) {
      out << fmt::format("{} {:.0f} {:.0f} {:.0f} {:.0f}", KindName(c.kind), c.rect.x, c.rect.y, c.rect.w, c.rect.h);
      if (c.kind == ui::DrawCall::Kind::Text) {
        std::string text = c.text;
        // Each newline becomes a backslash and an n, keeping a call on one line. A break at index
        // 1 fills 1 and 2, so the search resumes at 3.
        for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.replace(at, 1, "\\n");
        out << ' ' << text;
      }
      if (c.kind == ui::DrawCall::Kind::Picture) out << ' ' << c.picture;
      out << '\n';
    }
    // Flushing first lets a failed open or a late write error turn the result false.
    return static_cast<bool>(out.flush());
  };
}
