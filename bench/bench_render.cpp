// Drawing one frame of the game screen with a 15 x 15 board through the SDL canvas on
// SDL's software renderer at 720 x 1280 (the headless set-up). Target: at most 4 ms for
// a frame in which nothing new has to be rasterised.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "board/AsyncTask.h"
#include "core/CatalogLoader.h"
#include "core/WordSearchController.h"
#include "platform/Log.h"
#include "platform/local/LocalRandom.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/MemoryFileSystem.h"
#include "platform/testing/MemoryPreferenceStore.h"
#include "platform/testing/RecordingSoundPlayer.h"
#include "platform/testing/TestHaptics.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/PictureLibrary.h"
#include "platform/sdl/SdlCanvas.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Renderer.h"
#include "ui/Text.h"
#include "screens/Game.h"
#include "PlayedGame.h"

namespace {

using ui::Color;
using ui::Node;

// Rows and columns must stay equal, because the cell side is worked out from the columns alone and
// the grid panel is square. The word table in BoardScene uses indices up to 14, so a smaller board
// would put capsules outside the letters.
constexpr int kRows = 15;
constexpr int kCols = 15;

// The rectangle is relative to the parent, not to the screen: the letter cells start at 0, 0
// although their grid sits at 20, 160.
Node& Box(Node& parent, const std::string& name, ui::Rect r) {
  Node& n = parent.CreateChild(name);
  n.Place({0, 0}, {r.x, r.y}, {r.w, r.h});
  return n;
}

ui::Text& Label(Node& n, std::string s, float size, Color c, std::string font, ui::HAlign h = ui::HAlign::Center) {
  auto& t = n.Add<ui::Text>(std::move(s));
  t.font = std::move(font);
  t.fontSize = size;
  t.color = c;
  t.hAlign = h;
  t.vAlign = ui::VAlign::Middle;
  return t;
}

// The game screen as the play field lays it out: background, top bar with category,
// coins, hints and clock, the avatar, the letter grid, found-word capsules, a word rising
// from the last one, and the word list with its check marks.
struct BoardScene {
  Node root{"root"};
  // Points to a node in root's own tree, so it is valid only while this scene lives.
  Node* drag = nullptr;
  // Side of one square cell. Stretch reads it, so it has to be set before the first Capsule is
  // made.
  float cell = 0;
  ui::Vec2 gridOrigin;

  BoardScene() {
    root.Place({0, 0}, {0, 0}, {720, 1280});
    root.CreateChild("bg").Stretch();
    root.Find("bg")->Add<ui::Image>("bg/meadow");

    Node& bar = Box(root, "bar", {16, 16, 688, 120});
    bar.Add<ui::Image>("panel", Color::FromBytes(255, 255, 255, 230)).borders = {32, 32, 32, 32};
    Label(Box(bar, "category", {140, 10, 300, 50}), "Animals", 40, Color::FromBytes(40, 50, 70), "display",
          ui::HAlign::Left);
    Label(Box(bar, "found", {140, 62, 300, 44}), "5 / 12", 30, Color::FromBytes(90, 100, 120), "body", ui::HAlign::Left);
    Box(bar, "coinIcon", {460, 20, 40, 40}).Add<ui::Image>("coin");
    Label(Box(bar, "coins", {506, 20, 160, 40}), "1250", 32, Color::FromBytes(40, 50, 70), "bold", ui::HAlign::Left);
    Box(bar, "hintIcon", {460, 66, 40, 40}).Add<ui::Image>("hint");
    Label(Box(bar, "hints", {506, 66, 60, 40}), "3", 32, Color::FromBytes(40, 50, 70), "bold", ui::HAlign::Left);
    Label(Box(bar, "clock", {580, 66, 100, 40}), "02:45", 30, Color::FromBytes(200, 60, 60), "mono");
    Box(bar, "avatar", {16, 10, 100, 100}).Add<ui::Image>("emoji:\xF0\x9F\x90\xB1").preserveAspect = true;

    Node& grid = Box(root, "grid", {20, 160, 680, 680});
    grid.Add<ui::Image>("rounded", Color::FromBytes(255, 255, 255, 200)).borders = {20, 20, 20, 20};
    // 680 / 15 gives about 45.33 a cell.
    cell = 680.0f / kCols;
    gridOrigin = {20, 160};
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // A fixed start value gives the same letters on every run, which keeps timings comparable.
    uint32_t seed = 12345;
    Node& highlights = grid.CreateChild("highlights");
    highlights.Stretch();
    Node& letters = grid.CreateChild("letters");
    letters.Stretch();
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) {
        // The unsigned product wraps modulo 2^32, which is well defined. The letter comes from the
        // upper 16 bits because the low bits of such a generator repeat quickly. The first step
        // turns 12345 into 87628868; shifted right by 16 that is 1337, and 1337 % 26 = 11 picks
        // 'L'.
        seed = seed * 1664525u + 1013904223u;
        Node& n = Box(letters, "cell", {static_cast<float>(c) * cell, static_cast<float>(r) * cell, cell, cell});
        Label(n, std::string(1, alphabet[(seed >> 16) % 26]), 32, Color::FromBytes(30, 35, 50), "DejaVu Sans:Bold");
      }
    }
    // Found words: across, down and both diagonals.
    const int words[][4] = {{0, 0, 0, 6}, {3, 2, 3, 11}, {1, 14, 9, 14}, {5, 0, 12, 0}, {2, 2, 9, 9}, {13, 3, 7, 9}};
    // Paired with the words by index, so both tables and the loop bound of 6 have to change
    // together.
    const Color colours[] = {{0.95f, 0.55f, 0.2f, 0.6f}, {0.3f, 0.7f, 0.95f, 0.6f}, {0.5f, 0.85f, 0.4f, 0.6f},
                             {0.9f, 0.4f, 0.7f, 0.6f},   {0.95f, 0.8f, 0.2f, 0.6f}, {0.6f, 0.5f, 0.95f, 0.6f}};
    for (int i = 0; i < 6; ++i) Capsule(highlights, words[i], colours[i]);
    // Starts on the same cells as the fifth word; the dragging benchmark then reshapes this node,
    // while the others leave it here.
    drag = &Capsule(highlights, words[4], {1, 1, 1, 0.5f});
    Node& rising = Box(grid, "rising", {200, 300, 300, 60});
    Label(rising, "GIRAFFE", 44, Color::FromBytes(255, 255, 255, 180), "DejaVu Sans:Bold");

