#pragma once
// Runs a headless script over a game session, whatever the front end: the SDL front end
// hands in its software canvas to write screenshots, a logic run the recording canvas.
// The script format is in frontend/HeadlessScript.h.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/HeadlessScript.h"

class GameSession;

// Draws the current frame and writes it to path; false when that failed.
using ScreenshotWriter = std::function<bool(const std::string& path)>;

// Reads and parses a script file; nullopt with "<path>: <reason>" in *error when the file
// cannot be read or a line is bad (a bad line fails before anything starts).
std::optional<std::vector<ScriptCommand>> LoadScriptFile(const std::string& path, std::string* error);

// What a caller of SessionScriptHost hears of besides the game itself.
struct SessionHostHooks {
  std::function<void()> beforeFrame;          // before every session frame
  std::function<void()> afterFrame;           // after every session frame
  std::function<void()> afterRestart;         // once a restart built the new game
  std::function<void(bool paused)> onPause;   // the app went to the background or came back
};

// The script host over a session: a script frame is a session frame, a restart reopens
// the session on the same data, away pauses the game.
std::unique_ptr<GameScriptHost> SessionScriptHost(GameSession& session, ScreenshotWriter screenshot,
                                                  SessionHostHooks hooks = {});

// Runs the commands, a session frame for each script frame, into outFolder (made if
// missing). The end of a script is the player closing the game: it asks to quit, so
// dropping the session saves like a quit.
ScriptRun RunScriptOn(GameSession& session, const std::vector<ScriptCommand>& commands, const std::string& outFolder,
                      ScreenshotWriter screenshot);

// The screenshot writer of a logic run: draws the frame on a recording canvas and writes
// one line per draw call (kind, rectangle, text or picture) to the path with ".draws.txt"
// in place of ".png". Fails when a clip or opacity push was left unpopped.
ScreenshotWriter RecordingScreenshots(GameSession& session);
