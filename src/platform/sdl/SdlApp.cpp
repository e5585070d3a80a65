/*
 * Runs the game on SDL, either in a window on real time or headless from a script on a clock that
 * moves with the frames. Run loads the content, then the script if headless, starts SDL, shows the
 * splash in a window, builds the services and the game, and enters one of two loops. Both loops
 * advance services and game through Frame; drawing is separate, so a script draws just for its
 * screenshots. The state lives in Impl, whose destructor copes with a start that stopped halfway
 * and tears down in dependency order.
 */
#include "platform/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "board/AsyncTask.h"
#include "core/CatalogLoader.h"
#include "platform/AdSettings.h"
#include "platform/DateTime.h"
#include "platform/IClock.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/local/LocalAdKits.h"
#include "platform/local/LocalAlert.h"
#include "platform/local/LocalAnalytics.h"
#include "platform/local/LocalFileSystem.h"
#include "platform/local/LocalGameServices.h"
#include "platform/local/LocalHaptics.h"
#include "platform/local/LocalNotificationCenter.h"
#include "platform/local/LocalOpenUrl.h"
#include "platform/local/LocalPreferenceStore.h"
#include "platform/local/LocalPushNotifications.h"
#include "platform/local/LocalRandom.h"
#include "platform/local/LocalShare.h"
#include "platform/local/LocalStoreRating.h"
#include "platform/local/NullSoundPlayer.h"
#include "platform/local/ProcessLauncher.h"
#include "platform/local/SystemClock.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/EmojiPixmap.h"
#include "platform/sdl/PictureLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tweener.h"
#include "screens/ChangeScene.h"
#include "look/GameArt.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlSoundPlayer.h"
#include "screens/Game.h"
#include "screens/HeadlessScript.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTitle = "Word Search";
constexpr const char* kOrg = "wordsearch";
constexpr const char* kApp = "wordsearch";
// A stall (a dragged window, a debugger) counts as this much time at most.
constexpr double kMaxFrameSeconds = 0.1;
constexpr uint32_t kFrameMillis = 16;

// The clock of a headless run: time passes with the frames, not with the machine, so a
// script's waits mean the same on any machine. With a seed it starts at a fixed moment.
class FrameClock : public IClock {
 public:
  // The start is kept in UTC and the offset stays fixed for the run, so local time does not jump,
  // even across a daylight saving change.
  FrameClock(DateTime startUtc, int offsetMinutes) : now_(startUtc.ToUtc()), offsetMinutes_(offsetMinutes) {}
  DateTime NowUtc() const override { return now_; }
  DateTime NowLocal() const override { return now_.ToOffset(offsetMinutes_); }
  DateTime ToLocal(const DateTime& instant) const override { return instant.ToOffset(offsetMinutes_); }
  double MonotonicSeconds() const override { return monotonic_; }
  // Wall time and monotonic time move together and only here; between two calls every reader sees
  // the same instant.
  void Advance(double seconds) {
    now_ = now_.AddSeconds(seconds);
    monotonic_ += seconds;
  }

 private:
  DateTime now_;
  int offsetMinutes_;
  double monotonic_ = 0;
};

// A headless run opens no browser, clipboard tool or desktop notification.
class NoProcessLauncher : public IProcessLauncher {
 public:
  bool IsOnPath(const std::string&) const override { return false; }
  bool Launch(const std::vector<std::string>& argv) override {
    Log::Info("[SdlApp] Headless: not starting {}", argv.empty() ? std::string() : argv.front());
    return false;
  }
  std::optional<int> Run(const std::vector<std::string>& argv, std::string_view, double) override {
    Launch(argv);
    return std::nullopt;
  }
};

// SDL's path ends in a separator, which is cut off: "/a/b/" becomes "/a/b", while a lone "/"
// stays. The string belongs to SDL and is freed with SDL_free once copied; without one the local
// file system's default folder is used.
std::string PrefPath() {
  char* p = SDL_GetPrefPath(kOrg, kApp);
  if (!p) return LocalFileSystem::DefaultDataFolder(kOrg, kApp);
  std::string path(p);
  SDL_free(p);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string MakeTempFolder() {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "wordsearch-headless-XXXXXX").string();
  if (ec) pattern = "/tmp/wordsearch-headless-XXXXXX";
  // mkdtemp writes the real name over the X characters, so it needs a writable buffer ending in a
  // zero byte, not the string's c_str.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return {};
  return std::string(buf.data());
}

