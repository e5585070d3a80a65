// What a frame costs while nobody plays: the game stepped once and its frame digested (the
// front ends draw only a frame that differs from the last), on the still title and on a
// still board, in a 9:16 portrait view and a 1366 x 768 desktop's. Nothing should be
// drawn, laid out again or allocated then: the counters say how many frames changed and
// how many heap allocations a frame made.
#include <benchmark/benchmark.h>

#include "CountedAllocations.h"
#include "PlayedGame.h"
#include "ui/FrameDigest.h"
#include "ui/ViewShape.h"

namespace {

enum class Scene { Title, Board };

void StillFrame(benchmark::State& state, Scene scene, int width, int height) {
  PlayedGame play;
  if (!play.Open()) {
    state.SkipWithError("could not start the game");
    return;
  }
  play.game->SetReferenceSize(ui::ReferenceSizeFor(width, height));
  play.Frames(60);  // the title's entrance, in the new shape
  if (scene == Scene::Board && !play.ReachBoard()) {
    state.SkipWithError("could not reach a board");
    return;
  }
  play.Frames(12 * 60);  // entrances over, the decoration at rest
  ui::FrameChange change;
  const auto frame = [&] {
    play.clock.Advance(1.0 / 60.0);
    play.game->Step(1.0 / 60.0);
    const ui::Vec2 view = play.game->ReferenceSize();
    return change.Changed({0, 0, view.x, view.y}, [&](ui::Canvas& canvas) { play.game->Render(canvas); });
  };
  frame();
  long long changed = 0;
  const long long allocations = g_allocations.load();
  for (auto _ : state) changed += frame() ? 1 : 0;
  const double frames = static_cast<double>(state.iterations());
  state.counters["changed_frames"] = static_cast<double>(changed);
  state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - allocations) / frames;
}

BENCHMARK_CAPTURE(StillFrame, title_portrait, Scene::Title, 720, 1280)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StillFrame, title_1366x768, Scene::Title, 1366, 768)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StillFrame, board_portrait, Scene::Board, 720, 1280)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StillFrame, board_1366x768, Scene::Board, 1366, 768)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
