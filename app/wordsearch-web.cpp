// wordsearch in a browser page: the composition root of the WebAssembly build. The
// page (index.html) mounts the data folder on IndexedDB before main; main builds the
// canvas, the services and the game, and the page's animation frames drive it.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "board/BoardBench.h"
#include "core/WordSearchController.h"
#include "platform/BuildDefine.h"
#include "platform/Log.h"
#include "platform/TextRules.h"
#include "platform/Texts.h"
#include "platform/Utf.h"
#include "look/GameArt.h"
#include "ui/AccessibleTree.h"
#include "ui/CanvasScript.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebGlue.h"
#include "platform/web/WebPictures.h"
#include "frontend/GameSession.h"
#include "screens/Game.h"
#include "web/WebServices.h"
#include "ui/ViewShape.h"

namespace {

// A stall (a debugger, a busy tab) counts as this much time at most.
constexpr double kMaxFrameSeconds = 0.1;
// Script time a frame may spend painting pictures (always at least one).
constexpr double kPaintBudgetMs = 16;
const ui::Color kBars = ui::Color::FromBytes(0x2B, 0x33, 0x4F);

struct WebApp {
  catalog::Catalog content;
  WebPictures pictures;
  WebCanvas canvas{pictures};
  std::unique_ptr<GameSession> session;
  Game* game = nullptr;
  double lastMs = -1;
  bool hidden = false;
  // Time stands still (for the tests: a frame that can be drawn again unchanged).
  bool frozen = false;
  // CSS pixels of the canvas, its pixel ratio and the safe area of the view within it.
  float cssW = 1, cssH = 1, dpr = 1;
  ui::Rect safe;
  // The accessible layer: described again this often, or at once after input.
  static constexpr double kAccessibleEverySeconds = 0.25;
  double accessibleWait = 0;
  std::string accessibleSent;
  // A finger or the mouse is down: a drag changes nothing a screen reader reads, so the
  // view is described again only once it lifts.
  bool pointerDown = false;
  // Script time of describing the view, and how often, for the figures.
  double accessibleMs = 0;
  uint64_t accessibleCount = 0;
  // Script time of the frame's parts (step, recording the view, drawing), for the figures.
  double phaseMs[3] = {};
  uint64_t phaseFrames = 0;
  // Script time of the start: loading the content, building the game; the frames up to
  // the first drawn one.
  double startMs[3] = {};
  bool firstDrawn = false;
  // Frames not drawn for pictures still to paint.
  uint64_t framesHeld = 0;

  void Fit() {
    float m[7] = {};
    if (!ws_canvas_metrics(m)) return;
    cssW = std::max(1.0f, m[0]);
    cssH = std::max(1.0f, m[1]);
    dpr = m[2] > 0 ? m[2] : 1;
    // Safe area: CSS insets (top, right, bottom, left), kept inside the canvas.
    const float top = std::clamp(m[3], 0.0f, cssH / 3), right = std::clamp(m[4], 0.0f, cssW / 3);
    const float bottom = std::clamp(m[5], 0.0f, cssH / 3), left = std::clamp(m[6], 0.0f, cssW / 3);
    safe = {left * dpr, top * dpr, (cssW - left - right) * dpr, (cssH - top - bottom) * dpr};
    game->SetReferenceSize(ui::ReferenceSizeFor(safe.w, safe.h));
    canvas.SetViewport(game->ReferenceSize(), safe);
    // A page cannot know the screen's true density: a CSS pixel is about 1/160 inch on a
    // touch screen and 1/96 on a desktop monitor.
    static const float cssPerInch = EM_ASM_INT({ return window.matchMedia('(pointer: coarse)').matches ? 160 : 96; });
    if (safe.w > 0) game->SetViewDensity(cssPerInch * dpr * game->ReferenceSize().x / safe.w);
    canvas.Invalidate();
  }

