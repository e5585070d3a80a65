// The SDL front end: window, canvas, events and the frame loop around a game session.
#include "sdl/SdlFrontEnd.h"

#include <cctype>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <iostream>
#include <vector>

#include "desktop/DesktopServices.h"
#include "frontend/GameSession.h"
#include "frontend/ScriptRunner.h"
#include "frontend/Splash.h"
#include "frontend/StopSignals.h"
#include "sdl/WindowPlacement.h"
#include "look/GameArt.h"
#include "platform/Language.h"
#include "platform/Log.h"
#include "platform/Texts.h"
#include "platform/local/DataFolderLock.h"
#include "platform/local/LocalFileSystem.h"
#include "platform/sdl/EmojiPixmap.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/PictureLibrary.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/PixmapSurface.h"
#include "platform/sdl/SdlShare.h"
#include "platform/sdl/SdlSoundPlayer.h"
#include "ui/AppIcon.h"
#include "ui/ViewShape.h"

namespace {

constexpr const char* kTitle = "Word Search";
constexpr const char* kOrg = "wordsearch";
constexpr const char* kApp = "wordsearch";
// A stall (a dragged window, a debugger) counts as this much time at most.
constexpr double kMaxFrameSeconds = 0.1;
constexpr uint32_t kFrameMillis = 16;
// Frames per second when the display does not say, and while the window is in the
// background (unfocused: still drawn when it changes; minimised: not drawn at all).
constexpr int kDefaultHz = 60;
constexpr int kUnfocusedHz = 10;
constexpr int kHiddenHz = 4;

// The folder SDL's preference path names, found without SDL: with HOME unset it is the
// account's home folder, never one beside wherever the game was started.
std::string PrefPath() { return LocalFileSystem::DefaultDataFolder(kOrg, kApp); }

}  // namespace

struct SdlFrontEnd::Impl {
  AppOptions options;
  bool sdlStarted = false;
  bool imageStarted = false;

  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // headless target
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<FontLibrary> fonts;
  std::unique_ptr<PictureLibrary> pictures;
  std::unique_ptr<SdlCanvas> canvas;
  std::unique_ptr<GameSession> session;

  std::vector<ScriptCommand> script;
  std::string dataFolder;               // where window.json is kept (a window's run only)
  window_placement::Rect windowedRect;  // the last size and place outside full screen
  bool appPaused = false;
  bool pointerDown = false;
  std::optional<SDL_FingerID> finger;
  // A second finger down makes the touch a pinch until every finger lifted.
  std::optional<SDL_FingerID> second;
  bool pinching = false;
  ui::Vec2 fingerAt, secondAt;
  // Where the fingers stood at the pinch's last step: the fingers report one at a time,
  // and a step per finger would zoom out and back between them, losing the pan at the
  // smaller zoom's edge. One step a frame takes both fingers' moves.
  ui::Vec2 pinchFromA, pinchFromB;

  ~Impl() {
    // The game and its services go before the canvas, and all of it before SDL.
    session.reset();
    canvas.reset();
    pictures.reset();
    fonts.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    if (imageStarted) IMG_Quit();
    if (TTF_WasInit()) TTF_Quit();
    if (sdlStarted) SDL_Quit();
  }

  Game& game() { return session->GetGame(); }
  bool StartSdl();
  bool StartGame(const catalog::Catalog& content);
  // Why the game cannot start: on stderr, and for a window's run in a message box too.
  void Problem(const std::string& text);
  void Draw();
  void FitView();
  void HandleEvent(const SDL_Event& e);
  void HandleKey(const SDL_KeyboardEvent& key);
  void StepPinch();
  void ToggleFullscreen();
  SDL_Rect PlaceWindow() const;
  void RememberWindowedRect();
  void SaveWindowPlacement() const;
  double FrameSeconds() const;
  ui::Vec2 WindowToReference(float x, float y) const;
  ui::Vec2 NormalisedToReference(float x, float y) const;
  void Pause(bool paused);
  int RunWindow();
  int RunScript();
  bool RunSplash();
};

SdlFrontEnd::SdlFrontEnd(AppOptions options) : impl_(std::make_unique<Impl>()) { impl_->options = std::move(options); }

