// The letter grid: layout, hit boxes, snapping a drag, capsule geometry, release and
// found words, colours, the hint animation and the pool of cells.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayfieldFixture.h"
#include "platform/Log.h"
#include "ui/Animator.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "playfield/PlayfieldArt.h"

using namespace playfield_test;
using BoardState = WordSearchController::BoardState;

namespace {

// 10 x 10; "cat" across row 0 from (0,0), "dog" down column 9 from (2,9).
Board TenByTen() {
  // The filler is a letter neither word contains. In each placed word the last two numbers are the
  // step from one letter to the next: (0, 1) runs along a row and (1, 0) runs down a column.
  std::vector<std::u16string> rows(10, std::u16string(10, u'q'));
  rows[0].replace(0, 3, u"cat");
  rows[2][9] = u'd';
  rows[3][9] = u'o';
  rows[4][9] = u'g';
  return HandBoard(rows, {{u"cat", 0, 0, 0, 1}, {u"dog", 2, 9, 1, 0}});
}

// Looks at direct children only and leaves out nodes already marked for destruction, so a removed
// cell does not count even if its node is still in the tree. Pass false for activeOnly when
// counting pooled cells, which lie inactive in their holder and would otherwise give 0.
int Count(const ui::Node& parent, std::string_view name, bool activeOnly = true) {
  int n = 0;
  for (size_t i = 0; i < parent.ChildCount(); ++i) {
    const ui::Node* c = parent.Child(i);
    if (c->Name() == name && !c->IsDestroyPending() && (!activeOnly || c->ActiveSelf())) ++n;
  }
  return n;
}

}  // namespace

// The order of the children matters: the overlay with the capsules comes before the letters'
// container, so letters are drawn over the highlights. The template and the pool are only stores
// and must stay inactive.
TEST_F(Playfield, InitializeBuildsTheTreeInDrawOrder) {
  Build();
  ASSERT_EQ(gridNode->ChildCount(), 4u);
  EXPECT_EQ(gridNode->Child(0)->Name(), "grid_overlay_container");
  EXPECT_EQ(gridNode->Child(1)->Name(), "grid_container");
  EXPECT_EQ(gridNode->Child(2)->Name(), "template_character_grid_item");
  EXPECT_EQ(gridNode->Child(3)->Name(), "character_pool");
  EXPECT_FALSE(gridNode->Child(2)->ActiveSelf());
  EXPECT_FALSE(gridNode->Child(3)->ActiveSelf());
  ui::Node& pool = *gridNode->Child(3);
  EXPECT_EQ(Count(pool, "character_grid_item", false), CharacterGrid::kInitialPoolSize);
  ASSERT_NE(pool.Child(0)->Find("character_text"), nullptr);
  EXPECT_TRUE(pool.Child(0)->Find("character_text")->Get<ui::Animator>()->Controller()->FindState("HintAnim"));
  // The selecting highlight exists, hidden, in the overlay.
  EXPECT_EQ(&grid->selectingHighlight->GetNode(), gridNode->Child(0)->Child(0));
  EXPECT_FALSE(grid->selectingHighlight->GetNode().ActiveSelf());
  EXPECT_EQ(gridNode->Child(0)->LocalRect(), gridNode->LocalRect());
  EXPECT_EQ(gridNode->Child(1)->LocalRect(), gridNode->LocalRect());
}

