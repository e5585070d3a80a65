#pragma once
// A stage with the letter grid and the word list on it, wired to a controller built from
// the small test catalog with no platform services.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/ControllerFixture.h"
#include "ui/Node.h"
#include "ui/Stage.h"
#include "playfield/CharacterGrid.h"
#include "playfield/WordList.h"

namespace playfield_test {

using fixture::HandBoard;

// A square board of filler letters with no words.
inline Board FillerBoard(int size) {
  std::vector<std::u16string> rows(static_cast<size_t>(size), std::u16string(static_cast<size_t>(size), u'q'));
  return HandBoard(rows);
}

// Modes of the standard catalog.
constexpr int kNormal = 0;
constexpr int kSequential = 2;

class Playfield : public ::testing::Test {
 protected:
  void SetUp() override { dir = fixture::MakeTempDir("playfield"); }

  // Builds the controller and the views; the grid covers gridRect on the stage.
  void Build(int mode = kNormal, ui::Rect gridRect = {60, 200, 600, 600}, CharacterGridSettings gs = TestGridLook()) {
    controller = std::make_unique<WordSearchController>(fixture::StandardCatalog(dir), Services{});
    controller->AdHeight = 0;
    controller->SetSelectedMode(mode);
    gridNode = &stage.Root().CreateChild("grid");
    gridNode->Place({0, 0}, {gridRect.x, gridRect.y}, {gridRect.w, gridRect.h});
    grid = std::make_unique<CharacterGrid>(*gridNode, stage.Tweens(), controller.get(), gs);
    grid->Initialize();
    listNode = &stage.Root().CreateChild("word_list");
    listNode->Place({0, 0}, {60, 900}, {600, 200});
    list = std::make_unique<WordList>(*listNode, stage.Tweens(), controller.get());
    list->Initialize();
    controller->SetBoardViews(grid.get(), list.get());
  }

  // Starts a board of the selected mode and replaces it with the given one; the views
  // see only the given board (as they would a saved or generated one).
  void Play(const Board& board) {
    controller->SetBoardViews(nullptr, nullptr);
    controller->StartCategory(std::string("animals"));
    fixture::WaitForBoard(*controller);
    ASSERT_EQ(controller->ActiveBoardState(), WordSearchController::BoardState::BoardActive);
    controller->SetBoardViews(grid.get(), list.get());
    controller->SetActiveBoard(board);
    stage.Update(0);
  }

  // The look of the layout example: cells of at most 100, gaps of 10, no padding.
  static CharacterGridSettings TestGridLook() {
    CharacterGridSettings s;
    s.maxCellSize = 100;
    s.spacing = {10, 10};
    s.padding = {0, 0, 0, 0};
    s.highlightExtraSize = 10;
    s.highlightAlpha = 0.5f;
    return s;
  }

  ui::Vec2 CellCenter(int row, int col) const { return grid->ScreenPositionOf(*grid->CellAt(row, col)); }

  void Step(float seconds, int frames) {
    for (int i = 0; i < frames; ++i) stage.Update(seconds / static_cast<float>(frames));
  }

  std::filesystem::path dir;
  ui::Stage stage;
  std::unique_ptr<WordSearchController> controller;
  ui::Node* gridNode = nullptr;
  ui::Node* listNode = nullptr;
  std::unique_ptr<CharacterGrid> grid;
  std::unique_ptr<WordList> list;
};

}  // namespace playfield_test