SdlFrontEnd::~SdlFrontEnd() = default;

void SdlFrontEnd::Impl::Problem(const std::string& text) {
  std::cerr << text << "\n";
  if (options.headless) return;
  if (options.showProblem) return options.showProblem(text);
  // Works before SDL_Init and without a window; with no display at all it shows nothing.
  std::string shown = text.starts_with("wordsearch: ") ? text.substr(12) : text;
  if (!shown.empty()) shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kTitle, shown.c_str(), window);
}

bool SdlFrontEnd::Impl::StartSdl() {
  // SDL's own handlers would turn SIGINT and SIGTERM into an event a headless run never
  // reads, and leave SIGHUP to kill the game unsaved: the game catches all three.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  stop_signals::Install();
  if (options.headless) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Touch arrives as finger events; the mouse events SDL would make from it are ignored.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Problem(std::string("wordsearch: no display to open a window on: ") + SDL_GetError() +
            "\nRun it on a desktop, or without one: wordsearch --headless --script FILE");
    return false;
  }
  sdlStarted = true;
  if (!options.headless && !std::getenv("SDL_VIDEODRIVER")) {
    // Without a display SDL falls back to drivers that show nothing: say so and stop
    // rather than run invisibly.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver.empty() || driver == "offscreen" || driver == "dummy") {
      Problem("wordsearch: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set or "
              "not reachable).\nRun it on a desktop, or without one: wordsearch --headless --script FILE");
      return false;
    }
  }
  if (TTF_Init() != 0) {
    Problem(std::string("wordsearch: SDL_ttf could not start: ") + TTF_GetError());
    return false;
  }
  imageStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

  if (options.headless) {
    // --width and --height give a headless run another screen shape (landscape screenshots).
    const int w = options.windowWidth > 0 ? options.windowWidth : static_cast<int>(Game::kReferenceWidth);
    const int h = options.windowHeight > 0 ? options.windowHeight : static_cast<int>(Game::kReferenceHeight);
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
  } else {
    const SDL_Rect at = PlaceWindow();
    window = SDL_CreateWindow(kTitle, at.x, at.y, at.w, at.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window) {
      if (SDL_Surface* icon = SurfaceFromPixmap(ui::PaintAppIcon(128))) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
      }
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
      SDL_SetWindowMinimumSize(window, window_placement::kMinWidth, window_placement::kMinHeight);
      RememberWindowedRect();
    }
  }
  if (!renderer) {
    Problem(std::string("wordsearch: no window could be opened: ") + SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  Log::Info("[SdlApp] Renderer {}", info.name ? info.name : "?");
  fonts = std::make_unique<FontLibrary>();
  pictures = std::make_unique<PictureLibrary>(renderer, *fonts);
  // The splash draws before the catalog is loaded: the art that needs none is there at once.
  ui::RegisterGameArt(pictures->Registry());
  SdlCanvas::Options canvasOptions;
  canvasOptions.target = surface;  // headless: frames are composed straight into it
  canvas = std::make_unique<SdlCanvas>(renderer, *fonts, *pictures, canvasOptions);
  return true;
}

SDL_Rect SdlFrontEnd::Impl::PlaceWindow() const {
  namespace wp = window_placement;
  std::vector<wp::Rect> areas;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect u{};
    if (SDL_GetDisplayUsableBounds(i, &u) == 0 && u.w > 0 && u.h > 0) areas.push_back({u.x, u.y, u.w, u.h});
  }
  const wp::Rect primary = areas.empty() ? wp::Rect{0, 0, 1280, 800} : areas.front();
  if (options.windowWidth > 0 || options.windowHeight > 0) {
    const wp::Rect fit = wp::FirstWindow(primary);
    const int w = options.windowWidth > 0 ? options.windowWidth : fit.w;
    const int h = options.windowHeight > 0 ? options.windowHeight : fit.h;
    return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), w, h};
  }
  LocalFileSystem files(dataFolder);
  if (auto text = files.ReadFile(dataFolder + "/" + wp::kFileName))
    if (auto saved = wp::FromJson(*text))
      if (auto r = wp::Restore(*saved, areas)) return {r->x, r->y, r->w, r->h};
  const wp::Rect r = wp::FirstWindow(primary);
  return {r.x, r.y, r.w, r.h};
}

