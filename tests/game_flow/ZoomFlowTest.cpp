// Zoom on big boards: offered where cells are small on the device, by Ctrl+wheel, Ctrl
// +/- and a pinch; a drag selects through the zoom, capsules stay on their letters, the
// wheel pans, and a new board starts whole.
#include "GameFixture.h"

#include <cmath>

#include "ui/Node.h"

namespace {

using BoardState = WordSearchController::BoardState;

// Reference pixels per inch: a phone (a 720-pixel view about 65 mm wide), a desktop
// monitor seen through a window that shows the view at about its own size.
constexpr float kPhone = 720 / (65 / 25.4f);
constexpr float kMonitor = 96;

class ZoomFlow : public GameFixture {
 protected:
  ui::Rect GridRect() const { return game->FindVisible("game/grid")->WorldRect(); }
  ui::Vec2 Cell(int r, int c) const { return *game->GridCellCenter(r, c); }
  // The distance between two neighbouring cells: the zoom times the unzoomed pitch.
  float Pitch() const { return Cell(0, 1).x - Cell(0, 0).x; }
  static bool Inside(const ui::Rect& r, ui::Vec2 p) { return p.x > r.x && p.x < r.x + r.w && p.y > r.y && p.y < r.y + r.h; }
  // The shortest placed word.
  const WordPlacement& ShortWord(const Board& b) const {
    const WordPlacement* best = b.wordPlacements.front().get();
    for (const auto& p : b.wordPlacements)
      if (p->word.size() < best->word.size()) best = p.get();
    return *best;
  }
};

TEST_F(ZoomFlow, OfferedOnlyWhereCellsAreSmallOnTheDevice) {
  Start();
  PlayFirstBoard();
  const float pitch = Pitch();
  const ui::Vec2 centre = GridRect().Center();
  // A desktop monitor shows this board's cells well over 7 mm: nothing zooms.
  game->SetViewDensity(kMonitor);
  game->ZoomWheel(centre, 3);
  game->Key(ui::Key::ZoomIn);
  game->Pinch(centre, centre, 2);
  Frames(1);
  EXPECT_FLOAT_EQ(Pitch(), pitch);
  // On a phone the same cells are a few millimetres: Ctrl+wheel, Ctrl + and a pinch zoom,
  // Ctrl - and Ctrl 0 go back.
  game->SetViewDensity(kPhone);
  game->ZoomWheel(centre, 1);
  Frames(1);
  EXPECT_NEAR(Pitch(), pitch * 1.25f, 0.01f);
  game->Key(ui::Key::ZoomIn);
  Frames(1);
  EXPECT_NEAR(Pitch(), pitch * 1.25f * 1.25f, 0.01f);
  game->Key(ui::Key::ZoomOut);
  Frames(1);
  EXPECT_NEAR(Pitch(), pitch * 1.25f, 0.01f);
  game->Pinch(centre, centre, 1.2f);
  Frames(1);
  EXPECT_NEAR(Pitch(), pitch * 1.5f, 0.01f);
  game->Pinch(centre, centre, 100);  // no further than cells of about 10 mm
  Frames(1);
  const float mostMm = Pitch() / (kPhone / 25.4f);
  EXPECT_GT(mostMm, 8.0f);
  EXPECT_LT(mostMm, 12.0f);
  game->Key(ui::Key::ZoomReset);
  Frames(1);
  EXPECT_FLOAT_EQ(Pitch(), pitch);
  // Zooming out from whole stays whole, and the board never leaves a gap at an edge.
  game->ZoomWheel(centre, -2);
  Frames(1);
  EXPECT_FLOAT_EQ(Pitch(), pitch);
}

TEST_F(ZoomFlow, AZoomedDragFindsAWordWhoseCapsuleStaysOnItsLettersAsTheBoardPans) {
  Start();
  PlayFirstBoard();
  game->SetViewDensity(kPhone);
  const Board board = game->Controller().ActiveBoard()->Copy();
  const WordPlacement& word = ShortWord(board);
  const Position a = word.startingPosition, b = word.EndPosition();
  const float pitch = Pitch();
  // A pinch about the word's middle that brings it towards the grid's centre (as far as
  // the board's edges allow): both its ends in sight.
  const ui::Vec2 middle = (Cell(a.row, a.col) + Cell(b.row, b.col)) * 0.5f;
  game->Pinch(middle, GridRect().Center(), 1.5f);
  Frames(1);
  ASSERT_NEAR(Pitch(), pitch * 1.5f, 0.01f);
  ASSERT_TRUE(Inside(GridRect(), Cell(a.row, a.col)) && Inside(GridRect(), Cell(b.row, b.col)));
  ASSERT_TRUE(Drag(a.row, a.col, b.row, b.col));
  ASSERT_EQ(game->Controller().FoundWords().size(), 1u);

  auto capsuleCentre = [&] {
    ui::Node* overlay = game->FindVisible("game/grid/grid_overlay_container");
    for (size_t i = 0; i < overlay->ChildCount(); ++i) {
      ui::Node* n = overlay->Child(i);
      if (n->Name() == "highlight" && n->ActiveSelf()) return n->WorldRect().Center();
    }
    ADD_FAILURE() << "no capsule";
    return ui::Vec2{};
  };
  auto onLetters = [&] { return (capsuleCentre() - (Cell(a.row, a.col) + Cell(b.row, b.col)) * 0.5f).Length(); };
  EXPECT_LT(onLetters(), 1.0f);
  // The wheel over the zoomed board pans it; the capsule goes with its letters.
  const ui::Vec2 before = Cell(0, 0);
  game->Wheel(GridRect().Center(), {2, -2});
  Frames(1);
  EXPECT_NE(Cell(0, 0).y, before.y);
  EXPECT_LT(onLetters(), 1.0f);
}

TEST_F(ZoomFlow, ANewBoardStartsWhole) {
  Start();
  PlayFirstBoard();
  game->SetViewDensity(kPhone);
  auto whole = [&] {
    const Board* b = game->Controller().ActiveBoard();
    return Inside(GridRect(), Cell(0, 0)) && Inside(GridRect(), Cell(b->rowSize - 1, b->columnSize - 1));
  };
  ASSERT_TRUE(whole());
  game->ZoomWheel(Cell(0, 0), 4);
  Frames(1);
  ASSERT_FALSE(whole());
  // Left for the menus, another board of another mode comes whole.
  for (int i = 0; i < 2; ++i) {
    game->BackKey();
    Frames(40);
  }
  ASSERT_EQ(Screen(), "mode");
  ASSERT_TRUE(Tap("mode/modes/Timed"));
  Frames(40);
  ASSERT_TRUE(Tap("modedetail/categories/content/Animals"));
  Frames(40);
  WaitForBoard();
  ASSERT_EQ(game->Controller().ActiveBoardState(), BoardState::BoardActive);
  EXPECT_TRUE(whole());
}

}  // namespace