    Node& list = Box(root, "words", {20, 860, 680, 400});
    list.Add<ui::Image>("panel", Color::FromBytes(255, 255, 255, 220)).borders = {32, 32, 32, 32};
    const char* names[] = {"CAT", "DOG", "GIRAFFE", "ZEBRA", "LION", "TIGER", "RABBIT", "MONKEY", "HORSE", "SHEEP",
                           "PANDA", "KOALA"};
    for (int i = 0; i < 12; ++i) {
      // Three columns, filled row by row: item 7 lands in column 1, row 2, at 240, 200. The last
      // item ends at 670, 370, still inside the 680 x 400 panel.
      Node& item = Box(list, "item", {20 + static_cast<float>(i % 3) * 220, 20 + static_cast<float>(i / 3) * 90, 210, 80});
      Label(item, names[i], 34, Color::FromBytes(40, 50, 70), "DejaVu Sans:Book");
      if (i < 5) Box(item, "check", {170, 20, 36, 36}).Add<ui::Image>("check", Color::FromBytes(60, 170, 80));
    }
  }

  // A capsule over a word from cell (r1,c1) to (r2,c2), as the grid places it.
  Node& Capsule(Node& parent, const int* w, Color colour) {
    Node& n = parent.CreateChild("highlight");
    auto& img = n.Add<ui::Image>("capsule", colour);
    img.borders = {32, 32, 32, 32};
    Stretch(n, w[0], w[1], w[2], w[3]);
    return n;
  }

  // Sets every part of the node's placement afresh, so it can be called again on the same node
  // each frame. The node's parent must share the grid's origin, since positions are counted from
  // cell 0, 0.
  void Stretch(Node& n, int r1, int c1, int r2, int c2) const {
    const ui::Vec2 p{(static_cast<float>(c1) + 0.5f) * cell, (static_cast<float>(r1) + 0.5f) * cell};
    const ui::Vec2 q{(static_cast<float>(c2) + 0.5f) * cell, (static_cast<float>(r2) + 0.5f) * cell};
    const ui::Vec2 v = q - p;
    // The capsule is laid out 64 high and scaled down to one cell, about 0.708 here, so its
    // 32-wide borders shrink with it and the ends keep their shape.
    const float k = cell / 64.0f;
    n.SetAnchors({0, 0}, {0, 0});
    n.SetPivot({0.5f, 0.5f});
    n.SetAnchoredPosition(p + v / 2);
    n.SetScale(k);
    // The centre distance plus one cell covers both end cells whole, and dividing by k cancels the
    // scale. For row 0, columns 0 to 6, that is (272 + 45.33) / 0.708 = 448, drawn 317.33 wide,
    // exactly seven cells.
    n.SetSizeDelta({(v.Length() + cell) / k, 64});
    // Rows grow downwards, so a word running down to the right turns by 45 degrees and one running
    // up to the right by -45. A single cell gives a zero vector and an angle of 0.
    n.SetRotation(std::atan2(v.y, v.x) * 180.0f / 3.14159265f);
  }
};