void SdlFrontEnd::Impl::RememberWindowedRect() {
  if (!window) return;
  const uint32_t flags = SDL_GetWindowFlags(window);
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))
    return;
  SDL_GetWindowPosition(window, &windowedRect.x, &windowedRect.y);
  SDL_GetWindowSize(window, &windowedRect.w, &windowedRect.h);
  // The place kept is the frame's: a window manager puts the frame where a new window is
  // asked to be, so keeping the client area's would move the window by its borders each run.
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0) {
    windowedRect.x -= left;
    windowedRect.y -= top;
  }
}

void SdlFrontEnd::Impl::SaveWindowPlacement() const {
  if (!window || dataFolder.empty() || windowedRect.w <= 0) return;
  window_placement::Keep(dataFolder, windowedRect);
}

double SdlFrontEnd::Impl::FrameSeconds() const {
  const uint32_t flags = SDL_GetWindowFlags(window);
  if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return 1.0 / kHiddenHz;
  if (appPaused) return 1.0 / kUnfocusedHz;
  SDL_DisplayMode mode{};
  int hz = kDefaultHz;
  if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
  return 1.0 / std::clamp(hz, 30, 240);
}

bool SdlFrontEnd::Impl::StartGame(const catalog::Catalog& content) {
  DesktopServiceOptions so;
  so.dataFolder = dataFolder.empty() ? options.dataFolder : dataFolder;
  so.headless = options.headless;
  so.seed = options.seed;
  so.reportProblem = [this](const std::string& line) { Problem(line); };
  if (!options.headless) {
    so.defaultDataFolder = PrefPath();
    so.sound = std::make_unique<SdlSoundPlayer>(content.contentDir + "/sounds");
    so.share = std::make_unique<SdlShare>();
  }
  std::unique_ptr<PlatformServices> services = BuildDesktopServices(content, std::move(so));
  if (!services) return false;
  // The game measures in reference pixels: the screen's density in those, so the drag
  // threshold is the same finger travel whatever the window's size.
  float ddpi = 0;
  if (window && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0 &&
      canvas->Scale() > 0)
    services->gameOptions.dpi = ddpi / canvas->Scale();
  session = std::make_unique<GameSession>(content, std::move(services), canvas.get());
  // The desktop's theme, for the comfort setting that follows the system: GTK names a
  // dark one "name:dark"; SDL 2 tells neither the theme nor reduced motion.
  const char* gtkTheme = std::getenv("GTK_THEME");
  session->GetGame().SetSystemPreferences(gtkTheme && std::string_view(gtkTheme).ends_with(":dark"), false);
  // The catalog's own pictures: avatars, reactions, category and mode tiles, scenery.
  ui::RegisterGameArt(pictures->Registry(), content, MakeEmojiRasterizer(*fonts));
  return true;
}

void SdlFrontEnd::Impl::FitView() {
  const ui::Vec2 out = canvas->OutputSize();
  game().SetReferenceSize(ui::ReferenceSizeFor(out.x, out.y));
  // The display's density in the view's reference pixels: which boards are offered a zoom.
  float ddpi = 0;
  const ui::Vec2 ref = game().ReferenceSize();
  if (options.dpi > 0) ddpi = options.dpi;
  else if (!window || SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) != 0) ddpi = 0;
  if (ddpi > 0 && ref.x > 0 && out.x > 0) game().SetViewDensity(ddpi * ref.x / out.x);
  session->Invalidate();
}

void SdlFrontEnd::Impl::Draw() {
  // The view follows the window's shape (or a script's view command).
  canvas->SetReferenceSize(game().ReferenceSize());
  canvas->BeginFrame();
  session->Render(*canvas);
  canvas->EndFrame();
}

ui::Vec2 SdlFrontEnd::Impl::WindowToReference(float x, float y) const {
  // Window coordinates to the renderer's pixels (they differ on a high-DPI screen).
  int ww = 1, wh = 1, ow = 1, oh = 1;
  if (window) SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  if (!window) {
    ww = ow;
    wh = oh;
  }
  const float sx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1.0f;
  return canvas->OutputToReference({x * sx, y * sy});
}

