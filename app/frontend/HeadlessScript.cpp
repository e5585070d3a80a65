/*
 * Turns a text script into commands and plays them on a game through the ScriptHost interface, so
 * nothing here depends on the real game. ParseScript cuts the text into lines and hands each to
 * ParseScriptLine, which checks the arguments and their ranges; it stops at the first bad line.
 * RunScript then carries the commands out in order, passing time only through host.Frame, and ends
 * early when the game quits or a command fails. Both stages report errors in the same form, with
 * the line number, the quoted line and the reason. Files are written below the output folder: the
 * parser checks the path's text, and the runner checks what is on the disk just before writing.
 */
#include "frontend/HeadlessScript.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

// The carriage return counts as a blank so that scripts with CRLF line ends parse alike;
// ParseScript has already cut at the newline.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A '#' at the start or after a blank begins a comment.
std::string_view StripComment(std::string_view s) {
  // A '#' inside a word stays: "tap a#b # note" is cut to "tap a#b ".
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == '#' && (i == 0 || IsBlank(s[i - 1]))) return s.substr(0, i);
  return s;
}

// The words are views into s, so they are good only as long as its text is. Runs of blanks give no
// empty words.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    size_t j = i;
    while (j < s.size() && !IsBlank(s[j])) ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

std::optional<long long> ReadInt(std::string_view s) {
  long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole word must be the number: "12x" stops early and is refused, and a value too big for
  // long long comes back as an error in ec.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> ReadNumber(std::string_view s) {
  // strtod, not from_chars: the browser build's standard library has no floating-point
  // from_chars. The game never changes the C locale, so the decimal point is '.'.
  // Plain decimals only, as before: no blanks, sign '+' or hexadecimal.
  if (s.empty() || s.find_first_of(" \t\n\r\f\v+xX") != std::string_view::npos) return std::nullopt;
  // strtod needs a terminated string, which a view into the middle of a line is not.
  const std::string text(s);
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old value would be
  // mistaken for a new error.
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  // Each test catches something different: "1e999" is out of range, "5s" leaves text over, and
  // "inf" or "nan" is read without complaint but is not finite.
  if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A path inside the output folder: relative, no "..", no backslash or control character.
bool IsSafeRelativePath(std::string_view p) {
  if (p.empty() || p.front() == '/') return false;
  for (unsigned char c : p)
    if (c == '\\' || c < 0x20 || c == 0x7F) return false;
  size_t start = 0;
  // Looks at whole segments between slashes, so "a/../b" is refused while "a..b" passes.
  while (start <= p.size()) {
    const size_t slash = p.find('/', start);
    const std::string_view seg = p.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (seg == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  // A path ending in a slash names a folder, not a file.
  return p.back() != '/';
}

// A line as an error quotes it: short, whatever the line.
std::string Quoted(std::string_view line) {
  if (line.size() <= headless::kQuotedBytes) return std::string(line);
  return std::string(line.substr(0, headless::kQuotedBytes)) + "...";
}

// Why out/relative cannot be written, or empty. Output stays inside the output folder:
// nothing on the way, nor the file itself, may be a symbolic link.
std::string OutputProblem(const fs::path& out, const std::string& relative) {
  // Walks down one part at a time: for "shots/day/a.png" it looks at out/shots, then
  // out/shots/day, then the file. Parts that do not exist yet pass, since they are created later.
  fs::path at = out;
  const fs::path rel(relative);
  for (auto it = rel.begin(); it != rel.end(); ++it) {
    at /= *it;
    std::error_code ec;
    // symlink_status describes the link itself; status would follow it and hide it. With ec given,
    // a missing part does not throw.
    const fs::file_status st = fs::symlink_status(at, ec);
    if (fs::is_symlink(st)) return fmt::format("{} is a symbolic link; output is not written through links", at.string());
    // The last part is the file to write, so it may exist and need not be a folder.
    if (std::next(it) == rel.end()) break;
    if (fs::exists(st) && !fs::is_directory(st)) return fmt::format("{} is not a folder", at.string());
  }
  return {};
}

bool WriteText(const fs::path& path, const std::string& text) {
  std::error_code ec;
  // A failure here is not looked at, because opening the file then fails and the result at the end
  // is false.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!text.empty() && text.back() != '\n') out << '\n';
  // Closed before the stream is tested, so that an error in flushing the last buffered bytes
  // counts too.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

// Null means two things: a blank or comment line, which leaves error untouched, or a bad line,
// which sets it. A caller that must tell them apart passes in an empty string.
std::optional<ScriptCommand> ParseScriptLine(std::string_view raw, int lineNumber, std::string* error) {
  const std::string_view line = Trim(StripComment(raw));
  if (line.empty()) return std::nullopt;
  const std::vector<std::string_view> w = Words(line);
  ScriptCommand cmd;
  cmd.line = lineNumber;
  cmd.text = std::string(line);
  // There is always a first word, as the trimmed line is not empty.
  const std::string_view name = w[0];
  const auto fail = [&](std::string reason) -> std::optional<ScriptCommand> {
    if (error) *error = fmt::format("line {}: {}: {}", lineNumber, Quoted(line), reason);
    return std::nullopt;
  };
  const auto argCount = [&](size_t n) { return w.size() == n + 1; };

  if (name == "wait") {
    if (!argCount(1)) return fail("expected wait SECONDS");
    const auto s = ReadNumber(w[1]);
    if (!s || *s < 0) return fail("SECONDS must be a number of at least 0");
    // The count is compared as a double before the cast, since a huge wait would not fit an int. A
    // wait of less than half a frame rounds to no frames.
    const double frames = std::round(*s / headless::kFrameSeconds);
    if (frames > static_cast<double>(headless::kMaxFrames)) return fail("too long");
    cmd.kind = ScriptCommand::Kind::Frames;
    cmd.frames = static_cast<int>(frames);
  } else if (name == "frames") {
    if (!argCount(1)) return fail("expected frames N");
    const auto n = ReadInt(w[1]);
    if (!n || *n < 0) return fail("N must be a whole number of at least 0");
    // Checked while still a long long, so the narrowing below cannot lose anything.
    if (*n > headless::kMaxFrames) return fail("too many frames");
    cmd.kind = ScriptCommand::Kind::Frames;
    cmd.frames = static_cast<int>(*n);
  } else if (name == "down" || name == "move" || name == "up") {
    if (!argCount(2)) return fail(fmt::format("expected {} X Y", name));
    const auto x = ReadNumber(w[1]);
    const auto y = ReadNumber(w[2]);
    if (!x || !y) return fail("X and Y must be numbers");
    cmd.kind = name == "down" ? ScriptCommand::Kind::Down
             : name == "move" ? ScriptCommand::Kind::Move
                              : ScriptCommand::Kind::Up;
    cmd.point = {static_cast<float>(*x), static_cast<float>(*y)};
  } else if (name == "wheel") {
    if (!argCount(3)) return fail("expected wheel X Y STEPS");
    const auto x = ReadNumber(w[1]);
    const auto y = ReadNumber(w[2]);
    const auto steps = ReadNumber(w[3]);
    if (!x || !y || !steps || std::abs(*steps) > 1000) return fail("X, Y and STEPS must be numbers (STEPS at most 1000 either way)");
    cmd.kind = ScriptCommand::Kind::Wheel;
    cmd.point = {static_cast<float>(*x), static_cast<float>(*y)};
    cmd.steps = static_cast<float>(*steps);
  } else if (name == "drag") {
    if (!argCount(4)) return fail("expected drag R1 C1 R2 C2");
    int v[4];
    for (int i = 0; i < 4; ++i) {
      const auto n = ReadInt(w[i + 1]);
      if (!n || *n < 0 || *n > 10000) return fail("rows and columns must be whole numbers of at least 0");
      v[i] = static_cast<int>(*n);
    }
    cmd.kind = ScriptCommand::Kind::Drag;
    cmd.fromRow = v[0];
    cmd.fromCol = v[1];
    cmd.toRow = v[2];
    cmd.toCol = v[3];
  } else if (name == "tap") {
    if (w.size() < 2) return fail("expected tap NODE");
    cmd.kind = ScriptCommand::Kind::Tap;
    // Takes the rest of the line instead of one word, so a node's path may hold blanks: "tap Main
    // Menu/Play" looks for "Main Menu/Play".
    cmd.arg = std::string(Trim(line.substr(name.size())));
  } else if (name == "key") {
    // The name is looked up only when there is exactly one argument, so w[1] exists; a wrong count
    // and an unknown key give the same error.
    const std::optional<ui::Key> key = argCount(1) ? ui::KeyFromName(w[1]) : std::nullopt;
    if (!key) return fail("expected key back|up|down|left|right|enter|space|tab|shift+tab");
    cmd.kind = ScriptCommand::Kind::Key;
    cmd.key = *key;
    cmd.arg = std::string(w[1]);
  } else if (name == "away") {
    if (!argCount(1)) return fail("expected away SECONDS");
    const auto s = ReadNumber(w[1]);
    if (!s || *s < 0) return fail("SECONDS must be a number of at least 0");
    if (*s > headless::kMaxAwaySeconds) return fail("too long");
    cmd.kind = ScriptCommand::Kind::Away;
    cmd.seconds = *s;
  } else if (name == "view") {
    if (!argCount(2)) return fail("expected view W H");
    const auto x = ReadNumber(w[1]);
    const auto y = ReadNumber(w[2]);
    if (!x || !y || *x < 1 || *y < 1 || *x > 100000 || *y > 100000) return fail("W and H must be sizes of at least 1");
    cmd.kind = ScriptCommand::Kind::View;
    cmd.point = {static_cast<float>(*x), static_cast<float>(*y)};
  } else if (name == "restart") {
    if (!argCount(0)) return fail("expected restart");
    cmd.kind = ScriptCommand::Kind::Restart;
  } else if (name == "screenshot" || name == "dump-state" || name == "dump-board" || name == "dump-tree") {
    if (!argCount(1)) return fail(fmt::format("expected {} FILE", name));
    if (!IsSafeRelativePath(w[1])) return fail("the file must be a relative path inside the output folder");
    cmd.arg = std::string(w[1]);
    if (name == "screenshot") {
      cmd.kind = ScriptCommand::Kind::Screenshot;
      // "shots/a" becomes "shots/a.png". The test minds case, so "a.PNG" becomes "a.PNG.png".
      if (!cmd.arg.ends_with(".png")) cmd.arg += ".png";
    } else {
      cmd.kind = name == "dump-state" ? ScriptCommand::Kind::DumpState
               : name == "dump-board" ? ScriptCommand::Kind::DumpBoard
                                      : ScriptCommand::Kind::DumpTree;
    }
  } else {
    return fail("unknown command");
  }
  return cmd;
}

// On an error the commands read before it stay in the result, so the caller has to look at error
// before running them. Blank and comment lines are counted, which keeps the numbers those of the
// script's text.
ScriptParse ParseScript(std::string_view text) {
  ScriptParse result;
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    const size_t nl = text.find('\n', start);
    const std::string_view raw = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    ++lineNumber;
    // Measured on the raw line, comment and blanks included, before any of it is parsed.
    if (raw.size() > headless::kMaxLineBytes) {
      result.error = fmt::format("line {}: is {} bytes long; at most {} are allowed", lineNumber, raw.size(),
                                 headless::kMaxLineBytes);
      return result;
    }
    std::string error;
    if (auto cmd = ParseScriptLine(raw, lineNumber, &error)) {
      result.commands.push_back(std::move(*cmd));
    } else if (!error.empty()) {
      result.error = std::move(error);
      return result;
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return result;
}

ScriptRun RunScript(const std::vector<ScriptCommand>& commands, ScriptHost& host, const std::string& outFolder) {
  ScriptRun run;
  const fs::path out(outFolder.empty() ? std::string(".") : outFolder);
  // Returns a copy of run, whose commandsRun then counts the commands finished before the failing
  // one.
  const auto fail = [&](const ScriptCommand& c, const std::string& reason) {
    run.ok = false;
    run.error = fmt::format("line {}: {}: {}", c.line, Quoted(c.text), reason);
    return run;
  };
  const auto frames = [&](int n) {
    // Stops as soon as the game asks to quit, so the rest of a long wait is not played.
    for (int i = 0; i < n && !host.QuitRequested(); ++i) host.Frame(headless::kFrameSeconds);
  };

  for (const ScriptCommand& c : commands) {
    if (host.QuitRequested()) {
      run.quit = true;
      Log::Info("[HeadlessScript] The game quit before line {}", c.line);
      return run;
    }
    switch (c.kind) {
      case ScriptCommand::Kind::Frames:
        frames(c.frames);
        break;
      // Down, move and up pass no time of their own; the script adds frames or wait between them,
      // which lets it shape a gesture freely.
      case ScriptCommand::Kind::Down:
        host.PointerDown(c.point);
        break;
      case ScriptCommand::Kind::Move:
        host.PointerMove(c.point);
        break;
      case ScriptCommand::Kind::Up:
        host.PointerUp(c.point);
        break;
      case ScriptCommand::Kind::Wheel:
        host.Wheel(c.point, c.steps);
        frames(1);
        break;
      case ScriptCommand::Kind::Drag: {
        // Both cells are found before the pointer goes down, so a wrong target fails without
        // leaving a press half done.
        const auto from = host.CellCentre(c.fromRow, c.fromCol);
        const auto to = host.CellCentre(c.toRow, c.toCol);
        if (!from) return fail(c, fmt::format("no grid cell {},{} on the active board", c.fromRow, c.fromCol));
        if (!to) return fail(c, fmt::format("no grid cell {},{} on the active board", c.toRow, c.toCol));
        host.PointerDown(*from);
        frames(1);
        // Counts from 1 because the press was already at the start; the last step has a fraction
        // of exactly 1 and lands on the target. Each move gets its own frame, so the game sees a
        // path and not a jump.
        for (int i = 1; i <= headless::kDragSteps; ++i) {
          host.PointerMove(ui::Lerp(*from, *to, static_cast<float>(i) / headless::kDragSteps));
          frames(1);
        }
        host.PointerUp(*to);
        frames(1);
        break;
      }
      case ScriptCommand::Kind::Tap: {
        // The centre is looked up once: the release goes where the press was, even if the node
        // moves in the frame between.
        const auto centre = host.NodeCentre(c.arg);
        if (!centre) return fail(c, fmt::format("no visible node {}", c.arg));
        host.PointerDown(*centre);
        frames(1);
        host.PointerUp(*centre);
        frames(1);
        break;
      }
      case ScriptCommand::Kind::Key:
        // The back key is polled once per frame: one frame lets it act.
        host.Key(c.key);
        frames(1);
        break;
      case ScriptCommand::Kind::Away: {
        host.AppPause(true);
        // About one frame per second away, up to the cap. 2.5 seconds give 3 frames of about 0.83
        // seconds; beyond the cap the frames grow longer instead, so the total stays c.seconds.
        // For 0 seconds n is 0 and the loop, with its division, does not run.
        const int n = std::min(headless::kMaxAwayFrames, static_cast<int>(std::ceil(c.seconds)));
        for (int i = 0; i < n && !host.QuitRequested(); ++i) host.Frame(c.seconds / n);
        // Sent even when a quit cut the loop short, so each pause is matched by a resume.
        host.AppPause(false);
        frames(1);
        break;
      }
      case ScriptCommand::Kind::View:
        host.View(c.point);
        frames(1);
        break;
      case ScriptCommand::Kind::Restart:
        // No frame is run after a restart; the next command meets the new game before its first
        // step.
        if (!host.Restart()) return fail(c, "the game cannot be restarted here");
        break;
      case ScriptCommand::Kind::Screenshot: {
        const fs::path path = out / c.arg;
        // Checked before any folder is created, so that create_directories does not go through a
        // link.
        if (const std::string problem = OutputProblem(out, c.arg); !problem.empty()) return fail(c, problem);
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        if (!host.Screenshot(path.string())) return fail(c, fmt::format("cannot write {}", path.string()));
        break;
      }
      case ScriptCommand::Kind::DumpState:
      case ScriptCommand::Kind::DumpBoard:
      case ScriptCommand::Kind::DumpTree: {
        // The text is taken before the path is checked; no frame runs in between, so the dump
        // shows the game as the previous command left it.
        const std::string text = c.kind == ScriptCommand::Kind::DumpState ? host.StateText()
                               : c.kind == ScriptCommand::Kind::DumpBoard ? host.BoardText()
                                                                          : host.TreeText();
        const fs::path path = out / c.arg;
        if (const std::string problem = OutputProblem(out, c.arg); !problem.empty()) return fail(c, problem);
        if (!WriteText(path, text)) return fail(c, fmt::format("cannot write {}", path.string()));
        break;
      }
    }
    ++run.commandsRun;
  }
  // The check at the top of the loop does not see a quit caused by the last command.
  run.quit = host.QuitRequested();
  return run;
}
