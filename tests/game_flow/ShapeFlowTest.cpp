// The game on screens of every shape: a phone turned in the middle of a board, boards
// played to their end in landscape, and the menus laid out across a wide view.
#include "GameFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "playfield/CharacterGrid.h"
#include "playfield/PlayfieldArt.h"
#include "screens/UIScreenController.h"
#include "screens/UIScreenGame.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui/ViewShape.h"

namespace {

class ShapeFlow : public GameFixture {
 protected:
  void View(float w, float h) {
    game->SetReferenceSize(ui::ReferenceSizeFor(w, h));
    Frames(2);
  }
  CharacterGrid& Grid() {
    auto* screen = dynamic_cast<UIScreenGame*>(UIScreenController::Instance().GetScreenInfo(ScreenId::Game));
    EXPECT_NE(screen, nullptr);
    return screen->Grid();
  }
  // Every found word's capsule lies over its first and last letter, as thick as a cell.
  void ExpectCapsulesOnTheirLetters(const std::string& where) {
    CharacterGrid& grid = Grid();
    const Board* board = game->Controller().ActiveBoard();
    ASSERT_NE(board, nullptr);
    size_t checked = 0;
    for (size_t i = 0; i < grid.highlights.size(); ++i) {
      const ui::Node* capsule = grid.highlights[i].Get();
      ASSERT_NE(capsule, nullptr);
      // The capsule's centre is the midpoint of some found word's end cells.
      bool onAWord = false;
      for (const auto& p : board->wordPlacements) {
        const Position e = p->EndPosition();
        const ui::Vec2 mid = (*game->GridCellCenter(p->startingPosition.row, p->startingPosition.col) +
                              *game->GridCellCenter(e.row, e.col)) / 2;
        if ((capsule->WorldPivot() - mid).Length() < 1.0f) onAWord = true;
      }
      EXPECT_TRUE(onAWord) << where << ": capsule " << i << " at " << capsule->WorldPivot().x << ","
                           << capsule->WorldPivot().y;
      EXPECT_NEAR(capsule->Scale().y * playfield_art::kCapsuleHeight,
                  grid.currentCellSize + grid.ScaledHighlighExtraSize(), 1.0f)
          << where;
      ++checked;
    }
    EXPECT_GT(checked, 0u) << where;
  }
  // Finds the board's first n words.
  void FindWords(size_t n) {
    const Board copy = game->Controller().ActiveBoard()->Copy();
    for (size_t i = 0; i < n && i < copy.wordPlacements.size(); ++i) {
      const auto& p = copy.wordPlacements[i];
      const Position e = p->EndPosition();
      ASSERT_TRUE(Drag(p->startingPosition.row, p->startingPosition.col, e.row, e.col));
    }
    Frames(70);  // the floating words fade
  }
};

TEST_F(ShapeFlow, TurningAPhoneMidBoardKeepsTheBoardTheCapsulesAndTheDragUnderWay) {
  Start();
  View(390, 844);
  PlayFirstBoard();
  FindWords(2);
  const auto found = game->Controller().FoundWords();
  ASSERT_EQ(found.size(), 2u);
  ExpectCapsulesOnTheirLetters("portrait");

  // A drag under way while the phone turns, then finished on the turned board.
  const Board copy = game->Controller().ActiveBoard()->Copy();
  const auto& p = copy.wordPlacements[2];
  const Position e = p->EndPosition();
  game->PointerDown(*game->GridCellCenter(p->startingPosition.row, p->startingPosition.col));
  Frames(1);
  game->PointerMove(*game->GridCellCenter(e.row, e.col));
  Frames(1);
  for (const ui::Vec2 shape : {ui::Vec2{844, 390}, ui::Vec2{390, 844}, ui::Vec2{1366, 768}}) {
    View(shape.x, shape.y);
    EXPECT_EQ(game->Controller().FoundWords(), found);
    ExpectCapsulesOnTheirLetters(std::to_string(static_cast<int>(shape.x)));
    EXPECT_TRUE(Grid().isSelecting);
  }
  game->PointerMove(*game->GridCellCenter(e.row, e.col));
  Frames(1);
  game->PointerUp(*game->GridCellCenter(e.row, e.col));
  Frames(1);
  EXPECT_EQ(game->Controller().FoundWords().size(), 3u);

  // An open popup stays open through a turn.
  ASSERT_TRUE(Tap("game/pause"));
  Frames(40);
  View(844, 390);
  EXPECT_NE(game->FindVisible("pauseMenu/content/panel/resume"), nullptr);
  ASSERT_TRUE(Tap("pauseMenu/content/panel/resume"));
  Frames(40);
  EXPECT_EQ(Screen(), "game");
}

class LandscapeFlow : public ShapeFlow, public ::testing::WithParamInterface<ui::Vec2> {};

TEST_P(LandscapeFlow, BoardsPlayToTheirEnd) {
  {
    const ui::Vec2 shape = GetParam();
    Start();
    View(shape.x, shape.y);
    ASSERT_EQ(ui::ArrangementOf(game->ReferenceSize()), ui::Arrangement::Landscape);
    PlayFirstBoard();
    // The board beside its column, wholly in view, and square cells over its whole height.
    const ui::Rect grid = Grid().GridNode().WorldRect();
    const ui::Vec2 view = game->ReferenceSize();
    EXPECT_GE(grid.x, 0) << shape.x;
    EXPECT_LE(grid.x + grid.w, view.x - ui::kPortraitReference.x) << shape.x;
    EXPECT_GE(grid.y, 0);
    EXPECT_LE(grid.y + grid.h, view.y);
    EXPECT_GT(grid.h, view.y * 0.6f) << shape.x;
    const ui::Node* list = game->FindVisible("game/words");
    ASSERT_NE(list, nullptr);
    EXPECT_GT(list->WorldRect().x, grid.x + grid.w) << "the word list is beside the board";
    SolveBoard();
    Frames(30);
    EXPECT_EQ(game->Controller().ActiveBoardState(), WordSearchController::BoardState::Completed) << shape.x;
  }
}

// A desktop screen, a phone on its side, 4:3 and 21:9.
INSTANTIATE_TEST_SUITE_P(Shapes, LandscapeFlow,
                         ::testing::Values(ui::Vec2{1366, 768}, ui::Vec2{844, 390}, ui::Vec2{1024, 768},
                                           ui::Vec2{2560, 1080}));

// Distinct column positions of a list's cards.
size_t Columns(const ui::Node& content) {
  std::vector<float> xs;
  for (size_t i = 0; i < content.ChildCount(); ++i) {
    const ui::Node* c = content.Child(i);
    if (!c->ActiveSelf()) continue;
    const float x = c->WorldRect().x;
    if (std::none_of(xs.begin(), xs.end(), [x](float o) { return std::abs(o - x) < 1; })) xs.push_back(x);
  }
  return xs.size();
}

TEST_F(ShapeFlow, MenusSpreadAcrossAWideView) {
  Start();
  View(1280, 720);
  Frames(30);
  const ui::Vec2 view = game->ReferenceSize();
  EXPECT_EQ(view, ui::Vec2(2276, 1280));
  const ui::Rect screen{0, 0, view.x, view.y};
  // The title: PLAY left of the middle, the cards beside it at its height, all in view.
  const ui::Node* play = game->FindVisible("title/play");
  const ui::Node* cards = game->FindVisible("title/bottom");
  ASSERT_NE(play, nullptr);
  ASSERT_NE(cards, nullptr);
  const ui::Rect p = play->WorldRect(), c = cards->WorldRect();
  EXPECT_LT(p.x + p.w, view.x / 2);
  EXPECT_GT(c.x, p.x + p.w);
  EXPECT_LT(c.y, p.y + p.h);
  EXPECT_GT(c.y + c.h, p.y);
  for (const ui::Rect& r : {p, c}) EXPECT_TRUE(screen.Contains({r.x, r.y}) && screen.Contains({r.x + r.w, r.y + r.h}));
  // The other screens wait outside the view, not behind the title.
  for (const char* other : {"setting/back", "pickchar/back", "game/pause"})
    EXPECT_EQ(game->FindVisible(other), nullptr) << other;
  ASSERT_TRUE(Tap("title/settings"));
  Frames(40);
  EXPECT_EQ(Screen(), "setting");
  EXPECT_EQ(game->FindVisible("title/play"), nullptr);
  ASSERT_TRUE(Tap("setting/back"));
  Frames(40);

  // The avatars and the categories in more columns than portrait's three and two.
  ToPicker();
  const ui::Node* avatars = game->FindVisible("pickchar/list/content");
  ASSERT_NE(avatars, nullptr);
  EXPECT_GE(Columns(*avatars), 5u);
  const ui::Rect list = game->FindVisible("pickchar/list")->WorldRect();
  EXPECT_TRUE(screen.Contains({list.x, list.y}) && screen.Contains({list.x + list.w, list.y + list.h}));
  game->SetReferenceSize(ui::ReferenceSizeFor(390, 844));
  Frames(2);
  EXPECT_EQ(Columns(*avatars), 3u) << "portrait keeps its three";
}

// Turning the view while a screen slides: the slide ends where it was going and the old
// screen waits wholly outside the new view, whichever way the view turns.
TEST_F(ShapeFlow, TurningDuringASlideLeavesOnlyTheNewScreenInView) {
  for (const auto& [from, to] : {std::pair{ui::Vec2{390, 844}, ui::Vec2{800, 800}},
                                 std::pair{ui::Vec2{390, 844}, ui::Vec2{1366, 768}},
                                 std::pair{ui::Vec2{1366, 768}, ui::Vec2{390, 844}}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(from.x)) + " to " + std::to_string(static_cast<int>(to.x)));
    Start();
    View(from.x, from.y);
    Frames(30);
    ASSERT_TRUE(Tap("title/settings"));
    Frames(3);  // the slide has begun
    View(to.x, to.y);
    Frames(40);
    EXPECT_EQ(Screen(), "setting");
    EXPECT_NE(game->FindVisible("setting/back"), nullptr);
    const ui::Rect view{0, 0, game->ReferenceSize().x, game->ReferenceSize().y};
    const ui::Rect title = game->Root().FindPath("screens/title")->WorldRect();
    EXPECT_TRUE(title.x >= view.x + view.w || title.x + title.w <= view.x) << "title at x " << title.x;
    // And the way back still slides.
    ASSERT_TRUE(Tap("setting/back"));
    Frames(40);
    EXPECT_EQ(Screen(), "title");
    EXPECT_NE(game->FindVisible("title/play"), nullptr);
  }
}