ui::Vec2 SdlFrontEnd::Impl::NormalisedToReference(float x, float y) const {
  int ow = 1, oh = 1;
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  return canvas->OutputToReference({x * static_cast<float>(ow), y * static_cast<float>(oh)});
}

void SdlFrontEnd::Impl::Pause(bool paused) {
  if (paused == appPaused) return;
  appPaused = paused;
  game().OnApplicationPause(paused);
}

void SdlFrontEnd::Impl::HandleEvent(const SDL_Event& e) {
  Game& g = game();
  switch (e.type) {
    case SDL_QUIT:
      if (!g.QuitRequested()) g.RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          Pause(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          Pause(false);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          if (!g.QuitRequested()) g.RequestQuit();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          canvas->UpdateTransform();
          FitView();
          RememberWindowedRect();
          break;
        case SDL_WINDOWEVENT_MOVED:
          RememberWindowedRect();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          session->Invalidate();
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Pause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Pause(false);
      break;
    case SDL_APP_TERMINATING:
      if (!g.QuitRequested()) g.RequestQuit();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger) break;
      pointerDown = true;
      g.PointerDown(WindowToReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !pointerDown) break;
      g.PointerMove(WindowToReference(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !pointerDown) break;
      pointerDown = false;
      g.PointerUp(WindowToReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // Touchpads scroll in fractions of a step; "flipped" wheels scroll the other way.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      const ui::Vec2 at = WindowToReference(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY));
      if (SDL_GetModState() & KMOD_CTRL) g.ZoomWheel(at, e.wheel.preciseY * flip);
      else g.Wheel(at, {-e.wheel.preciseX * flip, e.wheel.preciseY * flip});
      break;
    }
    // One finger plays; a second one turns the touch into a pinch (zoom and pan) until
    // both lift.
    case SDL_FINGERDOWN: {
      const ui::Vec2 at = NormalisedToReference(e.tfinger.x, e.tfinger.y);
      if (!finger && !pointerDown) {
        finger = e.tfinger.fingerId;
        fingerAt = at;
        pinching = false;
        g.PointerDown(at);
      } else if (finger && !second && e.tfinger.fingerId != *finger) {
        second = e.tfinger.fingerId;
        secondAt = at;
        pinchFromA = fingerAt;
        pinchFromB = secondAt;
        if (!pinching) g.PointerCancel();
        pinching = true;
      }
      break;
    }
    case SDL_FINGERMOTION: {
      const ui::Vec2 at = NormalisedToReference(e.tfinger.x, e.tfinger.y);
      const bool first = finger && *finger == e.tfinger.fingerId;
      if (!first && !(second && *second == e.tfinger.fingerId)) break;
      if (!pinching) {
        fingerAt = at;
        g.PointerMove(at);
        break;
      }
      if (!second) break;  // one finger left of a pinch: nothing until it lifts
      (first ? fingerAt : secondAt) = at;
      break;
    }
    case SDL_FINGERUP: {
      StepPinch();
      if (second && *second == e.tfinger.fingerId) {
        second.reset();
        break;
      }
      if (!finger || *finger != e.tfinger.fingerId) break;
      finger.reset();
      if (second) {
        // The second finger stays: it carries on the pinch's end, then lifts.
        finger = second;
        fingerAt = secondAt;
        second.reset();
      } else if (!pinching) {
        g.PointerUp(NormalisedToReference(e.tfinger.x, e.tfinger.y));
      }
      break;
    }
    // Typing for the popups that take text; a dropped file is an own word list.
    case SDL_TEXTINPUT:
      g.TypeText(e.text.text);
      break;
    case SDL_DROPFILE:
      if (e.drop.file) {
        session->ImportWordListFile(e.drop.file, "");
        SDL_free(e.drop.file);
      }
      break;
    case SDL_KEYDOWN:
      // Backspace has no text of its own: the popups that take typing get it as "\b".
      if (e.key.keysym.sym == SDLK_BACKSPACE) g.TypeText("\b");
      HandleKey(e.key);
      break;
    default:
      break;
  }
}

void SdlFrontEnd::Impl::ToggleFullscreen() {
  if (!window) return;
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning("[SdlApp] Cannot switch full screen: {}", SDL_GetError());
}

void SdlFrontEnd::Impl::HandleKey(const SDL_KeyboardEvent& k) {
  Game& g = game();
  const SDL_Keycode sym = k.keysym.sym;
  const Uint16 mod = k.keysym.mod;
  // Held arrows repeat; every other key acts once per press.
  switch (sym) {
    case SDLK_UP: g.Key(ui::Key::Up); return;
    case SDLK_DOWN: g.Key(ui::Key::Down); return;
    case SDLK_LEFT: g.Key(ui::Key::Left); return;
    case SDLK_RIGHT: g.Key(ui::Key::Right); return;
    default: break;
  }
  if (mod & KMOD_CTRL) {
    if (sym == SDLK_PLUS || sym == SDLK_EQUALS || sym == SDLK_KP_PLUS) return g.Key(ui::Key::ZoomIn);
    if (sym == SDLK_MINUS || sym == SDLK_KP_MINUS) return g.Key(ui::Key::ZoomOut);
    if (sym == SDLK_0 || sym == SDLK_KP_0) return g.Key(ui::Key::ZoomReset);
  }
  if (k.repeat) return;
  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT)) {
    ToggleFullscreen();
  } else if (sym == SDLK_F11) {
    ToggleFullscreen();
  } else if (sym == SDLK_q && (mod & KMOD_CTRL)) {
    if (!g.QuitRequested()) g.RequestQuit();  // the game saves as it closes
  } else if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
    g.Key(ui::Key::Enter);
  } else if (sym == SDLK_SPACE) {
    g.Key(ui::Key::Space);
  } else if (sym == SDLK_TAB) {
    g.Key((mod & KMOD_SHIFT) ? ui::Key::ShiftTab : ui::Key::Tab);
  } else if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK || k.keysym.scancode == SDL_SCANCODE_AC_BACK) {
    g.Key(ui::Key::Back);
  }
}