// The layout takes its gaps from the scale left by the board before, so the same board comes out
// differently the first and the second time. Both results are pinned here, and other tests rely on
// the choice: one Play gives cells of 60 that touch, two give cells of 54.6 with gaps.
TEST_F(Playfield, LayoutOfTheFirstAndSecondBoard) {
  Build();
  Play(TenByTen());
  // The first board after start-up is laid out with the spacing of scale 0: no gaps.
  EXPECT_FLOAT_EQ(grid->currentCellSize, 60.0f);
  EXPECT_FLOAT_EQ(grid->currentScale, 0.6f);
  EXPECT_EQ(grid->ScaledSpacing(), ui::Vec2(6, 6));
  // Positions are cell centres measured from the grid's top left corner with y pointing up, so
  // rows go negative. Cell (3, 7) has x = 7 * 60 + 30 = 450 and y = -(3 * 60 + 30) = -210.
  EXPECT_EQ(grid->PositionOf(*grid->CellAt(0, 0)), ui::Vec2(30, -30));
  EXPECT_EQ(grid->PositionOf(*grid->CellAt(3, 7)), ui::Vec2(450, -210));
  // On screen: the grid's rectangle starts at (60, 200).
  EXPECT_EQ(CellCenter(9, 9), ui::Vec2(60 + 570, 200 + 570));

  Play(TenByTen());
  // Nine gaps of 6, from the first board's scale of 0.6, are taken off the width before it is
  // shared out: (600 - 54) / 10 = 54.6. Ten cells and nine gaps fill the 600 again, with the first
  // centre at 54.6 / 2 = 27.3.
  EXPECT_NEAR(grid->currentCellSize, (600.0f - 54.0f) / 10.0f, 1e-4);
  const float pitch = grid->currentCellSize + 6;
  EXPECT_NEAR(grid->PositionOf(*grid->CellAt(0, 0)).x, 27.3f, 1e-3);
  EXPECT_NEAR(grid->PositionOf(*grid->CellAt(0, 9)).x, 27.3f + 9 * pitch, 1e-3);
  EXPECT_NEAR(grid->PositionOf(*grid->CellAt(9, 0)).y, -(27.3f + 9 * pitch), 1e-3);
  // Letters follow the scale, never below a readable share of the cell, and show the
  // board letter upper-cased.
  const CharacterGridItem& cell = *grid->CellAt(0, 1);
  EXPECT_EQ(cell.Letter()->text, "A");
  const float font = static_cast<float>(grid->letterFontSize);
  // The lower limit is worked out as a letter size in grid units, capped by how far the font may
  // grow, and then divided by the font size to become a scale. The larger of that and the plain
  // cell scale, 0.546 for a cell of 54.6, must win.
  const float readable = std::min(grid->currentCellSize * CharacterGrid::kMinLetterShare,
                                  font * CharacterGrid::kMaxLetterGrowth) / font;
  EXPECT_NEAR(cell.characterText->Scale().x, std::max(0.546f, readable), 1e-4);
}

TEST_F(Playfield, CellsFadeInAndClearLeavesTheGridTransparent) {
  Build();
  Play(TenByTen());
  ui::CanvasGroup& group = *grid->gridContainer->Get<ui::CanvasGroup>();
  EXPECT_LT(group.alpha, 0.05f);
  // After 0.2 seconds the fade is past half but not finished, so it is still running when Clear is
  // called. That is what makes the check after Clear meaningful: a fade left running would raise
  // the alpha again during the next 0.3 seconds.
  Step(0.2f, 4);
  EXPECT_GT(group.alpha, 0.5f);
  EXPECT_LT(group.alpha, 1.0f);
  grid->Clear();
  Step(0.3f, 3);  // the fade must not carry on over an empty grid
  EXPECT_EQ(group.alpha, 0.0f);
  EXPECT_TRUE(grid->characterItems.empty());
  EXPECT_EQ(Count(*grid->gridContainer, "character_grid_item"), 0);
}

TEST_F(Playfield, BannerHeightRaisesTheBottomEdgeOnly) {
  Build();
  // The height has to be set before Play, because the board's layout is what reads it. The top
  // edge stays at 200 while the height drops from 600 to 500, and the shorter side then decides
  // the cell size: 500 / 10 = 50.
  controller->AdHeight = 100;
  Play(TenByTen());
  const ui::Rect r = gridNode->LocalRect();
  EXPECT_EQ(r, (ui::Rect{60, 200, 600, 500}));
  EXPECT_FLOAT_EQ(grid->currentCellSize, 50.0f);
  Play(TenByTen());  // measured from the edges as they stood at start-up, not cumulative
  EXPECT_EQ(gridNode->LocalRect(), r);
}

