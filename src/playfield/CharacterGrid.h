#pragma once
// The board on the game screen: the active board's letters in square cells that fit the
// grid's rectangle, drag selection snapped to the eight directions and shown as a
// coloured capsule beneath the letters, a permanent capsule over every found word with
// the word rising and fading above it, and the hint animation of one letter. From the
// keyboard, a cell cursor (a ring over one cell) moves with the arrows, and marking the
// first and then the last letter selects as a drag from one to the other would.
//
// Positions of cells, highlights and floating words are their centres measured from the
// top-left corner of the grid rectangle with x to the right and y up (the view tree's y
// points down; the conversion happens where a position is read from or given to a node).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "core/BoardViews.h"
#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/NodeHandle.h"
#include "playfield/CharacterGridItem.h"
#include "playfield/GridZoom.h"
#include "playfield/ObjectPool.h"
#include "playfield/PlayfieldSettings.h"

class WordSearchController;
namespace ui {
struct AnimatorController;
class CanvasGroup;
class GridLayout;
class Image;
class Node;
class PointerHandlers;
class Semantics;
class Text;
class Tweener;
}  // namespace ui

class CharacterGrid : public ICharacterGridView, public CharacterGridSettings {
 public:
  using HighlightType = HighlightColorType;

  static constexpr int kInitialPoolSize = 25;
  static constexpr const char* kHintState = "HintAnim";
  static constexpr const char* kCellName = "character_grid_item";
  static constexpr float kFadeInMs = 400;
  static constexpr float kFloatRise = 75;
  static constexpr float kFloatMs = 1000;
  static constexpr const char* kCursorPicture = "ring";
  static constexpr ui::Color kCursorColor = ui::Color::FromBytes(255, 170, 0);
  // A big board's small cells still get letters of this share of the cell, up to
  // kMaxLetterGrowth times the configured letter size.
  static constexpr float kMinLetterShare = 0.62f;
  static constexpr float kMaxLetterGrowth = 1.15f;

  // node: the grid's own rectangle, laid out by the game screen. The configured fields
  // (inherited from CharacterGridSettings) may be changed until Initialize.
  // controller: the game the grid plays (null: a grid on its own, as some tests build it).
  CharacterGrid(ui::Node& node, ui::Tweener& tweener, WordSearchController* controller,
                const CharacterGridSettings& settings = {});
  ~CharacterGrid() override;
  CharacterGrid(const CharacterGrid&) = delete;
  CharacterGrid& operator=(const CharacterGrid&) = delete;

  // ---- called by the controller
  void Initialize();
  void Setup(const Board& board) override;
  void Clear() override;
  // The letters take the selected background's text colour again (it may have been
  // chosen while the board waited).
  void UpdateLetterColour();
  void HighlightWord(const Position& start, const Position& end, bool useSelectedColour) override;
  void OnClickEffect(const Position& pos) override;
  void OnClickEffectRemove(const Position& pos) override;
  // The grid's rectangle changed size (a turned phone, a resized window): the cells fit it
  // again, and the letters, the capsules, a selection under way and the cursor follow.
  void Relayout();

  // ---- pointer input, screen points in reference pixels
  void OnPointerDown(ui::Vec2 screenPoint);
  void OnDrag(ui::Vec2 screenPoint);
  void OnPointerUp(ui::Vec2 screenPoint);

  // ---- keyboard input
  // Moves the cell cursor by whole cells, kept on the board; the first move only shows it.
  // A selection under way follows the cursor, snapped as a drag is. False without a board
  // in play.
  bool MoveCursor(int dRow, int dCol);
  // Marks the cursor's cell: the first letter of a selection, or its last (which sends
  // the selection as a release would). False without a board in play.
  bool MarkCursor();
  // Drops a selection under way without sending it; false when there was none.
  bool CancelSelection();
  void HideCursor();
  bool CursorShown() const;
  Position CursorCell() const { return {cursorRow_, cursorCol_}; }

  // ---- zoom of a big board (see GridZoom): screen points in reference pixels
  // The view's reference pixels per inch on the device (what "small" means for a cell).
  void SetViewDensity(float referencePixelsPerInch);
  // The side, at most `side`, of a square panel whose cells stop at maxCellSize on the
  // board set up (`side` itself before a board).
  float PanelSideFor(float side) const;
  // The grid drawn `scale` times its own size (a screen grown for the finger).
  void SetDrawScale(float scale);
  // Cells of the board in play are small enough on this device to be offered a zoom.
  bool ZoomOffered() const;
  float Zoom() const { return zoom_ ? zoom_->Zoom() : 1.0f; }
  // Zooms by factor about a point (kept under it); false where no zoom is offered.
  bool ZoomAt(ui::Vec2 screenPoint, float factor);
  // One step in or out (direction > 0: in) about the cell cursor, or the grid's centre.
  bool ZoomStep(int direction);
  // Pans a zoomed board by a vector on the screen; false when it is not zoomed.
  bool PanBy(ui::Vec2 screenDelta);
  void ResetZoom();