int SdlFrontEnd::Impl::RunWindow() {
  // Frames are paced to the display: each one starts on its deadline, input arriving in
  // between is handled as it comes, and the process sleeps the rest of the time. A frame
  // that would look like the last one drawn is not drawn; a minimised window draws nothing.
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  auto seconds = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
  double last = seconds();
  double deadline = last;
  double statsFrom = last;
  int stepped = 0, drawn = 0;
  while (!game().QuitRequested()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    StepPinch();
    for (double now = seconds(); now < deadline && !game().QuitRequested(); now = seconds()) {
      const int ms = std::max(1, static_cast<int>(std::ceil((deadline - now) * 1000.0)));
      if (SDL_WaitEventTimeout(&e, ms)) {
        HandleEvent(e);
        while (SDL_PollEvent(&e)) HandleEvent(e);
        StepPinch();
      }
    }
    if (game().QuitRequested()) break;
    const double now = seconds();
    const double period = FrameSeconds();
    // A late frame starts the next period from now rather than racing to catch up.
    deadline = std::max(deadline + period, now + period * 0.5);
    const double dt = std::clamp(now - last, 0.0, kMaxFrameSeconds);
    last = now;
    session->Frame(dt);
    ++stepped;
    if (options.frameStats && now - statsFrom >= 1.0) {
      Log::Info("[SdlApp] Frames: {} stepped, {} drawn in {:.2f} s", stepped, drawn, now - statsFrom);
      statsFrom = now;
      stepped = drawn = 0;
    }
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
      session->Invalidate();  // whatever shows when it comes back is drawn afresh
      continue;
    }
    if (!session->FrameChanged()) continue;
    Draw();
    SDL_RenderPresent(renderer);
    ++drawn;
  }
  SaveWindowPlacement();
  return exit_code::kOk;
}

void SdlFrontEnd::Impl::StepPinch() {
  if (!pinching || !finger || !second || (fingerAt == pinchFromA && secondAt == pinchFromB)) return;
  const float before = (pinchFromB - pinchFromA).Length();
  const float after = (secondAt - fingerAt).Length();
  if (before > 1 && after > 1)
    game().Pinch((pinchFromA + pinchFromB) * 0.5f, (fingerAt + secondAt) * 0.5f, after / before);
  pinchFromA = fingerAt;
  pinchFromB = secondAt;
}

