// A 1280 x 720 screen shows a Hard board big enough to read: its letters at least 18
// pixels high, measured in the rendered frame, the word list's text at least 16 pixels,
// and scenery, not bars of one colour, at the sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "SdlTestSupport.h"
#include "game_flow/GameFixture.h"
#include "look/GameArt.h"
#include "platform/sdl/EmojiPixmap.h"
#include "ui/Text.h"
#include "ui/ViewShape.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class LetterSize : public GameFixture {
 protected:
  static void SetUpTestSuite() {
    UseDummyDrivers();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_Quit(); }
  void TearDown() override {
    GameFixture::TearDown();
    target.reset();
  }
  std::unique_ptr<SoftwareTarget> target = std::make_unique<SoftwareTarget>(kWidth, kHeight, true);
};

TEST_F(LetterSize, AHardBoardOnA1280By720ScreenIsReadable) {
  ASSERT_TRUE(target->ok());
  Start();
  game->SetReferenceSize(ui::ReferenceSizeFor(kWidth, kHeight));
  target->canvas->SetReferenceSize(game->ReferenceSize());
  game->SetTextMeasurer(target->canvas.get());
  ui::RegisterGameArt(target->pictures->Registry(), Content(), MakeEmojiRasterizer(*target->fonts));
  PlayFirstBoard();
  auto& c = game->Controller();
  c.SetSelectedDifficulty(2);
  c.StartCategory(std::string("Animals"));
  WaitForBoard();
  Seconds(5);  // the greeting closes
  const Board* board = c.ActiveBoard();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->rowSize, 15);

  target->canvas->BeginFrame();
  game->Render(*target->canvas);
  target->canvas->EndFrame();
  const float scale = target->canvas->Scale();
  const ui::Vec2 offset = target->canvas->Offset();
  const auto a = *game->GridCellCenter(0, 0), b = *game->GridCellCenter(1, 1);
  const float pitch = (b.x - a.x) * scale;

  // Ink height of each letter: the rows of its cell holding dark pixels.
  std::vector<int> heights;
  for (int r = 0; r < board->rowSize; ++r)
    for (int col = 0; col < board->columnSize; ++col) {
      const ui::Vec2 centre = *game->GridCellCenter(r, col) * scale + offset;
      int top = kHeight, bottom = -1;
      for (int y = static_cast<int>(centre.y - pitch / 2); y < static_cast<int>(centre.y + pitch / 2); ++y)
        for (int x = static_cast<int>(centre.x - pitch / 3); x < static_cast<int>(centre.x + pitch / 3); ++x) {
          const ui::Color p = target->Pixel(x, y);
          if (0.3f * p.r + 0.59f * p.g + 0.11f * p.b < 0.45f) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
          }
        }
      if (bottom >= top) heights.push_back(bottom - top + 1);
    }
  ASSERT_GT(heights.size(), 200u) << "letters drawn";
  std::sort(heights.begin(), heights.end());
  EXPECT_GE(heights[heights.size() / 2], 18) << "the letters' median height in pixels";

  // The word list's text, in pixels.
  ui::Node* words = game->FindVisible("game/words");
  ASSERT_NE(words, nullptr);
  std::vector<ui::Node*> stack{words};
  int texts = 0;
  while (!stack.empty()) {
    ui::Node* n = stack.back();
    stack.pop_back();
    for (size_t i = 0; i < n->ChildCount(); ++i) stack.push_back(n->Child(i));
    if (const ui::Text* t = n->Get<ui::Text>(); t && n->ActiveInHierarchy() && !t->text.empty()) {
      ++texts;
      EXPECT_GE(t->fontSize * std::hypot(n->WorldMatrix().c, n->WorldMatrix().d) * scale, 16.0f) << t->text;
    }
  }
  EXPECT_GT(texts, 10);

  // Scenery at the sides: many colours down each edge, not one bar colour.
  for (const int x : {2, kWidth - 3}) {
    std::set<uint32_t> colours;
    for (int y = 0; y < kHeight; y += 8) {
      const ui::Color p = target->Pixel(x, y);
      colours.insert((static_cast<uint32_t>(p.r * 255) << 16) | (static_cast<uint32_t>(p.g * 255) << 8) |
                     static_cast<uint32_t>(p.b * 255));
    }
    EXPECT_GT(colours.size(), 8u) << "the edge at x " << x;
  }
}

}  // namespace