  // ---- internal operations
  float SetupGridContainer(int rows, int columns);
  std::unique_ptr<ui::Node> CreateCharacterGridItem();
  ui::Image& CreateNewHighlight();
  void AssignHighlightColor(ui::Image& image);
  // The player's colour-blind-safe palette is on (and the content has one).
  bool ColorBlindSafe() const;
  void PositionHighlight(ui::Image& image, const CharacterGridItem& start, const CharacterGridItem& end);
  CharacterGridItem* GetCharacterItemAtPosition(ui::Vec2 screenPoint) const;
  void UpdateSelectingHighlight(ui::Vec2 screenPoint);
  ui::Text& CreateFloatingText(const std::u16string& text, ui::Color colour, ui::Vec2 position);
  // |b| with the sign of a (a = 0 counts as positive).
  static int AssignKeepSign(int a, int b);
  void RunAnimation(CharacterGridItem& cell, bool run);

  // ---- derived values
  ui::Vec2 ScaledSpacing() const { return spacing * currentScale; }
  float ScaledHighlighExtraSize() const { return highlightExtraSize * currentScale; }
  ui::Vec2 ScaledLetterOffsetInCell() const { return letterOffsetInCell * currentScale; }
  float CellFullWidth() const { return currentCellSize + ScaledSpacing().x; }
  float CellFullHeight() const { return currentCellSize + ScaledSpacing().y; }
  // The letters' scale: the cell's, or more where a small cell would make them hard to read.
  float LetterScale() const;

  // Centre of a cell in the grid's frame (x right, y up from the top-left corner).
  ui::Vec2 PositionOf(const CharacterGridItem& cell) const;
  // The same position on screen (reference pixels), for scripts and tests.
  ui::Vec2 ScreenPositionOf(const CharacterGridItem& cell) const;
  // Centre of a highlight or floating word in the grid's frame.
  static ui::Vec2 PositionOf(const ui::Node& overlayChild);
  CharacterGridItem* CellAt(int row, int col) const;

  ui::Node& GridNode() const { return node_; }
  ui::Node* LetterTemplate() const { return letterTemplate.get(); }

  // ---- run-time state
  bool hasBoard = false;
  Board currentBoard;
  ui::Node* gridContainer = nullptr;
  ui::Node* gridOverlayContainer = nullptr;
  std::unique_ptr<ObjectPool> characterPool;
  std::vector<std::vector<CharacterGridItem*>> characterItems;
  std::vector<ui::NodeHandle> highlights;
  float currentScale = 0;
  float currentCellSize = 0;
  ui::Image* selectingHighlight = nullptr;
  bool isSelecting = false;
  CharacterGridItem* startCharacter = nullptr;
  CharacterGridItem* lastEndCharacter = nullptr;
  // Called as each selection begins (a press on a letter, the keyboard's first mark).
  std::function<void()> onSelectionBegin;
  // The grid rectangle's left and bottom edge offsets (bottom measured upwards) at Initialize.
  ui::Vec2 AdOffsetMin;
  // A board set up raises the bottom edge by the banner's height (off where the banner
  // lies elsewhere).
  bool clearsBanner = true;

 private:
  ui::Color LetterColour() const;
  std::unique_ptr<ui::Node> BuildLetterTemplate() const;
  std::shared_ptr<const ui::AnimatorController> MakeHintController(float baseScale, ui::Color baseColour) const;
  bool BoardIsActive() const;
  bool ValidCell(const Position& p, const char* what) const;
  void BeginSelection(CharacterGridItem& cell, ui::Vec2 screenPoint);
  void EndSelection();
  void PlaceCursor();
  void ScaleLetters();

  ui::Node& node_;
  ui::Tweener& tweener_;
  WordSearchController* controller_ = nullptr;
  std::unique_ptr<ui::Node> letterTemplate;
  ui::GridLayout* layout_ = nullptr;
  ui::CanvasGroup* containerGroup_ = nullptr;
  ui::NodeHandle self_;
  ui::PointerHandlers* handlers_ = nullptr;
  ui::Node* cursor_ = nullptr;
  ui::Semantics* semantics_ = nullptr;
  int cursorRow_ = 0;
  int cursorCol_ = 0;
  // The first and last cell of each found word's capsule, beside `highlights`.
  std::vector<std::pair<Position, Position>> highlightCells_;
  // The grid rectangle's size the cells were fitted to.
  ui::Vec2 fittedSize_{0, 0};
  std::unique_ptr<GridZoom> zoom_;
  float pixelsPerMm_ = 160.0f / 25.4f;
  float viewPixelsPerInch_ = 160.0f;
  float drawScale_ = 1;
};