// Owns the SDL surface and renderer as raw pointers and releases them in its destructor, so it
// must not be copied.
struct Target {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<FontLibrary> fonts;
  std::unique_ptr<PictureLibrary> pictures;
  std::unique_ptr<SdlCanvas> canvas;

  Target() {
    // Has to come before SDL_Init, which reads the variable to choose its video driver; "dummy"
    // needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    fonts = std::make_unique<FontLibrary>();
    pictures = std::make_unique<PictureLibrary>(renderer, *fonts);
    SdlCanvas::Options options;
    options.target = surface;  // composed straight into the surface, as headless runs do
    canvas = std::make_unique<SdlCanvas>(renderer, *fonts, *pictures, options);
  }
  // Releases in reverse order of creation. The resets are explicit because members are otherwise
  // destroyed after this body, when the renderer they were built on and SDL itself would already
  // be gone.
  ~Target() {
    canvas.reset();
    pictures.reset();
    fonts.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
  }
  void Frame(const Node& root) {
    canvas->BeginFrame();
    ui::Renderer::Render(root, *canvas);
    canvas->EndFrame();
  }
};

// Nothing changes between frames: every text and picture comes from the caches.
void BM_BoardFrame(benchmark::State& state) {
  Target t;
  BoardScene scene;
  // An untimed frame fills the caches before measuring.
  t.Frame(scene.root);
  // Taken after the warm-up, so the counter reports only what the timed frames rasterised; 0 means
  // the caches served every text.
  const uint64_t rasters = t.canvas->RasterCount();
  for (auto _ : state) t.Frame(scene.root);
  state.counters["texts_rasterised_while_timed"] = static_cast<double>(t.canvas->RasterCount() - rasters);
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMillisecond);

// A drag in progress: the selection capsule grows along a diagonal every frame.
void BM_BoardFrameWhileDragging(benchmark::State& state) {
  Target t;
  BoardScene scene;
  t.Frame(scene.root);
  int step = 0;
  for (auto _ : state) {
    // Runs 1 to 10 and starts over, so the capsule reaches at most cell 12, 12 and stays on the
    // board.
    const int len = 1 + step++ % 10;
    scene.Stretch(*scene.drag, 2, 2, 2 + len, 2 + len);
    t.Frame(scene.root);
  }
}
BENCHMARK(BM_BoardFrameWhileDragging)->Unit(benchmark::kMillisecond);

// The first frame of a board: every text rasterised, every picture prepared at its size
// (the pictures themselves are already painted).
void BM_BoardFirstFrame(benchmark::State& state) {
  Target t;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<BoardScene>();
    SdlCanvas::Options options;
    options.target = t.surface;
    // A new canvas for each pass starts without the texts an earlier pass rasterised, while fonts
    // and pictures are shared from the target.
    SdlCanvas fresh(t.renderer, *t.fonts, *t.pictures, options);
    state.ResumeTiming();
    fresh.BeginFrame();
    ui::Renderer::Render(scene->root, fresh);
    fresh.EndFrame();
  }
}
BENCHMARK(BM_BoardFirstFrame)->Unit(benchmark::kMillisecond);

// Draws the screen of a real game instead of the hand-built scene. The game is never stepped
// inside the loop, so only drawing is timed.
void BM_GameScreen15x15(benchmark::State& state) {
  Target t;
  PlayedGame play;
  if (!play.Start()) {
    state.SkipWithError("could not reach a 15 x 15 board");
    // SkipWithError only marks the run as failed and does not leave the function, so the return is
    // needed.
    return;
  }
  const auto draw = [&] {
    t.canvas->BeginFrame();
    play.game->Render(*t.canvas);
    t.canvas->EndFrame();
  };
  draw();
  const uint64_t rasters = t.canvas->RasterCount();
  for (auto _ : state) draw();
  state.counters["texts_rasterised_while_timed"] = static_cast<double>(t.canvas->RasterCount() - rasters);
}
BENCHMARK(BM_GameScreen15x15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
