// Frame cost of the view tree: a game screen with a 15 x 15 letter grid, its word list,
// highlights and a menu list, a few running tweens, with and without a drag in progress.
// Reports the nodes in the tree and the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "CountedAllocations.h"
#include "ui/Animator.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/GridLayout.h"
#include "ui/Image.h"
#include "ui/PointerHandlers.h"
#include "ui/ScrollView.h"
#include "ui/Stage.h"
#include "ui/Text.h"

namespace {

using namespace ui;

// The node itself counts, so a leaf gives 1 and a root with two leaves gives 3.
int CountNodes(const Node& n) {
  int c = 1;
  for (size_t i = 0; i < n.ChildCount(); ++i) c += CountNodes(*n.Child(i));
  return c;
}

// The stage owns the nodes; grid, selecting and cells are plain pointers into its tree. The drag
// handler captures this, so a GameScreen must stay where it was built: a copy or move would leave
// the handler using the old object.
struct GameScreen {
  Stage stage;
  Node* grid = nullptr;
  Node* selecting = nullptr;
  std::vector<Node*> cells;

  GameScreen() {
    Node& game = stage.Root().CreateChild("game");
    game.Stretch();
    game.Add<Image>(Color{0.95f, 0.95f, 1, 1});

    Node& header = game.CreateChild("header");
    header.SetAnchors({0, 0}, {1, 0});
    header.SetPivot({0.5f, 0});
    header.SetSizeDelta({0, 160});
    for (const char* name : {"coins", "hints", "category", "found_count", "clock"}) {
      Node& n = header.CreateChild(name);
      n.Add<Text>(std::string(name) + " 123").fitWidth = true;
    }
    Node& avatar = header.CreateChild("avatar");
    avatar.Add<Image>(std::string("avatar/cat"));
    auto idle = std::make_shared<AnimationClip>();
    idle->loop = true;
    // The first and last keys are equal, so the looping clip restarts without a jump and keeps the
    // animator busy for the whole run.
    idle->AddTrack(AnimProperty::Scale).Key(0, Vec2{1, 1}).Key(1, Vec2{1.05f, 1.05f}).Key(2, Vec2{1, 1});
    AnimatorController ac;
    ac.AddState("Idle", idle);
    avatar.Add<Animator>(std::make_shared<const AnimatorController>(std::move(ac)));

    Node& board = game.CreateChild("character_grid");
    board.Place({0.5f, 0}, {0, 200}, {680, 680});
    board.SetPivot({0.5f, 0});
    board.Add<Image>(Color::Clear());
    Node& overlay = board.CreateChild("grid_overlay_container");
    overlay.Stretch();
    grid = &board.CreateChild("grid_container");
    grid->Stretch();
    grid->Add<CanvasGroup>();
    GridLayout& gl = grid->Add<GridLayout>();
    // Fifteen cells of 44 and fourteen gaps of 1 make 674, which fits the 680 board with 3 to
    // spare on each side. A change to the size, spacing or column count has to keep this sum
    // within the board.
    gl.cellSize = {44, 44};
    gl.spacing = {1, 1};
    gl.childAlignment = Alignment::MiddleCenter;
    gl.constraint = GridConstraint::FixedColumnCount;
    gl.constraintCount = 15;
    // 225 is 15 x 15, and must change together with constraintCount. The letters repeat after 26,
    // so the last cell (224 % 26 = 16) shows 'Q'.
    for (int i = 0; i < 225; ++i) {
      Node& cell = grid->CreateChild("character_grid_item");
      Text& letter = cell.Add<Text>(std::string(1, static_cast<char>('A' + i % 26)));
      letter.hAlign = HAlign::Center;
      letter.vAlign = VAlign::Middle;
      cells.push_back(&cell);
    }
    for (int i = 0; i < 10; ++i) {
      Node& hl = overlay.CreateChild("highlight");
      hl.Place({0, 0}, {100.0f + 20 * i, 100}, {200, 44});
      hl.SetRotation(45);
      // The borders of 22 are half the height of 44, so the capsule's round ends keep their shape
      // while its length varies.
      hl.Add<Image>(std::string("capsule"), Color{1, 0.5f, 0, 0.6f}).borders = {22, 22, 22, 22};
    }
    selecting = &overlay.CreateChild("highlight");
    selecting->Place({0, 0}, {0, 0}, {44, 44});
    selecting->Add<Image>(std::string("capsule"));

    Node& words = game.CreateChild("word_list");
    words.Place({0.5f, 0}, {0, 900}, {680, 300});
    words.SetPivot({0.5f, 0});
    words.Add<CanvasGroup>();
    GridLayout& wl = words.Add<GridLayout>();
    wl.cellSize = {220, 40};
    wl.constraint = GridConstraint::FixedColumnCount;
    wl.constraintCount = 3;
    for (int i = 0; i < 15; ++i) {
      Node& row = words.CreateChild("word_list_item");
      row.CreateChild("text").Add<Text>("WORD" + std::to_string(i));
      row.CreateChild("found").Add<Image>(Color::Black()).raycastTarget = false;
    }

    // A menu list beside the board (the category list), scrolled by its own view.
    Node& menu = game.CreateChild("category_list");
    menu.Place({0, 0}, {720, 0}, {720, 1280});
    menu.Add<Image>();
    ScrollView& sv = menu.Add<ScrollView>();
    Node& content = menu.CreateChild("content");
    content.SetAnchors({0, 0}, {1, 0});
    content.SetPivot({0.5f, 0});
    GridLayout& ml = content.Add<GridLayout>();
    // Thirty rows of 140 make 4,200 against a view of 1,280, so about nine rows are in view and
    // the rest lie beyond it.
    ml.cellSize = {720, 140};
    ml.constraint = GridConstraint::FixedColumnCount;
    ml.constraintCount = 1;
    ml.fitHeight = true;
    sv.content = content.Handle();
    for (int i = 0; i < 30; ++i) {
      Node& row = content.CreateChild("category_list_item");
      row.Add<Image>();
      row.Add<Button>();
      row.CreateChild("name").Add<Text>("Category " + std::to_string(i));
      row.CreateChild("lock").Add<Image>(std::string("lock"));
    }

    // The grid's drag selection: find the cell under the pointer, stretch the capsule to it.
    auto& input = board.Add<PointerHandlers>();
    input.onPointerDown = [](const PointerEvent&) {};
    // A linear scan in creation order, so the cost of a drag depends on where the pointer is: a
    // hit on the first cell of the ninth row comes after 120 misses. In the gap between two cells
    // nothing matches; all 225 are tested and the capsule stays as it was.
    input.onDrag = [this](const PointerEvent& e) {
      for (Node* cell : cells) {
        const Vec2 local = cell->WorldToLocal(e.position);
        if (cell->LocalRect().Contains(local)) {
          selecting->SetAnchoredPosition(cell->WorldRect().Center());
          // Three cells wide whatever the drag's length: a cell of 44 gives 132 x 44.
          selecting->SetSizeDelta({cell->WorldRect().w * 3, 44});
          break;
        }
      }
    };

    // A few running tweens: the floating word, pulsing hint, menu rows showing.
    TweenOptions forever{.ease = Ease::InOutQuad, .loops = -1, .yoyo = true};
    stage.Tweens().MoveY(header, 20, 800, forever);
    stage.Tweens().ScaleTo(*selecting, 1.1f, 500, forever);
    stage.Tweens().FadeTo(words, 0.5f, 900, forever);
    stage.Tweens().ColorTo(*cells[7], Color{1, 0, 0, 1}, 300, forever);
    // The four rows take 400, 450, 500 and 550, so they drift apart instead of turning round in
    // the same frame.
    for (int i = 0; i < 4; ++i) stage.Tweens().MoveX(*content.Child(static_cast<size_t>(i)), 30, 400 + 50.0f * i, forever);
    // One frame before measuring keeps first-frame work out of the timing, and the drag benchmark
    // reads the grid's WorldRect straight after construction.
    stage.Update(1.0f / 60);
  }
};

// Call it after the timing loop, when iterations() is the number of frames run: 500 allocations
// over 1,000 frames report 0.5.
void Report(benchmark::State& state, const GameScreen& s, long long allocs) {
  state.counters["nodes"] = CountNodes(s.stage.Root());
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}

void BM_FrameWithRunningTweens(benchmark::State& state) {
  GameScreen s;
  // Read after the screen is built, so building the tree is not charged to the frames. The closing
  // difference is computed before Report is entered, which leaves out what the counters themselves
  // allocate.
  const long long before = g_allocations.load();
  for (auto _ : state) s.stage.Update(1.0f / 60);
  Report(state, s, g_allocations.load() - before);
}
BENCHMARK(BM_FrameWithRunningTweens);

void BM_FrameWithDragOnTheGrid(benchmark::State& state) {
  GameScreen s;
  const Rect board = s.grid->WorldRect();
  // Pressed once and not released, so the moves in the loop belong to one continuous drag.
  s.stage.Input().PointerDown(board.Center());
  long long frame = 0;
  const long long before = g_allocations.load();
  for (auto _ : state) {
    // The finger sweeps across the board and back.
    const float t = static_cast<float>(frame++ % 120) / 120.0f;
    // A triangle wave over 120 frames: frame 30 is at the middle, 60 at the right edge, 90 at the
    // middle again. On a 680 board that is about 11 per frame, or four frames per cell. Meanwhile
    // y sinks by up to 40, enough to pass from the middle row into the next.
    const float x = board.x + board.w * (t < 0.5f ? 2 * t : 2 - 2 * t);
    s.stage.Input().PointerMove({x, board.Center().y + 40 * t});
    s.stage.Update(1.0f / 60);
  }
  Report(state, s, g_allocations.load() - before);
}
BENCHMARK(BM_FrameWithDragOnTheGrid);

}  // namespace

BENCHMARK_MAIN();