bool SdlFrontEnd::Impl::RunSplash() {
  const std::string title = Splash::TitleIn(options.contentFolder, language::FromEnvironment([](const char* name) -> const char* {
    return std::getenv(name);
  }));
  SDL_SetWindowTitle(window, title.c_str());
  Splash splash(title);
  uint64_t last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!splash.Done()) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) return false;
    if (stop_signals::Received()) return false;
    const uint64_t now = SDL_GetPerformanceCounter();
    const double dt = std::clamp(static_cast<double>(now - last) / freq, 0.0, kMaxFrameSeconds);
    last = now;
    splash.Step(dt);
    canvas->BeginFrame();
    splash.Render(*canvas);
    canvas->EndFrame();
    SDL_RenderPresent(renderer);
    SDL_Delay(kFrameMillis);
  }
  return true;
}

int SdlFrontEnd::Impl::RunScript() {
  const ScriptRun run = RunScriptOn(*session, script, options.outFolder, [this](const std::string& path) {
    Draw();
    return SaveRendererPng(renderer, path);
  });
  if (!run.ok) {
    std::cerr << options.scriptPath << ": " << run.error << "\n";
    return exit_code::kFailed;
  }
  return exit_code::kOk;
}

int SdlFrontEnd::Run() {
  Impl& m = *impl_;
  Log::Info("[SdlApp] Content folder {}", m.options.contentFolder);
  std::vector<std::string> faults;
  std::optional<catalog::Catalog> content = LoadContent(m.options.contentFolder, &faults);
  if (!content) {
    for (const std::string& f : faults) std::cerr << f << "\n";
    m.Problem("wordsearch: " + std::to_string(faults.size()) + " fault(s) in the content of " +
              m.options.contentFolder + " (the messages above, or run wordsearch-cli validate)");
    return exit_code::kBadContent;
  }
  if (m.options.headless) {
    if (m.options.scriptPath.empty()) {
      std::cerr << "wordsearch: --headless needs --script FILE\n";
      return exit_code::kFailed;
    }
    // A script with a bad line fails before anything starts.
    std::string error;
    auto commands = LoadScriptFile(m.options.scriptPath, &error);
    if (!commands) {
      std::cerr << (error.starts_with("cannot read") ? "wordsearch: " : "") << error << "\n";
      return exit_code::kFailed;
    }
    m.script = std::move(*commands);
  }
  if (!m.options.headless) {
    m.dataFolder = m.options.dataFolder.empty() ? PrefPath() : m.options.dataFolder;
    if (m.dataFolder.empty()) {
      m.Problem("wordsearch: there is no folder to keep the game's progress in: HOME is not set and the account "
                "has no home folder. Start it with --data DIR.");
      return exit_code::kFailed;
    }
    // A second copy says so before any window opens (the services hold the lock itself).
    DataFolderLock probe;
    if (probe.Acquire(m.dataFolder) == DataFolderLock::Result::HeldElsewhere) {
      m.Problem(DataFolderLock::HeldMessage(m.dataFolder, probe.HolderPid()));
      return exit_code::kFailed;
    }
    // Held while it is checked, so a running copy's temporary files are never taken for stale.
    std::string problem;
    if (!DataFolderUsable(m.dataFolder, &problem)) {
      m.Problem("wordsearch: " + problem);
      return exit_code::kFailed;
    }
  }
  if (!m.StartSdl()) return exit_code::kFailed;
  // The start-up scene: a short splash, then the main scene is loaded.
  if (!m.options.headless && !m.RunSplash()) return exit_code::kOk;
  if (!m.StartGame(*content)) return exit_code::kFailed;
  // The game has chosen its language (the player's own choice, else the system's).
  if (m.window) SDL_SetWindowTitle(m.window, tr::Text("app.name").c_str());
  m.FitView();
  // A list named on the command line is written in the game's language; a dropped one asks.
  if (!m.options.importPath.empty())
    m.session->ImportWordListFile(m.options.importPath, m.options.importName, tr::LanguageInUse());
  return m.options.headless ? m.RunScript() : m.RunWindow();
}