std::vector<std::string> AchievementIds(const catalog::Catalog& c) {
  std::vector<std::string> ids;
  for (const auto& a : c.achievementInfos) ids.push_back(a.achievementID);
  return ids;
}

}  // namespace

struct SdlApp::Impl {
  AppOptions options;
  bool sdlStarted = false;
  bool imageStarted = false;
  std::string tempData;  // removed at the end of a headless run

  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // headless target
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<FontLibrary> fonts;
  std::unique_ptr<PictureLibrary> pictures;
  std::unique_ptr<SdlCanvas> canvas;

  // Services, in the order they are built; destroyed in reverse, after the game.
  std::unique_ptr<LocalFileSystem> files;
  std::unique_ptr<LocalPreferenceStore> prefs;
  std::unique_ptr<IClock> clock;
  FrameClock* frameClock = nullptr;
  std::unique_ptr<LocalRandom> random;
  std::unique_ptr<ISoundPlayer> sound;
  std::unique_ptr<LocalHaptics> haptics;
  std::unique_ptr<IProcessLauncher> launcher;
  PosixProcessLauncher* posixLauncher = nullptr;
  std::unique_ptr<LocalGameServices> gameServices;
  std::unique_ptr<LocalPushNotifications> push;
  std::unique_ptr<LocalNotificationCenter> notifications;
  std::unique_ptr<LocalAnalytics> analytics;
  std::unique_ptr<LocalStoreRating> storeRating;
  std::unique_ptr<LocalShare> share;
  std::unique_ptr<LocalOpenUrl> openUrl;
  std::unique_ptr<LocalAlert> alert;
  // The game gets a pointer to this, so it is a member that outlasts the game rather than a local
  // of BuildServices.
  AdSettings adSettings;
  std::unique_ptr<LocalAdKits> adKits;
  std::unique_ptr<Game> game;

  std::vector<ScriptCommand> script;
  bool appPaused = false;
  // True between a left press passed to the game and its release. Together with finger it makes
  // sure one pointer at a time reaches the game.
  bool pointerDown = false;
  std::optional<SDL_FingerID> finger;

  ~Impl() {
    // The game (and the ad adapters in it) goes before the services it was given; the
    // services that write on the way out (preferences, tags) before the data folder of a
    // headless run is removed.
    game.reset();
    AsyncTask::Shutdown();
    adKits.reset();
    alert.reset();
    openUrl.reset();
    share.reset();
    storeRating.reset();
    analytics.reset();
    notifications.reset();
    push.reset();
    gameServices.reset();
    launcher.reset();
    haptics.reset();
    random.reset();
    clock.reset();
    prefs.reset();
    files.reset();
    // The canvas refers to the pictures and fonts, and the pictures to the fonts, so they go in
    // this order. All precede the renderer: destroying it frees its textures, and PictureLibrary
    // would then free them a second time.
    canvas.reset();
    pictures.reset();
    fonts.reset();
    sound.reset();
    // The software renderer draws into the surface, and a window's renderer belongs to the window,
    // so the renderer goes first.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    if (imageStarted) IMG_Quit();
    if (TTF_WasInit()) TTF_Quit();
    if (sdlStarted) SDL_Quit();
    // Set just when the folder was made here; a data folder named in the options is left alone.
    if (!tempData.empty()) {
      std::error_code ec;
      fs::remove_all(tempData, ec);
    }
  }

  bool StartSdl();
  bool BuildServices(const catalog::Catalog& content);
  void Frame(double dt);
  void Draw();
  void HandleEvent(const SDL_Event& e);
  ui::Vec2 WindowToReference(float x, float y) const;
  ui::Vec2 NormalisedToReference(float x, float y) const;
  void Pause(bool paused);
  bool LoadScript();
  int RunWindow();
  int RunScript();
  bool RunSplash();
};