TEST_F(Playfield, EachCellAnswersForOnePitchCentredOnIt) {
  Build();
  Play(TenByTen());
  Play(TenByTen());  // with gaps of 6: pitch 60.6
  const float pitch = grid->currentCellSize + 6;
  const ui::Vec2 c = CellCenter(4, 4);
  EXPECT_EQ(grid->GetCharacterItemAtPosition(c), grid->CellAt(4, 4));
  // The box is the cell plus the spacing at the current scale (5.46 here, while the
  // layout still used the 6 of the board before).
  EXPECT_NEAR(grid->CellFullWidth(), 54.6f + 5.46f, 1e-4);
  // Two cells are 60.6 apart but a box is only 60.06 wide, which leaves a strip of 0.54 between
  // neighbours that belongs to neither. The offset "in" (30.02) is just inside this cell's box,
  // and "out" (30.58) is just as far inside the neighbour's, so no probe lands in the strip.
  const float in = grid->CellFullWidth() / 2 - 0.01f, out = pitch - in;
  EXPECT_EQ(grid->GetCharacterItemAtPosition(c + ui::Vec2(in, 0)), grid->CellAt(4, 4));
  EXPECT_EQ(grid->GetCharacterItemAtPosition(c - ui::Vec2(in, in)), grid->CellAt(4, 4));
  EXPECT_EQ(grid->GetCharacterItemAtPosition(c - ui::Vec2(out, 0)), grid->CellAt(4, 3));
  EXPECT_EQ(grid->GetCharacterItemAtPosition(c + ui::Vec2(out, 0)), grid->CellAt(4, 5));
  EXPECT_EQ(grid->GetCharacterItemAtPosition(c + ui::Vec2(0, out)), grid->CellAt(5, 4));
  EXPECT_EQ(grid->GetCharacterItemAtPosition(c - ui::Vec2(out, out)), grid->CellAt(3, 3));
  EXPECT_EQ(grid->GetCharacterItemAtPosition({10, 10}), nullptr);
  EXPECT_EQ(grid->GetCharacterItemAtPosition(CellCenter(9, 9) + ui::Vec2(pitch, 0)), nullptr);
}

// The result has the size of the second argument and the sign of the first, with 0 counting as
// positive. Snapping needs this to change the length of a column offset without turning the drag
// to the other side.
TEST_F(Playfield, AssignKeepSign) {
  EXPECT_EQ(CharacterGrid::AssignKeepSign(5, -3), 3);
  EXPECT_EQ(CharacterGrid::AssignKeepSign(-5, 3), -3);
  EXPECT_EQ(CharacterGrid::AssignKeepSign(0, -2), 2);
  EXPECT_EQ(CharacterGrid::AssignKeepSign(-1, 0), 0);
}

// The cell where the drag starts, the cell under the pointer, and the cell where the snapped line
// must end.
struct SnapCase {
  int startRow, startCol, overRow, overCol, endRow, endCol;
};

// A drag more than twice as long one way as the other becomes straight; anything else becomes a
// diagonal whose column offset takes the row distance. From (0, 8) over (2, 9) the offset of 1
// column grows to 2, which would reach column 10. It is clamped to 9, leaving 1 column, so the row
// distance shrinks to 1 as well and the line ends at (1, 9).
TEST_F(Playfield, DragSnapsToEightDirections) {
  Build();
  Play(TenByTen());
  const SnapCase cases[] = {
      {2, 2, 3, 4, 3, 3},  // flat: shortened to the row distance
      {2, 2, 3, 5, 2, 5},  // flatter than twice: horizontal
      {2, 2, 4, 3, 4, 4},  // steep: widened to the row distance
      {2, 2, 5, 3, 5, 2},  // steeper than twice: vertical
      {2, 2, 4, 0, 4, 0},  // an exact diagonal stays
      {2, 2, 6, 4, 6, 6},  // exactly twice as far down still counts as diagonal
      {2, 2, 0, 6, 0, 4},  // exactly twice as far across, too
      {2, 2, 2, 2, 2, 2},  // the start cell itself
      {2, 2, 0, 2, 0, 2},  // straight up
      {0, 8, 2, 9, 1, 9},  // widened past the last column, clamped, rows follow
      {5, 1, 3, 0, 4, 0},  // widened left is clamped at column 0
  };
  for (const SnapCase& t : cases) {
    SCOPED_TRACE(testing::Message() << "from (" << t.startRow << "," << t.startCol << ") over (" << t.overRow << ","
                                    << t.overCol << ")");
    grid->OnPointerDown(CellCenter(t.startRow, t.startCol));
    grid->OnDrag(CellCenter(t.overRow, t.overCol));
    ASSERT_NE(grid->lastEndCharacter, nullptr);
    EXPECT_EQ(grid->lastEndCharacter->Row, t.endRow);
    EXPECT_EQ(grid->lastEndCharacter->Col, t.endCol);
    grid->isSelecting = false;  // end the drag without judging it
  }
}