  ui::Vec2 CssToReference(float x, float y) const { return canvas.DeviceToReference({x * dpr, y * dpr}); }
  ui::Vec2 ReferenceToCss(ui::Vec2 p) const {
    const ui::Vec2 d = canvas.ReferenceToDevice(p);
    return {d.x / dpr, d.y / dpr};
  }

  // True when the frame was drawn (the view changed).
  bool Frame(double nowMs) {
    const double dt = lastMs < 0 || frozen ? 0 : std::clamp((nowMs - lastMs) / 1000.0, 0.0, kMaxFrameSeconds);
    lastMs = nowMs;
    const double t0 = emscripten_get_now();
    session->Frame(dt);
    // A change of language builds the game again: the one held before is gone.
    game = &session->GetGame();
    FollowLanguage();
    const double t1 = emscripten_get_now();
    if (game->QuitRequested()) {
      // A page cannot close itself. The game is saved: it goes back to where the player
      // came from, or, opened on its own, closes the question and plays on.
      game->CancelQuit();
      if (!ws_leave_page()) game->BackKey();
    }
    Fit();
    // A frame that would paint for long draws nothing yet: the pictures it still lacks
    // are painted over the next frames, and the page stays responsive between them.
    pictures.BeginFrame(kPaintBudgetMs);
    canvas.BeginFrame();
    game->Render(canvas);
    pictures.EndFrame();
    const double t2 = emscripten_get_now();
    const bool drew = !pictures.Missed() && canvas.EndFrame();
    const double t3 = emscripten_get_now();
    phaseMs[0] += t1 - t0;
    phaseMs[1] += t2 - t1;
    phaseMs[2] += t3 - t2;
    if (!firstDrawn) {
      startMs[2] += t3 - t0;
      firstDrawn = drew;
    }
    if (pictures.Missed()) ++framesHeld;
    ++phaseFrames;
    accessibleWait -= dt > 0 ? dt : 1.0 / 60;
    if (accessibleWait <= 0 && !pointerDown) SendAccessible();
    return drew;
  }

  // Every language but English comes in a file of its own, fetched into the content folder
  // (web/pre.js): the page fetches the one it expects before the game starts.
  static bool HasLanguage(const std::string& code) {
    return code == "en" || std::filesystem::exists(std::string(WORDSEARCH_CONTENT_DIR) + "/locale/" + code + ".po");
  }
  static void FetchLanguage(const std::string& code, bool rebuildWhenLoaded) {
    EM_ASM({ Module.loadLanguage(UTF8ToString($0), function () { Module._ws_language_loaded($1); }); }, code.c_str(),
           rebuildWhenLoaded ? 1 : 0);
  }
  // The language the game shows is remembered by the page for the next start; one the
  // page did not expect (a choice the page never saw) is fetched and the game built again.
  void FollowLanguage() {
    const std::string& code = tr::LanguageInUse();
    if (code == shownLanguage) return;
    shownLanguage = code;
    EM_ASM({ try { localStorage.setItem('wordsearch-language', UTF8ToString($0)); } catch (e) {} }, code.c_str());
    if (!HasLanguage(code)) FetchLanguage(code, true);
  }
  // A language chosen in Settings: the new game waits for its texts and lists.
  bool ReadyToRebuild(Game& asking) {
    const std::string code = asking.Controller().LanguageToShow();
    if (HasLanguage(code)) return true;
    if (fetching != code) {
      fetching = code;
      fetched = false;
      FetchLanguage(code, false);
    }
    // One that could not be fetched (offline) is shown in English rather than never.
    return fetched;
  }
  std::string shownLanguage;
  std::string fetching;
  bool fetched = false;

  // The page's layer of HTML elements over the canvas follows the view: sent when it
  // changed, with what to announce.
  void SendAccessible() {
    const double t0 = emscripten_get_now();
    Describe();
    accessibleMs += emscripten_get_now() - t0;
    ++accessibleCount;
  }