SdlApp::SdlApp(AppOptions options) : impl_(std::make_unique<Impl>()) { impl_->options = std::move(options); }

// Defined here because deleting Impl needs its full type.
SdlApp::~SdlApp() = default;

// Starts SDL, its font and image libraries, then a renderer and the drawing objects on top. On
// false, what did start stays recorded in the members and is undone by the destructor.
bool SdlApp::Impl::StartSdl() {
  if (options.headless) {
    // SDL picks its drivers when a subsystem starts, so these must be set before SDL_Init. The 1
    // overrides a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Touch arrives as finger events; the mouse events SDL would make from it are ignored.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::cerr << "wordsearch: SDL could not start: " << SDL_GetError() << "\n";
    return false;
  }
  sdlStarted = true;
  if (TTF_Init() != 0) {
    std::cerr << "wordsearch: SDL_ttf could not start: " << TTF_GetError() << "\n";
    return false;
  }
  imageStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

  if (options.headless) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(Game::kReferenceWidth),
                                             static_cast<int>(Game::kReferenceHeight), 32, SDL_PIXELFORMAT_RGB888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
  } else {
    window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                              options.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window) {
      // If no accelerated renderer with vsync can be had, the software one is tried without asking
      // for vsync; RunWindow reads the flags of whichever was made to decide how to pace itself.
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
      SDL_SetWindowMinimumSize(window, 270, 480);
    }
  }
  if (!renderer) {
    std::cerr << "wordsearch: no renderer: " << SDL_GetError() << "\n";
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  Log::Info("[SdlApp] Renderer {}", info.name ? info.name : "?");
  fonts = std::make_unique<FontLibrary>();
  pictures = std::make_unique<PictureLibrary>(renderer, *fonts);
  SdlCanvas::Options canvasOptions;
  canvasOptions.target = surface;  // headless: frames are composed straight into it
  canvas = std::make_unique<SdlCanvas>(renderer, *fonts, *pictures, canvasOptions);
  return true;
}