TEST_F(Playfield, CapsuleGeometryForLinesAndOneCell) {
  Build();
  Play(TenByTen());  // cells of 60, no gaps; extra size 10 x 0.6 = 6
  const float thickness = 66;
  // The capsule keeps the height of its picture and is scaled evenly to the wanted thickness, so
  // its round ends stay round. Only its width varies, and since that is set before scaling, it has
  // to be multiplied by k to compare it with grid units.
  const float k = thickness / playfield_art::kCapsuleHeight;
  struct Line {
    int r0, c0, r1, c1;
    float length, screenRotation;  // rotation on screen: clockwise, y down
  };
  // Lengths run from centre to centre: columns 2 to 5 are 3 * 60 = 180, and two cells diagonally
  // are 120 times the square root of 2. The angle is the one in the grid's y-up frame with its
  // sign flipped, which is why a line to the left gives -180 and not 180.
  const Line lines[] = {
      {2, 2, 2, 5, 180, 0},            // to the right
      {2, 5, 2, 2, 180, -180},         // to the left
      {2, 2, 5, 2, 180, 90},           // down: negative in the grid's frame
      {5, 2, 2, 2, 180, -90},          // up
      {2, 2, 4, 4, 120 * std::sqrt(2.0f), 45},
      {4, 2, 2, 4, 120 * std::sqrt(2.0f), -45},
      {2, 4, 0, 2, 120 * std::sqrt(2.0f), -135},
  };
  ui::Image& image = grid->CreateNewHighlight();
  ui::Node& n = image.GetNode();
  for (const Line& l : lines) {
    SCOPED_TRACE(testing::Message() << "(" << l.r0 << "," << l.c0 << ")-(" << l.r1 << "," << l.c1 << ")");
    grid->PositionHighlight(image, *grid->CellAt(l.r0, l.c0), *grid->CellAt(l.r1, l.c1));
    const ui::Vec2 mid = (grid->PositionOf(*grid->CellAt(l.r0, l.c0)) + grid->PositionOf(*grid->CellAt(l.r1, l.c1))) / 2;
    EXPECT_EQ(CharacterGrid::PositionOf(n), mid);
    EXPECT_FLOAT_EQ(n.Scale().x, k);
    EXPECT_FLOAT_EQ(n.Scale().y, k);
    // Half a thickness sticks out past the centre of each end cell, so a line of 180 gives a
    // capsule 180 + 66 = 246 long.
    EXPECT_NEAR(n.SizeDelta().x * k, l.length + thickness, 1e-3);
    EXPECT_FLOAT_EQ(n.SizeDelta().y, playfield_art::kCapsuleHeight);
    EXPECT_NEAR(n.Rotation(), l.screenRotation, 1e-3);
  }
  // One cell: a disc as wide as it is thick.
  grid->PositionHighlight(image, *grid->CellAt(7, 7), *grid->CellAt(7, 7));
  const ui::Rect r = n.WorldRect();
  EXPECT_NEAR(r.w, thickness, 1e-3);
  EXPECT_NEAR(r.h, thickness, 1e-3);
  EXPECT_NEAR(r.Center().x, CellCenter(7, 7).x, 1e-3);
  EXPECT_NEAR(r.Center().y, CellCenter(7, 7).y, 1e-3);
  EXPECT_EQ(image.borders, playfield_art::kCapsuleBorders);
  EXPECT_EQ(image.picture, "capsule");
}