  void Describe() {
    accessibleWait = kAccessibleEverySeconds;
    const ui::AccessibleFrame frame = game->DescribeAccessible();
    nlohmann::json items = nlohmann::json::array();
    for (const ui::AccessibleItem& item : frame.items) {
      const ui::Vec2 a = ReferenceToCss({item.rect.x, item.rect.y});
      const ui::Vec2 b = ReferenceToCss({item.rect.x + item.rect.w, item.rect.y + item.rect.h});
      nlohmann::json j = {{"role", ui::RoleName(item.role)}, {"label", item.label}, {"parent", item.parent},
                          {"rect", {std::round(a.x), std::round(a.y), std::round(b.x - a.x), std::round(b.y - a.y)}}};
      if (!item.value.empty()) j["value"] = item.value;
      if (item.role == ui::Role::Switch || item.role == ui::Role::ListItem) j["checked"] = item.checked;
      if (item.focused) j["focused"] = true;
      items.push_back(std::move(j));
    }
    std::string dump = items.dump();
    const std::string screen = game->DumpState().value("screen", "");
    dump += screen;
    if (dump == accessibleSent && frame.said.empty()) return;
    accessibleSent = std::move(dump);
    const std::string message =
        nlohmann::json{{"items", items}, {"said", frame.said}, {"screen", screen}}.dump();
    EM_ASM({ if (window.wordsearchAccess) window.wordsearchAccess.update(UTF8ToString($0)); }, message.c_str());
  }

  // Hidden (another tab, the phone locked, the page left) and back: the game pauses and
  // saves; no frame runs while hidden, so no board time passes.
  void SetHidden(bool h) {
    if (h == hidden) return;
    hidden = h;
    game->OnApplicationPause(h);
    lastMs = -1;
  }
};

WebApp* g_app = nullptr;

std::string g_reply;
const char* Reply(std::string text) {
  g_reply = std::move(text);
  return g_reply.c_str();
}

}  // namespace