// Builds each service after the ones it takes by reference, then the game, which gets them as
// plain pointers and so must be destroyed before them. StartSdl must have run, since the canvas
// serves as the game's text measurer.
bool SdlApp::Impl::BuildServices(const catalog::Catalog& content) {
  // The folder from the options wins, even headless; then a temporary one for a headless run, then
  // the player's own.
  std::string data = options.dataFolder;
  if (data.empty() && options.headless) {
    // A scripted run must not read or change the player's own save.
    data = tempData = MakeTempFolder();
    if (data.empty()) {
      std::cerr << "wordsearch: cannot make a temporary data folder\n";
      return false;
    }
  }
  if (data.empty()) data = PrefPath();
  Log::Info("[SdlApp] Data folder {}", data);

  files = std::make_unique<LocalFileSystem>(data);
  prefs = std::make_unique<LocalPreferenceStore>(*files, content.prefsKey);
  if (options.headless) {
    // With a seed, start and offset are both constants, so neither the machine's date nor its time
    // zone can change a run. Without one the run starts from the real time and zone.
    const DateTime start = options.seed ? *DateTime::FromUtcParts(2026, 3, 2, 9, 0, 0) : SystemClock().NowUtc();
    const int offset = options.seed ? 0 : SystemClock().NowLocal().OffsetMinutes();
    auto fc = std::make_unique<FrameClock>(start, offset);
    frameClock = fc.get();
    clock = std::move(fc);
  } else {
    clock = std::make_unique<SystemClock>();
  }
  random = std::make_unique<LocalRandom>(options.seed);
  Log::Info("[SdlApp] Random seed {}", random->Seed());

  // Headless runs go faster than real time; a silent player keeps them repeatable.
  if (options.headless) {
    sound = std::make_unique<NullSoundPlayer>();
  } else {
    sound = std::make_unique<SdlSoundPlayer>(content.contentDir + "/sounds");
  }
  haptics = std::make_unique<LocalHaptics>();
  if (options.headless) {
    launcher = std::make_unique<NoProcessLauncher>();
  } else {
    auto posix = std::make_unique<PosixProcessLauncher>();
    posixLauncher = posix.get();
    launcher = std::move(posix);
  }

  LocalGameServices::Options gs;
  gs.achievementIds = AchievementIds(content);
  gameServices = std::make_unique<LocalGameServices>(*files, gs);
  push = std::make_unique<LocalPushNotifications>(*files);
  LocalNotificationCenter::Options no;
  if (options.headless) no.notifyCommand.clear();
  notifications = std::make_unique<LocalNotificationCenter>(*files, *clock, *launcher, no);
  analytics = std::make_unique<LocalAnalytics>(*files);
  storeRating = std::make_unique<LocalStoreRating>();
  share = std::make_unique<LocalShare>(*launcher);
  openUrl = std::make_unique<LocalOpenUrl>(*launcher);
  alert = std::make_unique<LocalAlert>();

  AdSettingsLoad ads = LoadAdSettings(content.contentDir + "/" + AdSettings::FileName);
  adSettings = ads.settings;
  // A non-zero ad seed in the settings stands. A zero is replaced by a value derived from the
  // run's seed, so a repeated seed repeats this one too.
  if (options.seed && adSettings.local.seed == 0) adSettings.local.seed = *options.seed ^ 0x9E3779B97F4A7C15ull;
  adKits = std::make_unique<LocalAdKits>(adSettings, data);

  Services s;
  s.files = files.get();
  s.prefs = prefs.get();
  s.clock = clock.get();
  s.random = random.get();
  s.sound = sound.get();
  s.haptics = haptics.get();
  s.gameServices = gameServices.get();
  s.push = push.get();
  s.localNotifications = notifications.get();
  s.analytics = analytics.get();
  s.storeRating = storeRating.get();
  s.share = share.get();
  s.openUrl = openUrl.get();
  s.alert = alert.get();
  s.advertising = &adKits->advertising;
  s.videoAds = &adKits->video;
  s.audienceNetwork = &adKits->audienceNetwork;
  s.tapjoy = &adKits->tapjoy;

  GameOptions go;
  go.seed = options.seed;
  go.adStage = &adKits->stage;
  go.adSettings = &adSettings;
  // The game measures in reference pixels: the screen's density in those, so the drag
  // threshold is the same finger travel whatever the window's size.
  float ddpi = 0;
  // SDL may not know the density, and a zero scale cannot divide, hence the tests. For example,
  // 160 dots an inch at a scale of 0.5 give 320 reference pixels an inch; if a test fails, or
  // there is no window, the default in GameOptions stays.
  if (window && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0 &&
      canvas->Scale() > 0)
    go.dpi = ddpi / canvas->Scale();
  game = std::make_unique<Game>(content, s, go);
  game->SetTextMeasurer(canvas.get());
  // The game services sign in when the platform starts them, as a phone's do at launch;
  // the answer arrives on a later frame, after the game has subscribed.
  gameServices->Initialise();
  return true;
}

// Advances everything by one step of dt seconds. In a headless run the clock moves before anything
// reads it; the game steps last, after the services have been updated for this frame.
void SdlApp::Impl::Frame(double dt) {
  if (options.headless) {
    // Work started on another thread (a board) is done by the next frame, however fast
    // the machine: the same script gives the same run.
    AsyncTask::WaitAll();
    frameClock->Advance(dt);
  }
  adKits->Update(dt);
  gameServices->Update();
  push->Update();
  notifications->Update();
  analytics->Update();
  if (posixLauncher) posixLauncher->Reap();
  game->Step(dt);
}

// Does not present: the window loop does that afterwards, while a screenshot reads the pixels
// straight from the renderer.
void SdlApp::Impl::Draw() {
  canvas->BeginFrame();
  game->Render(*canvas);
  canvas->EndFrame();
}