// The word is dragged from its last letter to its first, so this also shows that a word counts
// when drawn backwards. On the way the pointer passes over (1, 0), one row and two columns from
// the start, which snaps to the diagonal cell (1, 1). The line must recover from that when the
// pointer returns to row 0.
TEST_F(Playfield, DragThroughTheRouterFindsAWordAndItFloatsAway) {
  Build();
  Play(TenByTen());
  ui::InputRouter& input = stage.Input();
  input.PointerDown(CellCenter(0, 2));
  ASSERT_TRUE(grid->isSelecting);
  ui::Image& selecting = *grid->selectingHighlight;
  EXPECT_TRUE(selecting.GetNode().ActiveSelf());
  EXPECT_FLOAT_EQ(selecting.color.a, 0.5f);
  input.PointerMove(CellCenter(0, 1));
  input.PointerMove(CellCenter(1, 0));
  EXPECT_EQ(grid->lastEndCharacter, grid->CellAt(1, 1));
  input.PointerMove(CellCenter(0, 0));
  EXPECT_EQ(grid->lastEndCharacter, grid->CellAt(0, 0));
  // Read before the release, because the permanent capsule and the floating word must both take
  // over the colour the player saw while dragging, not a newly picked one.
  const ui::Color dragColour = selecting.color;
  input.PointerUp(CellCenter(0, 0));

  EXPECT_EQ(controller->FoundWords(), std::vector<std::u16string>{u"cat"});
  EXPECT_FALSE(grid->isSelecting);
  EXPECT_EQ(grid->startCharacter, nullptr);
  EXPECT_FALSE(selecting.GetNode().ActiveSelf());
  ASSERT_EQ(grid->highlights.size(), 1u);
  EXPECT_EQ(grid->highlights[0]->Get<ui::Image>()->color, dragColour);
  // The selecting highlight stays above the permanent ones.
  EXPECT_GT(selecting.GetNode().SiblingIndex(), grid->highlights[0]->SiblingIndex());

  ui::Node* floating = grid->gridOverlayContainer->Find("found_word_floating_text");
  ASSERT_NE(floating, nullptr);
  ui::Text& text = *floating->Get<ui::Text>();
  EXPECT_EQ(text.text, "CAT");  // upper case, like every word on screen
  EXPECT_EQ(text.color, dragColour.WithAlpha(1));
  // The floating word starts at the middle of the line, which for three letters is the centre of
  // the second cell.
  const ui::Vec2 mid = grid->PositionOf(*grid->CellAt(0, 1));
  EXPECT_EQ(CharacterGrid::PositionOf(*floating), mid);
  EXPECT_FLOAT_EQ(floating->Scale().x, 0.6f);

  // The node is destroyed during the second Step, after which the plain pointer must not be used.
  // The handle can still be asked, and turns false once the node is gone.
  ui::NodeHandle handle = floating->Handle();
  Step(0.5f, 10);
  EXPECT_NEAR(CharacterGrid::PositionOf(*floating).y, mid.y + 37.5f, 0.5f);
  EXPECT_NEAR(text.color.a, 0.5f, 0.02f);
  Step(0.55f, 11);
  EXPECT_FALSE(handle) << "the floating word destroys itself when its fade ends";
}

// The grid covers x from 60 to 660 and y from 200 to 800, so (700, 1200) hits no cell. Such a
// position leaves the last end cell alone, and the release judges the line up to that cell and not
// the place where the pointer was lifted.
TEST_F(Playfield, LeavingTheCellsKeepsTheLineAndReleaseJudgesIt) {
  Build();
  Play(TenByTen());
  grid->OnPointerDown(CellCenter(2, 9));
  grid->OnDrag(CellCenter(4, 9));
  grid->OnDrag({700, 1200});  // off the grid
  EXPECT_EQ(grid->lastEndCharacter, grid->CellAt(4, 9));
  grid->OnPointerUp({700, 1200});
  EXPECT_EQ(controller->FoundWords(), std::vector<std::u16string>{u"dog"});
}

