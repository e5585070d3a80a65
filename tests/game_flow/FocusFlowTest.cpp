// Lists and focus as a player without a touch screen meets them: the wheel scrolls every
// list, a popup's default button takes Enter at once, the focus comes back where it was,
// and the board's cell cursor and the focus ring never show together.
#include "GameFixture.h"

#include <functional>

#include "ui/AccessibleTree.h"
#include "ui/RecordingCanvas.h"

namespace {

using BoardState = WordSearchController::BoardState;

class FocusFlow : public GameFixture {
 public:
  using GameFixture::Frames;
  using GameFixture::game;
  using GameFixture::PlayFirstBoard;
  using GameFixture::Tap;
  using GameFixture::ToPicker;

  void Key(ui::Key k, int frames = 1) {
    game->Key(k);
    Frames(frames);
  }
  // The path of the control holding the focus, "" when none does.
  std::string Focused() {
    for (const ui::AccessibleItem& item : game->DescribeAccessible().items)
      if (item.focused) return item.path;
    return {};
  }
  bool RingDrawn() {
    ui::RecordingCanvas canvas;
    game->Render(canvas);
    int rings = 0;
    for (const ui::DrawCall& c : canvas.Calls()) rings += c.kind == ui::DrawCall::Kind::Picture && c.picture == "ring";
    // The cell cursor is drawn with the same picture.
    return rings > (CursorShown() ? 1 : 0);
  }
  bool CursorShown() const { return game->FindVisible("grid/grid_overlay_container/cell_cursor") != nullptr; }
  void TabTo(const std::string& suffix) {
    for (int i = 0; i < 30 && !Focused().ends_with(suffix); ++i) Key(ui::Key::Tab);
    ASSERT_TRUE(Focused().ends_with(suffix)) << Focused();
  }
};

struct ListCase {
  const char* name;
  std::function<void(FocusFlow&)> reach;
  const char* list;  // the scroll view's node
};
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class WheelScrolls : public FocusFlow, public ::testing::WithParamInterface<ListCase> {};

TEST_P(WheelScrolls, TheListUnderThePointer) {
  Start();
  GetParam().reach(*this);
  Frames(60);
  const ui::Node* list = game->FindVisible(GetParam().list);
  ASSERT_NE(list, nullptr);
  const ui::Node* content = list->Find("content");
  ASSERT_NE(content, nullptr);
  const float top = content->WorldRect().y;
  const ui::Vec2 over = list->WorldRect().Center();
  game->Wheel(over, {0, -3});  // three notches towards the user: further down the list
  Frames(1);
  const float scrolled = content->WorldRect().y;
  EXPECT_LT(scrolled, top - 60);
  game->Wheel(over, {0, 0.5f});  // a touchpad's half step back
  Frames(1);
  EXPECT_GT(content->WorldRect().y, scrolled);
  game->Wheel(over, {0, 50});  // back past the top: it stops there
  Frames(1);
  EXPECT_FLOAT_EQ(content->WorldRect().y, top);
  // Beside the list the wheel moves nothing.
  game->Wheel({list->WorldRect().x - 2, over.y}, {0, -3});
  Frames(1);
  EXPECT_FLOAT_EQ(content->WorldRect().y, top);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, WheelScrolls,
    ::testing::Values(ListCase{"Avatars", [](FocusFlow& f) { f.ToPicker(); }, "pickchar/list"},
                      ListCase{"Categories", [](FocusFlow& f) {
                                 f.PlayFirstBoard();
                                 for (int i = 0; i < 2; ++i) {
                                   f.game->BackKey();
                                   f.Frames(40);
                                 }
                                 ASSERT_TRUE(f.Tap("mode/modes/Timed"));
                               }, "modedetail/categories"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FocusFlow, APopupsDefaultTakesEnterAndTheFocusComesBack) {
  Start();
  PlayFirstBoard();
  Key(ui::Key::Right);
  EXPECT_TRUE(CursorShown());
  EXPECT_EQ(Focused(), "");

  // Tab takes the focus off the board: the cursor goes while the ring shows.
  TabTo("game/pause");
  EXPECT_FALSE(CursorShown());
  EXPECT_TRUE(RingDrawn());

  // The pause popup opens with its first button focused: Enter resumes at once, and the
  // focus is back on the pause button.
  Key(ui::Key::Enter, 2);
  ASSERT_TRUE(game->DumpState().contains("popups"));
  EXPECT_TRUE(Focused().ends_with("pauseMenu/content/panel/resume")) << Focused();
  Key(ui::Key::Enter, 30);
  EXPECT_FALSE(game->DumpState().contains("popups"));
  EXPECT_TRUE(Focused().ends_with("game/pause")) << Focused();
  EXPECT_FALSE(CursorShown());

  // An arrow is the board's again: the ring goes, the cursor shows.
  Key(ui::Key::Left);
  EXPECT_TRUE(CursorShown());
  EXPECT_EQ(Focused(), "");
  EXPECT_FALSE(RingDrawn());
}

TEST_F(FocusFlow, ThePointerOpensAPopupWithItsDefaultFocusedUnseen) {
  Start();
  PlayFirstBoard();
  ASSERT_TRUE(Tap("game/pause"));
  Frames(20);
  EXPECT_TRUE(Focused().ends_with("pauseMenu/content/panel/resume")) << Focused();
  EXPECT_FALSE(RingDrawn());
  Key(ui::Key::Enter, 30);
  EXPECT_FALSE(game->DumpState().contains("popups"));
  EXPECT_EQ(Focused(), "");  // the pointer had it: nothing to give back
}

TEST_F(FocusFlow, TheCursorReturnsWhenTheResultClosesByKeyboard) {
  Start();
  PlayFirstBoard();
  const Board board = game->Controller().ActiveBoard()->Copy();
  const auto& last = board.wordPlacements.back();
  for (const auto& p : board.wordPlacements) {
    if (p == last) continue;
    const Position end = p->EndPosition();
    ASSERT_TRUE(Drag(p->startingPosition.row, p->startingPosition.col, end.row, end.col));
  }
  // The last word by keyboard: the cursor to the corner, then to each end, Enter on both.
  Key(ui::Key::Right);
  for (int i = 0; i < 20; ++i) {
    game->Key(ui::Key::Up);
    game->Key(ui::Key::Left);
  }
  auto moveTo = [&](int dr, int dc) {
    for (int i = 0; i < std::abs(dr); ++i) game->Key(dr > 0 ? ui::Key::Down : ui::Key::Up);
    for (int i = 0; i < std::abs(dc); ++i) game->Key(dc > 0 ? ui::Key::Right : ui::Key::Left);
    Frames(1);
  };
  const Position end = last->EndPosition();
  moveTo(last->startingPosition.row, last->startingPosition.col);
  Key(ui::Key::Enter);
  moveTo(end.row - last->startingPosition.row, end.col - last->startingPosition.col);
  Key(ui::Key::Enter);
  ASSERT_EQ(game->Controller().ActiveBoardState(), BoardState::Completed);
  Frames(180);
  // The result opens on "next", ring shown, cursor hidden; Enter plays on, and on the
  // new board the cursor is back where the ring went.
  EXPECT_TRUE(Focused().ends_with("youWin/content/panel/next")) << Focused();
  EXPECT_TRUE(RingDrawn());
  EXPECT_FALSE(CursorShown());
  Key(ui::Key::Enter, 30);
  WaitForBoard();
  EXPECT_EQ(Focused(), "");
  EXPECT_TRUE(CursorShown());
}

}  // namespace