extern "C" {

// One animation frame; 1 when it drew.
EMSCRIPTEN_KEEPALIVE int ws_frame(double nowMs) { return g_app && !g_app->hidden && g_app->Frame(nowMs) ? 1 : 0; }

// kind: 0 down, 1 move, 2 up, 3 cancel (a second finger came); CSS pixels within the canvas.
EMSCRIPTEN_KEEPALIVE void ws_pointer(int kind, float x, float y) {
  if (!g_app) return;
  const ui::Vec2 p = g_app->CssToReference(x, y);
  // A press or a release may change what a screen reader finds; the moves of a drag
  // change nothing it reads, and describing the view after each would cost the frame.
  if (kind != 1) g_app->accessibleWait = 0;
  g_app->pointerDown = kind != 2;
  if (kind == 0) g_app->game->PointerDown(p);
  else if (kind == 1) g_app->game->PointerMove(p);
  else if (kind == 3) g_app->game->PointerCancel();
  else g_app->game->PointerUp(p);
}

// The wheel or a touchpad's scroll over x, y (CSS pixels) in wheel steps, positive y
// showing what lies above; zoom: with Ctrl held (a touchpad's pinch comes so too).
// 1 when the game took it (Ctrl+wheel where no board zooms is the page's own zoom).
EMSCRIPTEN_KEEPALIVE int ws_wheel(float x, float y, float dx, float dy, int zoom) {
  if (!g_app) return 0;
  g_app->accessibleWait = 0;
  const ui::Vec2 p = g_app->CssToReference(x, y);
  if (!zoom) {
    g_app->game->Wheel(p, {dx, dy});
    return 1;
  }
  if (!g_app->game->ZoomOffered()) return 0;
  g_app->game->ZoomWheel(p, dy);
  return 1;
}

// One step of a two-finger touch (CSS pixels): what lay under the old centre is scaled and
// moved under the new one.
EMSCRIPTEN_KEEPALIVE void ws_pinch(float fromX, float fromY, float toX, float toY, float scale) {
  if (!g_app) return;
  g_app->accessibleWait = 0;
  g_app->game->Pinch(g_app->CssToReference(fromX, fromY), g_app->CssToReference(toX, toY), scale);
}

// Ctrl with + (1), - (-1) or 0 (0): 1 when a board took it, else the page zooms itself.
EMSCRIPTEN_KEEPALIVE int ws_zoom_key(int direction) {
  if (!g_app || !g_app->game->ZoomOffered()) return 0;
  g_app->game->Key(direction > 0 ? ui::Key::ZoomIn : direction < 0 ? ui::Key::ZoomOut : ui::Key::ZoomReset);
  g_app->accessibleWait = 0;
  return 1;
}

EMSCRIPTEN_KEEPALIVE void ws_back() {
  if (g_app) g_app->game->BackKey();
}

// A key, in the order of ui::Key (up, down, left, right, enter, space, tab, shift+tab, back).
EMSCRIPTEN_KEEPALIVE void ws_key(int key) {
  if (!g_app || key < 0 || key > static_cast<int>(ui::Key::Back)) return;
  g_app->game->Key(static_cast<ui::Key>(key));
  g_app->accessibleWait = 0;
}

// Typed text (UTF-8) for the popup that takes typing: "\b" erases.
EMSCRIPTEN_KEEPALIVE void ws_type(const char* utf8) {
  if (g_app && utf8) g_app->game->TypeText(utf8);
}

// A word list file the player picked or dropped, written by the page to this path of the
// in-memory file system: read (size-checked) and imported as the desktop does a dropped file.
EMSCRIPTEN_KEEPALIVE void ws_import(const char* path) {
  if (g_app && path) g_app->session->ImportWordListFile(path, "");
}

// A text of the message catalog in the player's language, for what the page itself shows.
EMSCRIPTEN_KEEPALIVE const char* ws_text(const char* key) { return Reply(key ? tr::Text(key) : std::string()); }
// The language in use as a page's lang names it ("pt-BR").
EMSCRIPTEN_KEEPALIVE const char* ws_language() {
  std::string code = tr::LanguageInUse();
  std::replace(code.begin(), code.end(), '_', '-');
  return Reply(code);
}

// A language's texts and lists arrived that the game in play lacks: built again with them.
// rebuild 0: the fetch a new build waits for is over (ReadyToRebuild).
EMSCRIPTEN_KEEPALIVE void ws_language_loaded(int rebuild) {
  if (!g_app) return;
  if (!rebuild) {
    g_app->fetched = true;
    return;
  }
  g_app->session->Rebuild();
  g_app->game = &g_app->session->GetGame();
}

// What the browser says the player prefers (prefers-color-scheme, prefers-reduced-motion),
// for the comfort settings that follow the system.
EMSCRIPTEN_KEEPALIVE void ws_system_preferences(int dark, int reducedMotion) {
  if (g_app) g_app->game->SetSystemPreferences(dark != 0, reducedMotion != 0);
}

EMSCRIPTEN_KEEPALIVE void ws_visibility(int hidden) {
  if (g_app) g_app->SetHidden(hidden != 0);
}

#if WORDSEARCH_WEB_TEST_HOOKS
// Test hooks: the page's state as JSON, for the browser tests.
EMSCRIPTEN_KEEPALIVE const char* ws_test_state() {
  if (!g_app) return Reply("null");
  nlohmann::json s = g_app->game->DumpState();
  s["framesDrawn"] = g_app->canvas.FramesDrawn();
  s["framesSkipped"] = g_app->canvas.FramesSkipped();
  s["drawnOps"] = g_app->canvas.OpsDrawn();
  s["framesPartial"] = g_app->canvas.FramesPartial();
  s["framesHeld"] = g_app->framesHeld;
  s["pictures"] = g_app->pictures.UploadCount();
  s["keptPictures"] = g_app->pictures.KeptCount();
  s["phaseMs"] = {g_app->phaseMs[0], g_app->phaseMs[1], g_app->phaseMs[2]};
  s["phaseFrames"] = g_app->phaseFrames;
  s["accessibleMs"] = g_app->accessibleMs;
  s["accessibleCount"] = g_app->accessibleCount;
  s["startMs"] = {g_app->startMs[0], g_app->startMs[1], g_app->startMs[2]};
  s["paintMs"] = g_app->pictures.PaintMs();
  s["paintMsByName"] = g_app->pictures.PaintMsByName();
  return Reply(s.dump());
}

// Stops the game's time (1) or lets it run again (0).
EMSCRIPTEN_KEEPALIVE void ws_test_freeze(int frozen) {
  if (g_app) g_app->frozen = frozen != 0;
}

// Leaves out what cannot show (1, as always) or draws everything (0); either way the
// next frame is drawn.
EMSCRIPTEN_KEEPALIVE void ws_test_culling(int on) {
  if (!g_app) return;
  g_app->canvas.SetCulling(on != 0);
  g_app->canvas.Invalidate();
}

// A digest of the pixels of the picture of that name as the page draws it (0: none).
EMSCRIPTEN_KEEPALIVE double ws_test_picture(const char* name) {
  if (!g_app || !name) return 0;
  const WebPictures::Picture& pic = g_app->pictures.Get(name);
  return pic.id < 0 ? 0 : ws_test_picture_digest(pic.id);
}

EMSCRIPTEN_KEEPALIVE const char* ws_test_tree() { return Reply(g_app ? g_app->game->DumpTree().dump() : "null"); }

EMSCRIPTEN_KEEPALIVE const char* ws_test_board() { return Reply(g_app ? g_app->game->DumpBoard() : "null"); }

// The letters' rules of the page for a table of cases [{op, language, in}]: each result,
// in order, to compare with the desktop's (tests/platform/text_rules_cases.json).
EMSCRIPTEN_KEEPALIVE const char* ws_test_text_rules(const char* cases) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& c : nlohmann::json::parse(cases, nullptr, false)) {
    const std::string op = c.value("op", ""), language = c.value("language", "");
    const std::u16string in = utf::FromUtf8Lenient(c.value("in", ""));
    if (op == "upper") out.push_back(utf::ToUtf8(text_rules::Upper(in, language)));
    else if (op == "lower") out.push_back(utf::ToUtf8(text_rules::Lower(in, language)));
    else if (op == "nfc") out.push_back(utf::ToUtf8(text_rules::Nfc(in)));
    else if (op == "mark") out.push_back(!in.empty() && text_rules::IsMark(in[0]) ? "1" : "0");
    else if (op == "script") out.push_back(in.empty() ? "" : text_rules::ScriptName(in[0]));
    else out.push_back(nullptr);
  }
  return Reply(out.dump());
}