// A press without a drag still goes to the controller as a line of one cell. It is reported as one
// failed attempt and leaves no capsule behind.
TEST_F(Playfield, ReleaseOnTheStartCellSendsOneCell) {
  Build();
  Play(TenByTen());
  int fails = 0;
  controller->OnWordFoundFail.Add([&] { ++fails; });
  grid->OnPointerDown(CellCenter(5, 5));
  grid->OnPointerUp(CellCenter(5, 5));
  EXPECT_EQ(fails, 1);
  EXPECT_TRUE(grid->highlights.empty());
}

// The board's state is checked at each stage of a drag. A press on a completed board starts
// nothing. If the board stops being active during a drag, further movement is ignored and the
// release only tidies up, so the cells of "cat" are not counted even though the pointer crossed
// them.
TEST_F(Playfield, NoSelectionUnlessTheBoardIsActive) {
  Build();
  Play(TenByTen());
  controller->SetActiveBoardState(BoardState::Completed);
  grid->OnPointerDown(CellCenter(0, 0));
  EXPECT_FALSE(grid->isSelecting);

  controller->SetActiveBoardState(BoardState::BoardActive);
  grid->OnPointerDown(CellCenter(0, 0));
  controller->SetActiveBoardState(BoardState::None);
  grid->OnDrag(CellCenter(0, 2));
  EXPECT_EQ(grid->lastEndCharacter, grid->CellAt(0, 0));
  grid->OnPointerUp(CellCenter(0, 2));  // clears without asking the controller
  EXPECT_FALSE(grid->isSelecting);
  EXPECT_TRUE(controller->FoundWords().empty());
  EXPECT_FALSE(grid->selectingHighlight->GetNode().ActiveSelf());
}

TEST_F(Playfield, RestoredWordsGetFreshColoursAndBadCellsAreRefused) {
  CharacterGridSettings look = TestGridLook();
  look.highlightType = CharacterGrid::HighlightType::Range;
  // With equal limits for each channel, the random colour can only come out one way and can be
  // compared exactly.
  look.redMin = look.redMax = 51;
  look.greenMin = look.greenMax = 102;
  look.blueMin = look.blueMax = 204;
  Build(kNormal, {60, 200, 600, 600}, look);
  Play(TenByTen());
  grid->HighlightWord({0, 0}, {0, 2}, false);
  grid->HighlightWord({2, 9}, {4, 9}, false);
  ASSERT_EQ(grid->highlights.size(), 2u);
  const ui::Color expected = ui::Color::FromBytes(51, 102, 204).WithAlpha(0.5f);
  for (const auto& h : grid->highlights) EXPECT_EQ(h->Get<ui::Image>()->color, expected);

  Log::Capture cap;
  // Rows and columns run from 0 to 9, so 10 is the first value outside on either axis. A refused
  // call must log the cell and leave the list of capsules as it was.
  grid->HighlightWord({0, 0}, {0, 10}, false);
  grid->OnClickEffect({10, 0});
  EXPECT_TRUE(cap.Contains("[CharacterGrid] Highlight end outside the board: (0, 10)"));
  EXPECT_TRUE(cap.Contains("[CharacterGrid] Hint cell outside the board: (10, 0)"));
  EXPECT_EQ(grid->highlights.size(), 2u);

  grid->Clear();
  stage.Update(0);
  EXPECT_TRUE(grid->highlights.empty());
  // The selecting highlight has the same name as the permanent ones. It is hidden, so this count
  // of active nodes passes over it, while the Find below sees hidden nodes too and must still
  // return it.
  EXPECT_EQ(Count(*grid->gridOverlayContainer, "highlight"), 0);
  EXPECT_NE(grid->gridOverlayContainer->Find("highlight"), nullptr) << "the selecting highlight survives";
}