TEST_F(ShapeFlow, ATallPhoneGivesTheGridASquarePanelAndTheWordListTheRest) {
  Start();
  View(360, 780);  // 720 x 1560 reference pixels: half a CSS pixel each
  PlayFirstBoard();
  auto& c = game->Controller();
  c.SetSelectedDifficulty(2);
  c.StartCategory(std::string("Animals"));
  WaitForBoard();
  Seconds(5);
  const ui::Rect grid = Grid().GridNode().WorldRect();
  EXPECT_NEAR(grid.h, grid.w, 1.0f) << "the panel fits the square board";
  const ui::Node* list = game->FindVisible("game/words");
  ASSERT_NE(list, nullptr);
  EXPECT_GE(list->WorldRect().y, grid.y + grid.h) << "the list lies below the board";
  const float cssPerReference = 360.0f / 720.0f;
  int texts = 0;
  for (const auto& n : game->DumpTree())
    if (n["path"].get<std::string>().find("game/words/") != std::string::npos && !n["text"].get<std::string>().empty()) {
      const ui::Node* node = game->FindVisible(n["path"].get<std::string>().substr(std::string("screens/").size()));
      if (!node) continue;
      ++texts;
      EXPECT_GE(node->Get<ui::Text>()->fontSize * cssPerReference, 14.0f) << n["text"];
    }
  EXPECT_GT(texts, 10);
}

TEST_F(ShapeFlow, CodeKeysAreBigEnoughForAFingerOnANarrowPhone) {
  Start();
  View(360, 780);
  Frames(30);
  ASSERT_TRUE(Tap("title/enterCode"));
  Frames(40);
  int keys = 0;
  for (const auto& n : game->DumpTree()) {
    const std::string path = n["path"];
    if (path.find("codeEntry/content/panel/keys/") == std::string::npos || std::count(path.begin(), path.end(), '/') != 5)
      continue;
    ++keys;
    EXPECT_GE(n["rect"][2].get<float>() * 0.5f, 44.0f) << path;
    EXPECT_GE(n["rect"][3].get<float>() * 0.5f, 44.0f) << path;
  }
  EXPECT_GE(keys, 33);
}

}  // namespace