// Draws a case of drawing operations (ui/CanvasScript) on a white 200 x 200 square of the
// page's canvas in place of the game's frame, for the drawing contract's table; time stops.
// The pixels are there until the next animation frame: the caller reads them at once, at
// device pixels offset + reference * scale.
EMSCRIPTEN_KEEPALIVE const char* ws_test_canvas_case(const char* ops) {
  if (!g_app) return Reply("null");
  g_app->frozen = true;
  WebCanvas& c = g_app->canvas;
  c.Invalidate();
  c.BeginFrame();
  c.FillRoundedRect({0, 0, 200, 200}, 0, ui::Color::White());
  const std::string fault = ui::PlayCanvasScript(c, nlohmann::json::parse(ops, nullptr, false));
  c.EndFrame();
  c.Invalidate();  // the game's next frame is drawn whole again
  return Reply(nlohmann::json{{"fault", fault}, {"scale", c.Scale()}, {"x", c.Offset().x}, {"y", c.Offset().y}}.dump());
}

// Centre of a grid cell in CSS pixels of the canvas, or null.
EMSCRIPTEN_KEEPALIVE const char* ws_test_cell(int row, int col) {
  if (!g_app) return Reply("null");
  const auto c = g_app->game->GridCellCenter(row, col);
  if (!c) return Reply("null");
  const ui::Vec2 p = g_app->ReferenceToCss(*c);
  return Reply(nlohmann::json{{"x", p.x}, {"y", p.y}}.dump());
}