TEST_F(Playfield, ColourBlindSafePaletteColoursCapsulesAndOutlinesFoundWords) {
  CharacterGridSettings look = TestGridLook();
  // With a single colour in the palette, the expected result does not depend on how a colour is
  // picked from it.
  look.colorBlindColors = {ui::Color::FromBytes(0x99, 0x88, 0xFF)};
  look.colorBlindOutline = ui::Color::FromBytes(1, 2, 3);
  Build(kNormal, {60, 200, 600, 600}, look);
  Play(TenByTen());
  grid->HighlightWord({0, 0}, {0, 2}, false);
  ASSERT_EQ(grid->highlights.size(), 1u);
  EXPECT_EQ(grid->highlights[0]->Find("outline"), nullptr) << "switch off: the game as it was";
  // A random colour may share one channel with the palette's (0.6 comes up); never all of it.
  EXPECT_NE(grid->highlights[0]->Get<ui::Image>()->color, look.colorBlindColors[0].WithAlpha(look.highlightAlpha));

  // The setting is read when a capsule is coloured, so it can be switched in the middle of a board
  // and applies to the next word found.
  controller->colorBlindPalette = 1;
  grid->HighlightWord({2, 9}, {4, 9}, false);
  ASSERT_EQ(grid->highlights.size(), 2u);
  const ui::Node& found = *grid->highlights[1].Get();
  EXPECT_EQ(found.Get<ui::Image>()->color, look.colorBlindColors[0].WithAlpha(look.highlightAlpha));
  const ui::Node* outline = found.Find("outline");
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->Get<ui::Image>()->picture, playfield_art::kCapsuleRing);
  EXPECT_EQ(outline->Get<ui::Image>()->color, look.colorBlindOutline);
  // The capsule under a drag takes the palette too; only found words get the outline.
  grid->AssignHighlightColor(*grid->selectingHighlight);
  EXPECT_EQ(grid->selectingHighlight->color, look.colorBlindColors[0].WithAlpha(look.highlightAlpha));
  EXPECT_EQ(grid->selectingHighlight->GetNode().Find("outline"), nullptr);
}

// An empty list must not stop a highlight from being made: the problem is logged and the capsule
// is white, still with the configured alpha. Once the list has a colour, assigning again on the
// same image picks it up.
TEST_F(Playfield, CustomColoursWithAnEmptyListStayWhite) {
  CharacterGridSettings look = TestGridLook();
  look.highlightType = CharacterGrid::HighlightType::Custom;
  look.highlightAlpha = 0.7f;
  Build(kNormal, {60, 200, 600, 600}, look);
  Log::Capture cap;
  ui::Image& image = grid->CreateNewHighlight();
  EXPECT_TRUE(cap.Contains("[CharacterGrid] Custom Colors is empty."));
  EXPECT_EQ(image.color, ui::Color::White().WithAlpha(0.7f));
  grid->customColors = {ui::Color::FromBytes(10, 20, 30)};
  grid->AssignHighlightColor(image);
  EXPECT_EQ(image.color, ui::Color::FromBytes(10, 20, 30).WithAlpha(0.7f));
}

// Taking a hint away does not leave the animation state; it holds HintAnim at its first frame with
// speed 0. That frame must therefore look just like a resting letter, at LetterScale and in its
// normal colour, or removing a hint would visibly change the cell.
TEST_F(Playfield, HintPulsesAndRemovalFreezesTheFirstFrame) {
  Build();
  Play(TenByTen());
  CharacterGridItem& cell = *grid->CellAt(0, 0);
  ui::Node& letter = *cell.characterText.Get();
  ui::Animator& animator = *cell.LetterAnimator();
  const ui::Color restColour = cell.Letter()->color;

  // Never animated: frozen on the first frame.
  grid->OnClickEffectRemove({3, 3});
  Step(0.3f, 6);
  CharacterGridItem& other = *grid->CellAt(3, 3);
  EXPECT_EQ(other.LetterAnimator()->speed, 0.0f);
  EXPECT_TRUE(other.LetterAnimator()->IsInState("HintAnim"));
  const float rest = grid->LetterScale();
  EXPECT_FLOAT_EQ(other.characterText->Scale().x, rest);

  grid->OnClickEffect({0, 0});
  Step(0.4f, 8);
  EXPECT_EQ(animator.speed, 1.0f);
  EXPECT_GT(letter.Scale().x, rest * 1.1f);
  EXPECT_NE(cell.Letter()->color, restColour);

  grid->OnClickEffectRemove({0, 0});
  // Time has to pass after the removal, since an animation that was only rewound and not stopped
  // would have moved on from its first frame by now.
  Step(0.2f, 4);
  EXPECT_FLOAT_EQ(letter.Scale().x, rest);
  EXPECT_EQ(cell.Letter()->color, restColour);
  EXPECT_EQ(animator.NormalizedTime(), 0.0f);
}