// With a window 400 wide and an output 800 wide, x 100 becomes 200 output pixels before the canvas
// turns it into reference units. Without a window both sizes are the same and the factor is 1.
ui::Vec2 SdlApp::Impl::WindowToReference(float x, float y) const {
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

// SDL gives finger positions as 0 to 1 across the window, so they scale by the output size
// directly: 0.5 of 800 is 400.
ui::Vec2 SdlApp::Impl::NormalisedToReference(float x, float y) const {
  int ow = 1, oh = 1;
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  return canvas->OutputToReference({x * static_cast<float>(ow), y * static_cast<float>(oh)});
}

// SDL can send several events for one change, such as focus lost and minimised; the game hears of
// the change once.
void SdlApp::Impl::Pause(bool paused) {
  if (paused == appPaused) return;
  appPaused = paused;
  game->OnApplicationPause(paused);
}

void SdlApp::Impl::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      // Closing the last window brings both a close event and SDL_QUIT; the test keeps it to one
      // request.
      if (!game->QuitRequested()) game->RequestQuit();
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
          if (!game->QuitRequested()) game->RequestQuit();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          canvas->UpdateTransform();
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
      if (!game->QuitRequested()) game->RequestQuit();
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A press is dropped while a finger is down, so the two inputs cannot mix. Its release is
      // then dropped as well, because pointerDown stays false.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger) break;
      pointerDown = true;
      game->PointerDown(WindowToReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !pointerDown) break;
      game->PointerMove(WindowToReference(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !pointerDown) break;
      pointerDown = false;
      game->PointerUp(WindowToReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    // One finger plays; a second one is ignored until the first lifts.
    case SDL_FINGERDOWN:
      if (finger || pointerDown) break;
      finger = e.tfinger.fingerId;
      game->PointerDown(NormalisedToReference(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      // An empty finger equals no id, so motion is also ignored when no finger is being followed.
      if (finger != e.tfinger.fingerId) break;
      game->PointerMove(NormalisedToReference(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (finger != e.tfinger.fingerId) break;
      finger.reset();
      game->PointerUp(NormalisedToReference(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_KEYDOWN:
      // A held key keeps sending key-down events; only the first may go back.
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
          e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
        game->BackKey();
      break;
    default:
      break;
  }
}

// Handles waiting events, steps the game and draws it until a quit is requested. Timing starts
// here, so the time spent loading is not counted in the first step.
int SdlApp::Impl::RunWindow() {
  uint64_t last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  while (!game->QuitRequested()) {
    const uint32_t frameStart = SDL_GetTicks();
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    if (game->QuitRequested()) break;
    const uint64_t now = SDL_GetPerformanceCounter();
    // The clamp turns a stall of 2.5 seconds into a step of 0.1, so nothing leaps ahead after it.
    const double dt = std::clamp(static_cast<double>(now - last) / freq, 0.0, kMaxFrameSeconds);
    last = now;
    Frame(dt);
    const uint32_t flags = SDL_GetWindowFlags(window);
    // The 50 ms wait is well under kMaxFrameSeconds, so the clamp does not normally cut hidden
    // time short. The continue skips drawing, presenting and the pacing below.
    if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
      SDL_Delay(50);  // nothing to show: keep the clocks going, spare the processor
      continue;
    }
    Draw();
    SDL_RenderPresent(renderer);
    // With vsync, presenting already waits for the display. Without it the rest of the 16 ms is
    // slept: after 5 ms of work, 11.
    if (!vsync) {
      const uint32_t spent = SDL_GetTicks() - frameStart;
      if (spent < kFrameMillis) SDL_Delay(kFrameMillis - spent);
    }
  }
  return exit_code::kOk;
}

// Shows a title and a spinner on a stage of its own, as neither services nor game exist yet. False
// means the player quit, and Run then ends without starting the game.
bool SdlApp::Impl::RunSplash() {
  ui::Stage splash;
  ui::Node& screen = splash.Root().CreateChild("splash");
  screen.Stretch();
  screen.Add<ui::Image>("bg/menu");
  ui::Node& title = screen.CreateChild("title");
  title.Place({0.5f, 0.5f}, {0, -60}, {660, 140});
  auto& text = title.Add<ui::Text>("Word Search");
  text.font = "display";
  text.fontSize = 88;
  text.bold = true;
  text.color = ui::Color{0.2f, 0.24f, 0.36f, 1};
  text.hAlign = ui::HAlign::Center;
  text.vAlign = ui::VAlign::Middle;
  ui::Node& spinner = screen.CreateChild("spinner");
  spinner.Place({0.5f, 0.5f}, {0, 110}, {96, 96});
  spinner.Add<ui::Image>("spinner");
  ui::TweenOptions spin;
  spin.ease = ui::Ease::Linear;
  spin.loops = -1;
  splash.Tweens().RotateTo(spinner, 360, 900, spin);

  bool loadMain = false;
  // ChangeScene asks this loader for the next scene; here it loads nothing but sets the flag that
  // ends the loop below.
  ChangeScene change(SceneLoader{[&](const std::string&) { loadMain = true; }, nullptr});
  change.sceneName = "Main";
  change.waitTime = 0.6f;
  change.Start();
  uint64_t last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!loadMain) {
    SDL_Event e;
    // Other events are taken off the queue and dropped, so a tap on the splash does not reach the
    // game later.
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) return false;
    const uint64_t now = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(std::clamp(static_cast<double>(now - last) / freq, 0.0, kMaxFrameSeconds));
    last = now;
    change.Update(dt);
    splash.Update(dt);
    canvas->BeginFrame();
    splash.Render(*canvas);
    canvas->EndFrame();
    SDL_RenderPresent(renderer);
    SDL_Delay(kFrameMillis);
  }
  return true;
}

bool SdlApp::Impl::LoadScript() {
  std::ifstream in(options.scriptPath, std::ios::binary);
  if (!in) {
    std::cerr << "wordsearch: cannot read the script " << options.scriptPath << "\n";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  ScriptParse parse = ParseScript(text.str());
  if (!parse.ok()) {
    std::cerr << options.scriptPath << ": " << *parse.error << "\n";
    return false;
  }
  script = std::move(parse.commands);
  return true;
}

int SdlApp::Impl::RunScript() {
  std::error_code ec;
  fs::create_directories(options.outFolder, ec);
  // One callback steps everything by dt, the other draws the current state afresh and reads it
  // back, so each screenshot shows the latest step.
  GameScriptHost host(*game, [this](double dt) { Frame(dt); },
                      [this](const std::string& path) {
                        Draw();
                        return SaveRendererPng(renderer, path);
                      });
  // The leading :: is needed, as the plain name would find this member function instead.
  const ScriptRun run = ::RunScript(script, host, options.outFolder);
  if (!run.ok) {
    std::cerr << options.scriptPath << ": " << run.error << "\n";
    return exit_code::kFailed;
  }
  // The end of a script is the player closing the game: it saves like a quit.
  if (!game->QuitRequested()) game->RequestQuit();
  return exit_code::kOk;
}

// The order matters: the splash and BuildServices use the canvas that StartSdl makes, and faults
// in the content end the run before a window is opened.
int SdlApp::Run() {
  Impl& m = *impl_;
  CatalogLoadResult loaded = LoadCatalog(m.options.contentFolder);
  if (!loaded.ok()) {
    for (const ContentFault& f : loaded.faults) std::cerr << ToString(f) << "\n";
    std::cerr << "wordsearch: " << loaded.faults.size() << " fault(s) in the content\n";
    return exit_code::kBadContent;
  }
  if (m.options.headless) {
    if (m.options.scriptPath.empty()) {
      std::cerr << "wordsearch: --headless needs --script FILE\n";
      return exit_code::kFailed;
    }
    // A script with a bad line fails before anything starts.
    if (!m.LoadScript()) return exit_code::kFailed;
  }
  if (!m.StartSdl()) return exit_code::kFailed;
  // The start-up scene: a short splash, then the main scene is loaded.
  if (!m.options.headless && !m.RunSplash()) return exit_code::kOk;
  // The catalog's art is registered after the splash. Pictures the splash has already rasterised
  // keep their textures while cached; names not yet cached are looked up with the new art in
  // place.
  if (!m.BuildServices(loaded.catalog)) return exit_code::kFailed;
  // The catalog's own pictures: avatars, reactions, category and mode tiles, scenery.
  ui::RegisterGameArt(m.pictures->Registry(), loaded.catalog, MakeEmojiRasterizer(*m.fonts));
  return m.options.headless ? m.RunScript() : m.RunWindow();
}