// Centre of the visible node whose path ends with suffix, in CSS pixels, or null.
EMSCRIPTEN_KEEPALIVE const char* ws_test_find(const char* suffix) {
  if (!g_app) return Reply("null");
  for (const auto& node : g_app->game->DumpTree()) {
    const std::string path = node.value("path", "");
    const std::string want = suffix;
    if (path.size() < want.size() || path.compare(path.size() - want.size(), want.size(), want) != 0) continue;
    if (path.size() > want.size() && path[path.size() - want.size() - 1] != '/') continue;
    const auto& r = node["rect"];
    const ui::Vec2 p = g_app->ReferenceToCss({r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2});
    return Reply(nlohmann::json{{"x", p.x}, {"y", p.y}, {"path", path}}.dump());
  }
  return Reply("null");
}

// Times board generation in the page with the same configuration as
// `wordsearch-cli bench`: every category's words and the catalog's filter words.
EMSCRIPTEN_KEEPALIVE const char* ws_test_bench(int rows, int cols, int count, int minLen, int maxLen, int boards) {
  if (!g_app) return Reply("null");
  BenchOptions o;
  o.rows = rows;
  o.cols = cols;
  o.count = count;
  o.minLen = minLen;
  o.maxLen = maxLen;
  o.boards = boards;
  o.seed = 1;
  for (const auto& c : g_app->content.categoryInfos) {
    std::ifstream in(g_app->content.contentDir + "/" + c.wordsFile, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (auto w = line.empty() ? std::nullopt : utf::FromUtf8(line)) o.words.push_back(std::move(*w));
    }
  }
  for (const auto& f : g_app->content.filterWords) o.filters.push_back(utf::FromUtf8Lenient(f));
  const BenchResult r = RunBench(o);
  return Reply(nlohmann::json{{"boards", r.boards}, {"median_us", r.median_us}, {"p99_us", r.p99_us},
                              {"boards_per_s", r.boards_per_s}}
                   .dump());
}
#endif

}  // extern "C"

namespace {
// The second half of the start, in a task of its own so the page can breathe between the
// two: the pictures, the services and the game.
void BuildGame(void* arg) {
  auto* app = static_cast<WebApp*>(arg);
  const double started = emscripten_get_now();
  ui::RegisterGameArt(app->pictures.Registry(), app->content,
                      [](std::string_view utf8) { return WebPictures::EmojiPixels(utf8); });
  app->canvas.SetClearColor(kBars);
  // The page mounted the data folder on IndexedDB before main (pre.js).
  app->session = std::make_unique<GameSession>(app->content, BuildWebServices(app->content, "/data"), &app->canvas);
  app->game = &app->session->GetGame();
  app->session->HoldRebuildUntil([app](Game& asking) { return app->ReadyToRebuild(asking); });
  app->startMs[1] = emscripten_get_now() - started;
  g_app = app;
  EM_ASM(Module.gameReady());
}
}  // namespace

int main() {
  const double started = emscripten_get_now();
  Log::SetEnabled(BuildDefine::logEnabled());
  std::vector<std::string> faults;
  std::optional<catalog::Catalog> content = LoadContent(WORDSEARCH_CONTENT_DIR, &faults);
  if (!content) {
    for (const std::string& f : faults) Log::Error("{}", f);
    EM_ASM(console.error('The game content has faults: the game cannot start.'));
    return 1;
  }
  auto* app = new WebApp();
  app->content = std::move(*content);
  app->startMs[0] = emscripten_get_now() - started;
  emscripten_async_call(BuildGame, app, 0);
  return 0;
}