// Cells go back to the pool between boards and are handed out again in the order they were made,
// so the very first cell returns as (0, 0). The pool never shrinks here: after the 6 x 6 board a 3
// x 3 board uses 9 of the 36 cells, and the other 27 wait, inactive, in the holder.
TEST_F(Playfield, PoolGrowsPastItsFirstCellsAndReusesThemInOrder) {
  Build();
  ui::Node& holder = *gridNode->Find("character_pool");
  Play(FillerBoard(4));  // 16 of the 25
  EXPECT_EQ(grid->characterPool->Size(), 25u);
  Play(FillerBoard(6));  // 36: eleven more made
  EXPECT_EQ(grid->characterPool->Size(), 36u);
  EXPECT_EQ(Count(*grid->gridContainer, "character_grid_item"), 36);
  const ui::Node* firstMade = grid->characterPool->InstantiatedObjects()[0].Get();
  Play(FillerBoard(3));
  EXPECT_EQ(grid->characterPool->Size(), 36u);
  EXPECT_EQ(&grid->CellAt(0, 0)->GetNode(), firstMade);
  EXPECT_EQ(Count(holder, "character_grid_item", false), 27);
  EXPECT_EQ(Count(holder, "character_grid_item", true), 0);
}

// Capsules are placed by position and size, so a new cell size would leave them beside their
// letters unless the layout places them again. This covers both a found word and the line of a
// drag still in progress, which has to survive the change of size.
TEST_F(Playfield, AResizedGridKeepsCapsulesAndTheSelectionOnTheirLetters) {
  Build();
  Play(TenByTen());
  grid->HighlightWord({2, 9}, {4, 9}, false);
  grid->OnPointerDown(CellCenter(0, 0));
  grid->OnDrag(CellCenter(0, 2));
  const float before = grid->currentCellSize;
  // A phone turned: the grid's rectangle becomes taller and narrower, then wider.
  for (const ui::Vec2 size : {ui::Vec2{400, 900}, ui::Vec2{1100, 1200}}) {
    gridNode->SetSizeDelta(size);
    // A frame of no length is enough for the grid to notice its new rectangle, and it moves no
    // animation forward.
    stage.Update(0);
    ASSERT_NE(grid->currentCellSize, before);
    const auto onLetters = [&](const ui::Node& capsule, Position a, Position b) {
      const ui::Vec2 mid = (CellCenter(a.row, a.col) + CellCenter(b.row, b.col)) / 2;
      // The pivot is the capsule's middle, so it can be compared with the point halfway between
      // the two end cells however the capsule is turned.
      const ui::Vec2 at = capsule.WorldPivot();
      EXPECT_NEAR(at.x, mid.x, 0.5f) << size.x;
      EXPECT_NEAR(at.y, mid.y, 0.5f) << size.x;
      EXPECT_NEAR(capsule.Scale().y * playfield_art::kCapsuleHeight,
                  grid->currentCellSize + grid->ScaledHighlighExtraSize(), 0.5f);
    };
    onLetters(*grid->highlights[0].Get(), {2, 9}, {4, 9});
    onLetters(grid->selectingHighlight->GetNode(), {0, 0}, {0, 2});
    EXPECT_FLOAT_EQ(grid->CellAt(1, 1)->characterText->Scale().x, grid->LetterScale());
  }
  // The drag goes on on the new cells.
  grid->OnDrag(CellCenter(0, 2));
  grid->OnPointerUp(CellCenter(0, 2));
  // Only "cat" counts here: the capsule over "dog" was drawn directly with HighlightWord, which
  // does not tell the controller that a word was found.
  EXPECT_EQ(controller->FoundWords().size(), 1u);
}
