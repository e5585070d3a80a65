/*
 * Lays a word search board out as letter cells, follows a drag or the keyboard cursor across them
 * as a straight line, and marks the words found. Initialize builds the containers, the cell pool
 * and the pointer handlers, and must run before Setup, which fills them for one board. Pointer and
 * keyboard input meet in BeginSelection, UpdateSelectingHighlight and EndSelection, which asks the
 * controller whether the line is a word. Setup and Relayout derive the cell size and scale from
 * the container's rectangle; letters, highlights, cursor and hit test depend on both.
 */
#include "playfield/CharacterGrid.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>

#include "core/WordSearchController.h"
#include "platform/IRandom.h"
#include "platform/Log.h"
#include "platform/Utf.h"
#include "ui/AnimationClip.h"
#include "ui/Animator.h"
#include "ui/AnimatorController.h"
#include "ui/CanvasGroup.h"
#include "ui/GridLayout.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/PointerHandlers.h"
#include "ui/Semantics.h"
#include "ui/Text.h"
#include "ui/Tweener.h"
#include "ui/ViewShape.h"
#include "playfield/PlayfieldArt.h"
#include "playfield/TextCase.h"
#include "platform/Texts.h"

namespace {

// The view tree's y grows downwards; the grid's frame has y up.
ui::Vec2 ToNode(ui::Vec2 p) { return {p.x, -p.y}; }
ui::Vec2 FromNode(ui::Vec2 p) { return {p.x, -p.y}; }

ui::Color ToUi(const catalog::Color& c) { return {c.r, c.g, c.b, c.a}; }

std::mt19937& FallbackGenerator() {
  static std::mt19937 gen(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return gen;
}

// Colours come from the platform generator when the game runs, so a seeded run repeats them.
int RandomInt(WordSearchController* c, int low, int highExclusive) {
  // uniform_int_distribution needs a lower bound no greater than its upper one, so an empty range
  // returns low before one is built. The distribution includes both ends, hence highExclusive - 1:
  // bounds 0 and 3 give 0, 1 or 2.
  if (highExclusive <= low) return low;
  if (c) return c->RandomRange(low, highExclusive);
  return std::uniform_int_distribution<int>(low, highExclusive - 1)(FallbackGenerator());
}

// A controller without a random service falls through to the clock-seeded generator, and colours
// drawn that way differ from run to run.
float RandomUnit(WordSearchController* c) {
  if (c) {
    if (IRandom* r = c->services().random) return r->Value();
  }
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(FallbackGenerator());
}

const catalog::FontInfo* SelectedFont(const WordSearchController* c) { return c ? c->SelectedFont() : nullptr; }

}  // namespace

CharacterGrid::CharacterGrid(ui::Node& node, ui::Tweener& tweener, WordSearchController* controller,
                             const CharacterGridSettings& settings)
    : CharacterGridSettings(settings), node_(node), tweener_(tweener), controller_(controller), self_(node.Handle()) {}

// handlers_ is a plain pointer to a component of the node, so it is touched only while self_ still
// finds that node.
CharacterGrid::~CharacterGrid() {
  // The tree may outlive the grid: its pointer handlers must not call back into it.
  if (self_.Get() && handlers_) {
    handlers_->onPointerDown = nullptr;
    handlers_->onBeginDrag = nullptr;
    handlers_->onDrag = nullptr;
    handlers_->onPointerUp = nullptr;
  }
}

// ---------------------------------------------------------------- building

std::shared_ptr<const ui::AnimatorController> CharacterGrid::MakeHintController(float baseScale,
                                                                                ui::Color baseColour) const {
  // A pulse about the letter's own size and colour, so the first frame (where a frozen
  // letter rests) is the letter as laid out.
  auto clip = std::make_shared<ui::AnimationClip>();
  clip->name = kHintState;
  clip->loop = true;
  // If hintPulseScale is 1.2, a letter laid out at 0.5 swells to 0.6 at half time and shrinks
  // back. The first and last keys are equal, so the loop repeats without a jump.
  const float half = hintPulseSeconds / 2;
  const float big = baseScale * hintPulseScale;
  clip->AddTrack(ui::AnimProperty::Scale)
      .Key(0, ui::Vec2{baseScale, baseScale}, ui::Ease::OutQuad)
      .Key(half, ui::Vec2{big, big}, ui::Ease::InQuad)
      .Key(hintPulseSeconds, ui::Vec2{baseScale, baseScale});
  // The middle key takes the letter's own alpha, so the pulse changes the colour but not how
  // opaque the letter is.
  clip->AddTrack(ui::AnimProperty::Color)
      .Key(0, baseColour, ui::Ease::OutQuad)
      .Key(half, hintColor.WithAlpha(baseColour.a), ui::Ease::InQuad)
      .Key(hintPulseSeconds, baseColour);
  auto controller = std::make_shared<ui::AnimatorController>();
  controller->AddState(kHintState, clip);
  return controller;
}

std::unique_ptr<ui::Node> CharacterGrid::BuildLetterTemplate() const {
  auto letter = std::make_unique<ui::Node>("letter_template");
  auto& text = letter->Add<ui::Text>();
  text.hAlign = ui::HAlign::Center;
  text.vAlign = ui::VAlign::Middle;
  text.bold = letterBold;
  text.font = letterFont;
  text.fontSize = static_cast<float>(letterFontSize);
  text.color = letterColor;
  // Cells copied from this template already have an Animator, so Setup only has to hand it the
  // pulse for the board's own size and colour. Speed 0 keeps the letter still until RunAnimation
  // starts it.
  auto& animator = letter->Add<ui::Animator>(MakeHintController(1.0f, letterColor));
  animator.speed = 0;
  return letter;
}

// Builds the cell that the pool copies: an outer node for the layout to place, and inside it a
// centred letter that can be scaled and shifted without moving the cell. It clones letterTemplate,
// which must exist by then.
std::unique_ptr<ui::Node> CharacterGrid::CreateCharacterGridItem() {
  auto cell = std::make_unique<ui::Node>(kCellName);
  std::unique_ptr<ui::Node> copy = letterTemplate->Clone();
  copy->SetName("character_text");
  ui::Node& letter = cell->AddChild(std::move(copy));
  letter.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  letter.SetPivot({0.5f, 0.5f});
  letter.SetAnchoredPosition(ToNode(letterOffsetInCell));
  ui::Text& text = *letter.Get<ui::Text>();
  text.font = letterFont;
  text.fontSize = static_cast<float>(letterFontSize);
  text.color = letterColor;
  text.fitWidth = true;
  text.fitHeight = true;
  auto& item = cell->Add<CharacterGridItem>();
  item.characterText = letter.Handle();
  return cell;
}

void CharacterGrid::Initialize() {
  letterTemplate = BuildLetterTemplate();
  // A screen reader hears the letter under the keyboard cursor, with its row and column.
  semantics_ = &node_.Add<ui::Semantics>(ui::Role::Grid, tr::Text("a11y.grid"));

  // Both containers stretch over the node's whole rectangle. Highlights and the cursor live in
  // this one and use positions read from cells in the other, so insetting or moving just one of
  // them would push the marks off the letters.
  gridOverlayContainer = &node_.CreateChild("grid_overlay_container");
  gridOverlayContainer->Stretch();
  gridOverlayContainer->SetAnchoredPosition({0, 0});
  gridContainer = &node_.CreateChild("grid_container");
  gridContainer->Stretch();
  gridContainer->SetAnchoredPosition({0, 0});
  layout_ = &gridContainer->Add<ui::GridLayout>();
  layout_->startCorner = ui::Corner::UpperLeft;
  layout_->startAxis = ui::StartAxis::Horizontal;
  containerGroup_ = &gridContainer->Add<ui::CanvasGroup>();

  std::unique_ptr<ui::Node> templ = CreateCharacterGridItem();
  templ->SetName("template_character_grid_item");
  templ->SetActive(false);
  ui::Node& templateCell = node_.AddChild(std::move(templ));

  ui::Node& holder = node_.CreateChild("character_pool");
  holder.SetActive(false);

  characterPool = std::make_unique<ObjectPool>(templateCell, kInitialPoolSize, holder);
  // Copies start out with the template's name. Those made now are renamed here, the ones the pool
  // makes later are renamed in Setup.
  for (const ui::NodeHandle& h : characterPool->InstantiatedObjects()) h->SetName(kCellName);
  characterItems.clear();
  highlights.clear();

  // One highlight serves every selection and is only shown and hidden. It is not entered in
  // highlights, so Clear, which destroys the capsules of found words, leaves it in place.
  selectingHighlight = &CreateNewHighlight();
  selectingHighlight->GetNode().SetActive(false);

  // The keyboard's cell cursor, above the letters.
  cursor_ = &gridOverlayContainer->CreateChild("cell_cursor");
  // Anchored at the container's top-left corner like the cells, so PlaceCursor can use a cell's
  // position without converting it.
  cursor_->SetAnchors({0, 0}, {0, 0});
  cursor_->SetPivot({0.5f, 0.5f});
  auto& ring = cursor_->Add<ui::Image>(kCursorPicture);
  ring.color = kCursorColor;
  ring.borders = {22, 22, 22, 22};
  ring.fillCenter = false;
  ring.raycastTarget = false;
  cursor_->SetActive(false);
  zoom_ = std::make_unique<GridZoom>(node_, std::vector<ui::Node*>{gridOverlayContainer, gridContainer});

  // Keeps the left and bottom insets from before any banner, with y up. Setup adds the banner
  // height to this value and not to the current offset, so heights do not pile up from board to
  // board: an inset of 10 and a banner of 50 give 60 each time.
  AdOffsetMin = {node_.OffsetMin().x, -node_.OffsetMax().y};

  // The grid answers the pointer over its whole rectangle.
  ui::Image* catcher = node_.Get<ui::Image>();
  if (!catcher) catcher = &node_.Add<ui::Image>(ui::Color::Clear());
  catcher->raycastTarget = true;
  handlers_ = &node_.Add<ui::PointerHandlers>();
  handlers_->onPointerDown = [this](const ui::PointerEvent& e) { OnPointerDown(e.position); };
  // Pointer down has already begun the selection, so the start of a drag is handled like any
  // further move.
  handlers_->onBeginDrag = [this](const ui::PointerEvent& e) { OnDrag(e.position); };
  handlers_->onDrag = [this](const ui::PointerEvent& e) { OnDrag(e.position); };
  handlers_->onPointerUp = [this](const ui::PointerEvent& e) { OnPointerUp(e.position); };
  node_.Add<ui::SizeWatch>().onResized = [this] { Relayout(); };
}

// ---------------------------------------------------------------- a board

float CharacterGrid::SetupGridContainer(int rows, int columns) {
  if (rows <= 0 || columns <= 0) return 0;
  const ui::Rect r = gridContainer->LocalRect();
  // The spacing of the board laid out before (none before the first board).
  const ui::Vec2 s = ScaledSpacing();
  // Solves the container's width for the side of a cell: 660 wide with 10 columns, gaps of 4 and
  // padding of 2 + 2 gives (660 - 36 - 4) / 10 = 62. Height is treated alike, and the smallest of
  // both and maxCellSize is taken, which keeps the cells square and within the rectangle.
  const float cellW = (r.w - (columns - 1) * s.x - static_cast<float>(padding.left + padding.right)) / columns;
  const float cellH = (r.h - (rows - 1) * s.y - static_cast<float>(padding.top + padding.bottom)) / rows;
  // A rectangle smaller than its padding leaves no room; a negative side means nothing.
  const float cell = std::max(0.0f, std::min({cellW, cellH, maxCellSize}));

  layout_->cellSize = {cell, cell};
  layout_->spacing = s;
  layout_->padding = {static_cast<float>(padding.left), static_cast<float>(padding.top),
                      static_cast<float>(padding.right), static_cast<float>(padding.bottom)};
  // Square cells usually leave room over in one direction; centring splits it evenly. The fixed
  // column count makes each line of the layout one row of the board.
  layout_->childAlignment = ui::Alignment::MiddleCenter;
  layout_->constraint = ui::GridConstraint::FixedColumnCount;
  layout_->constraintCount = columns;
  return cell;
}

// Tells how much of side the current board can use, since cells stop growing at maxCellSize. With
// 8 cells of 60, gaps of 5 and 10 of padding in all, the length is 480 + 35 + 10 = 525: a side of
// 700 is cut to 525, a side of 400 stays 400. Rounding up keeps the cells from ending just below
// their largest size. Without a board, side comes back unchanged.
float CharacterGrid::PanelSideFor(float side) const {
  if (!hasBoard || currentBoard.rowSize <= 0 || currentBoard.columnSize <= 0 || !(maxCellSize > 0)) return side;
  // At the largest cells the spacing is unscaled; the container fills the panel.
  const auto across = [&](int cells, float gap, int pad) { return cells * maxCellSize + (cells - 1) * gap + pad; };
  const float needed = std::max(across(currentBoard.columnSize, spacing.x, padding.left + padding.right),
                                across(currentBoard.rowSize, spacing.y, padding.top + padding.bottom));
  return std::min(side, std::ceil(needed));
}

// The order of steps matters. The banner inset changes the rectangle that SetupGridContainer
// measures, and currentCellSize and currentScale must be set before LetterScale, the letter offset
// and the hint pulse are worked out from them. Clear comes before new cells are taken, so the
// previous board's cells are back in the pool for reuse.
void CharacterGrid::Setup(const Board& board) {
  const float adHeight = clearsBanner && controller_ ? controller_->AdHeight : 0.0f;
  // The bottom edge rises by the banner height; the left edge stays.
  node_.SetOffsetMin({AdOffsetMin.x, node_.OffsetMin().y});
  node_.SetOffsetMax({node_.OffsetMax().x, -(AdOffsetMin.y + adHeight)});

  Clear();

  currentCellSize = SetupGridContainer(board.rowSize, board.columnSize);
  currentScale = maxCellSize > 0 ? currentCellSize / maxCellSize : 0;
  // Remembers the size this layout was made for, so a later Relayout at the same size returns at
  // once.
  fittedSize_ = {gridContainer->LocalRect().w, gridContainer->LocalRect().h};
  // Every board starts whole; a zoom is offered where its cells are small.
  if (zoom_) {
    zoom_->Reset();
    zoom_->SetCellSize(currentCellSize, pixelsPerMm_);
  }

  const catalog::FontInfo* font = SelectedFont(controller_);
  const std::string letterFace = font ? font->CharacterGridLetterFont : letterFont;
  const ui::Color letterColour = LetterColour();
  // One pulse for every letter of this board, about its laid-out size and colour.
  std::shared_ptr<const ui::AnimatorController> hint = MakeHintController(LetterScale(), letterColour);
  const ui::Vec2 offset = ToNode(ScaledLetterOffsetInCell());

  characterItems.reserve(board.boardCharacters.size());
  const std::string language = textcase::BoardLanguage(controller_);
  for (size_t r = 0; r < board.boardCharacters.size(); ++r) {
    characterItems.emplace_back();
    const auto& row = board.boardCharacters[r];
    characterItems.back().reserve(row.size());
    for (size_t c = 0; c < row.size(); ++c) {
      ui::Node& cellNode = characterPool->GetObject();
      if (cellNode.Name() != kCellName) cellNode.SetName(kCellName);  // made from the template
      CharacterGridItem& cell = *cellNode.Get<CharacterGridItem>();
      cell.Row = static_cast<int32_t>(r);
      cell.Col = static_cast<int32_t>(c);
      cellNode.SetActive(true);
      cellNode.SetParent(*gridContainer, false);

      ui::Node& letterNode = *cell.characterText.Get();
      ui::Text& text = *cell.Letter();
      text.font = letterFace;
      text.color = letterColour;
      // A cell shows one UTF-16 unit, put in upper case by the rules of the board's language and
      // converted to UTF-8 for the text component.
      text.text = utf::ToUtf8(std::u16string(1, textcase::ToUpper(row[c], language)));
      letterNode.SetScale(LetterScale());
      letterNode.SetAnchoredPosition(offset);
      if (ui::Animator* a = cell.LetterAnimator()) a->SetController(hint);

      characterItems.back().push_back(&cell);
      // A cell from the pool may have been pulsing as a hint on the last board, so each one is
      // frozen. This must follow SetController, because Play applies the first frame of the
      // controller in place, and that frame has to carry this board's scale and colour.
      RunAnimation(cell, false);
    }
  }
  // Cells entered in row-major order; placing them now lets positions be read at once.
  layout_->Apply();

  // Relayout and PanelSideFor need the board's dimensions after this call, so the grid keeps a
  // copy of its own.
  currentBoard = board.Copy();
  hasBoard = true;

  containerGroup_->alpha = 0;
  tweener_.FadeTo(*gridContainer, 1, kFadeInMs, {.ease = ui::Ease::OutCubic});
}

// The background's text colour counts only when a font is selected as well; with either one absent
// the letterColor setting is used.
ui::Color CharacterGrid::LetterColour() const {
  const catalog::BgInfo* bg = controller_ ? controller_->SelectedBg() : nullptr;
  return SelectedFont(controller_) && bg ? ToUi(bg->colorText) : letterColor;
}

// The keys of the pulse contain the letter's colour and size, so recolouring the text alone would
// let the next hint bring the old colour back. One new controller is shared by all letters.
void CharacterGrid::UpdateLetterColour() {
  if (characterItems.empty()) return;
  const ui::Color colour = LetterColour();
  std::shared_ptr<const ui::AnimatorController> hint = MakeHintController(LetterScale(), colour);
  for (auto& row : characterItems)
    for (CharacterGridItem* cell : row) {
      cell->Letter()->color = colour;
      if (ui::Animator* a = cell->LetterAnimator()) a->SetController(hint);
    }
}

// Empties the grid but leaves hasBoard and currentBoard as they are. Code that needs cells on
// screen therefore tests characterItems too, as Relayout and ZoomOffered do.
void CharacterGrid::Clear() {
  if (characterPool) characterPool->ReturnAllObjectsToPool();
  characterItems.clear();
  for (const ui::NodeHandle& h : highlights)
    if (ui::Node* n = h.Get()) n->Destroy();
  highlights.clear();
  // highlights and highlightCells_ are filled in pairs by HighlightWord and matched by index in
  // Relayout, so they have to be emptied together.
  highlightCells_.clear();
  if (gridContainer) {
    // A fade-in still running would make the emptied grid visible again.
    tweener_.Kill(*gridContainer, ui::TweenProperty::Opacity);
    containerGroup_->alpha = 0;
  }
  // A drag under way refers to cells that now wait in the pool.
  isSelecting = false;
  startCharacter = nullptr;
  lastEndCharacter = nullptr;
  if (selectingHighlight) selectingHighlight->GetNode().SetActive(false);
  HideCursor();
  if (zoom_) zoom_->Reset();
}

// Letters shrink with the cells, but not below a share of the cell's side, and that floor may not
// enlarge the font beyond kMaxLetterGrowth. Supposing a share of 0.5 and a growth limit of 1, a
// cell of 40 and a font of 50 give min(20, 50) / 50 = 0.4; with maxCellSize at 160, currentScale
// is 0.25 and 0.4 wins. A font size of 0 would divide by zero, so it returns early.
float CharacterGrid::LetterScale() const {
  if (letterFontSize <= 0) return currentScale;
  const float size = static_cast<float>(letterFontSize);
  return std::max(currentScale, std::min(currentCellSize * kMinLetterShare, size * kMaxLetterGrowth) / size);
}

void CharacterGrid::ScaleLetters() {
  const ui::Vec2 offset = ToNode(ScaledLetterOffsetInCell());
  for (auto& row : characterItems)
    for (CharacterGridItem* cell : row)
      if (ui::Node* letter = cell->characterText.Get()) {
        letter->SetScale(LetterScale());
        letter->SetAnchoredPosition(offset);
      }
}

// Fits the board on show to a new container size while keeping its cells, found words, running
// selection, hint and cursor. Only sizes and positions are computed afresh; nothing is taken from
// the pool.
void CharacterGrid::Relayout() {
  if (!hasBoard || characterItems.empty() || !gridContainer) return;
  const ui::Vec2 size{gridContainer->LocalRect().w, gridContainer->LocalRect().h};
  if (size == fittedSize_) return;
  fittedSize_ = size;
  currentCellSize = SetupGridContainer(currentBoard.rowSize, currentBoard.columnSize);
  currentScale = maxCellSize > 0 ? currentCellSize / maxCellSize : 0;
  // A new shape shows the whole board again.
  if (zoom_) {
    zoom_->Reset();
    zoom_->SetCellSize(currentCellSize, pixelsPerMm_);
  }
  ScaleLetters();
  // The hint pulse is about the letters' size; a pulsing letter keeps pulsing.
  std::vector<CharacterGridItem*> pulsing;
  // An enabled Animator marks a pulsing letter, since RunAnimation enables it just for a running
  // pulse. The list is made before UpdateLetterColour hands out new controllers, and those letters
  // are then started again from the first frame.
  for (auto& row : characterItems)
    for (CharacterGridItem* cell : row)
      if (ui::Animator* a = cell->LetterAnimator(); a && a->enabled) pulsing.push_back(cell);
  UpdateLetterColour();
  for (CharacterGridItem* cell : pulsing) RunAnimation(*cell, true);
  // The highlights, the selection and the cursor below read cell positions, so the cells have to
  // be placed first.
  layout_->Apply();
  for (size_t i = 0; i < highlights.size() && i < highlightCells_.size(); ++i) {
    ui::Node* n = highlights[i].Get();
    const auto& [start, end] = highlightCells_[i];
    CharacterGridItem* a = CellAt(start.row, start.col);
    CharacterGridItem* b = CellAt(end.row, end.col);
    if (n && a && b)
      if (auto* image = n->Get<ui::Image>()) PositionHighlight(*image, *a, *b);
  }
  if (isSelecting && startCharacter && lastEndCharacter)
    PositionHighlight(*selectingHighlight, *startCharacter, *lastEndCharacter);
  if (CursorShown()) PlaceCursor();
}

// ---------------------------------------------------------------- positions

ui::Vec2 CharacterGrid::PositionOf(const CharacterGridItem& cell) const {
  // The grid layout anchors every cell at the container's top-left corner, and the
  // container covers the same rectangle as the overlay.
  return FromNode(cell.GetNode().AnchoredPosition());
}

ui::Vec2 CharacterGrid::PositionOf(const ui::Node& overlayChild) { return FromNode(overlayChild.AnchoredPosition()); }

ui::Vec2 CharacterGrid::ScreenPositionOf(const CharacterGridItem& cell) const { return cell.GetNode().WorldPivot(); }

// The limits come from the cells on show and from the length of the row asked for, so rows of
// unequal length are handled, and after Clear every position yields null.
CharacterGridItem* CharacterGrid::CellAt(int row, int col) const {
  if (row < 0 || col < 0 || row >= static_cast<int>(characterItems.size())) return nullptr;
  const auto& line = characterItems[static_cast<size_t>(row)];
  if (col >= static_cast<int>(line.size())) return nullptr;
  return line[static_cast<size_t>(col)];
}

bool CharacterGrid::ValidCell(const Position& p, const char* what) const {
  if (CellAt(p.row, p.col)) return true;
  Log::Error("[CharacterGrid] {} outside the board: ({}, {})", what, p.row, p.col);
  return false;
}

// Works in each cell's own coordinates, where the zoom is already undone. A cell's area reaches
// half a gap beyond its edges, so a point between two letters still hits one of them: with a cell
// of 40 and a gap of 4, and so a full width of 44, local x counts from -22 up to but not including
// 22. Leaving out the far edge gives a point on the border to one cell only.
CharacterGridItem* CharacterGrid::GetCharacterItemAtPosition(ui::Vec2 screenPoint) const {
  const ui::Vec2 s = ScaledSpacing();
  const float halfW = (currentCellSize + s.x) / 2;
  const float halfH = (currentCellSize + s.y) / 2;
  const float fullW = CellFullWidth();
  const float fullH = CellFullHeight();
  // Zoomed, the cells outside the grid's rectangle are out of sight and out of reach.
  if (zoom_ && zoom_->Zoomed() && !node_.ContainsWorldPoint(screenPoint)) return nullptr;
  for (const auto& row : characterItems) {
    for (CharacterGridItem* cell : row) {
      const ui::Node& n = cell->GetNode();
      // Local coordinates with the origin at the cell's centre, y up.
      const ui::Vec2 local = FromNode(n.WorldToLocal(screenPoint) - n.LocalPivot());
      const float x = local.x + halfW;
      const float y = local.y + halfH;
      if (x >= 0 && x < fullW && y >= 0 && y < fullH) return cell;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------- selection

bool CharacterGrid::BoardIsActive() const {
  return controller_ &&
         controller_->ActiveBoardState() == WordSearchController::BoardState::BoardActive;
}

// Gives the size of b the sign of a, with zero taken as positive: (-3, 2) gives -2 and (0, -4)
// gives 4.
int CharacterGrid::AssignKeepSign(int a, int b) {
  const int magnitude = std::abs(b);
  return a < 0 ? -magnitude : magnitude;
}

void CharacterGrid::OnPointerDown(ui::Vec2 screenPoint) {
  if (!BoardIsActive()) return;
  CharacterGridItem* cell = GetCharacterItemAtPosition(screenPoint);
  if (!cell) return;
  HideCursor();  // the pointer took over
  BeginSelection(*cell, screenPoint);
}

// Start and end are the same cell at first, so a pointer that leaves the cells at once still has a
// last end to fall back on, and a release without a move is a line of one cell. The colour picked
// here lasts for the whole selection, and EndSelection passes it on to the found word's capsule
// and floating text.
void CharacterGrid::BeginSelection(CharacterGridItem& cell, ui::Vec2 screenPoint) {
  isSelecting = true;
  startCharacter = lastEndCharacter = &cell;
  AssignHighlightColor(*selectingHighlight);
  selectingHighlight->GetNode().SetActive(true);
  if (onSelectionBegin) onSelectionBegin();
  UpdateSelectingHighlight(screenPoint);
}

void CharacterGrid::OnDrag(ui::Vec2 screenPoint) {
  if (!BoardIsActive()) return;
  UpdateSelectingHighlight(screenPoint);
}

// Moves the end of the selection to the cell under the point, bent to a straight line if needed. A
// point that hits no cell keeps the last end.
void CharacterGrid::UpdateSelectingHighlight(ui::Vec2 screenPoint) {
  if (!isSelecting || !startCharacter) return;
  CharacterGridItem* end = GetCharacterItemAtPosition(screenPoint);
  if (!end) {
    end = lastEndCharacter;
  } else {
    const int r0 = startCharacter->Row;
    const int c0 = startCharacter->Col;
    int dr = end->Row - r0;
    int dc = end->Col - c0;
    // Rows, columns and the diagonal with equal signs are straight already. The other diagonal
    // enters the block but leaves it unchanged: dr = 2 and dc = -2 have equal magnitudes, so the
    // lower branch sets dc to -2 again.
    if (!(dc == 0 || dr == 0 || dr == dc)) {
      const int adr = std::abs(dr);
      const int adc = std::abs(dc);
      if (adc > adr) {
        // Picks the nearer of the straight and the diagonal line. For dc = 5 and dr = 2 the
        // difference 3 exceeds 2, so dr becomes 0 and the line is horizontal; for dc = 5 and dr =
        // 3 the difference 2 does not exceed 3, so dc becomes 3 and the line is diagonal.
        if (adc - adr > adr) dr = 0;
        else dc = AssignKeepSign(dc, dr);
      } else {
        // The same choice for steep lines, but here the diagonal lengthens dc: dr = 5 and dc = 3
        // become 5 and 5, which may reach past the side of the board.
        if (adr - adc > adc) dc = 0;
        else dc = AssignKeepSign(dc, dr);
      }
      // Only the column needs a limit, since dr is still that of a real cell or 0. From column 3,
      // a pointer five rows down and three columns left asks for dc = -5; the edge cuts it to -3,
      // and dr follows to 3 so that the line stays diagonal.
      const int columns = currentBoard.columnSize;
      if (c0 + dc < 0) {
        dc = -c0;
        dr = AssignKeepSign(dr, dc);
      } else if (c0 + dc >= columns) {
        dc = columns - 1 - c0;
        dr = AssignKeepSign(dr, dc);
      }
      // A board whose rows disagree with its column count keeps the last line.
      if (CharacterGridItem* snapped = CellAt(r0 + dr, c0 + dc)) end = snapped;
      else end = lastEndCharacter;
    }
  }
  if (!end) return;
  PositionHighlight(*selectingHighlight, *startCharacter, *end);
  lastEndCharacter = end;
}

void CharacterGrid::OnPointerUp(ui::Vec2 /*screenPoint*/) { EndSelection(); }

// Asks the controller about the chosen line and, if it is a word, leaves a capsule on it and lets
// the word float up. After CancelSelection or Clear there is no start cell, so the pointer release
// that follows only hides the highlight.
void CharacterGrid::EndSelection() {
  if (startCharacter && lastEndCharacter && BoardIsActive()) {
    const Position start(startCharacter->Row, startCharacter->Col);
    const Position end(lastEndCharacter->Row, lastEndCharacter->Col);
    // The row and column numbers and the midpoint are copied before the controller is called, so
    // nothing after the call reads the two cell pointers, even if the board changed in between.
    const ui::Vec2 m = (PositionOf(*startCharacter) + PositionOf(*lastEndCharacter)) / 2;
    std::optional<std::u16string> word = controller_->OnWordSelected(start, end);
    if (word && !word->empty()) {
      HighlightWord(start, end, true);
      const ui::Color colour = selectingHighlight->color;
      ui::Text& t = CreateFloatingText(*word, colour, m);
      // The selection's colour carries highlightAlpha; the text starts fully opaque instead and
      // fades to nothing.
      t.color = colour.WithAlpha(1);
      ui::Node& n = t.GetNode();
      // m has y up while the node's y grows downwards, hence the minus sign: with m.y = -100 and a
      // rise of 50 the text moves from node y 100 to 50, which is up on screen.
      tweener_.MoveY(n, -(m.y + kFloatRise), kFloatMs, {.ease = ui::Ease::Linear});
      // The node may be destroyed before the fade ends, so the callback keeps a handle, which then
      // yields null, and not a reference.
      ui::NodeHandle handle = n.Handle();
      tweener_.ColorTo(n, colour.WithAlpha(0), kFloatMs, {.ease = ui::Ease::Linear, .onComplete = [handle] {
                                                            if (ui::Node* gone = handle.Get()) gone->Destroy();
                                                          }});
    }
  }
  isSelecting = false;
  // lastEndCharacter keeps its old value, which is not used again until BeginSelection sets both
  // pointers.
  startCharacter = nullptr;
  selectingHighlight->GetNode().SetActive(false);
}

// ---------------------------------------------------------------- keyboard

bool CharacterGrid::CursorShown() const { return cursor_ && cursor_->ActiveSelf(); }

void CharacterGrid::HideCursor() {
  if (cursor_) cursor_->SetActive(false);
  if (semantics_) semantics_->value.clear();
}

void CharacterGrid::SetViewDensity(float referencePixelsPerInch) {
  // Written as a negation so that NaN is turned away along with zero and negative values; the
  // density known so far then stays.
  if (!(referencePixelsPerInch > 0)) return;
  viewPixelsPerInch_ = referencePixelsPerInch;
  SetDrawScale(drawScale_);
}

void CharacterGrid::SetDrawScale(float scale) {
  drawScale_ = scale > 0 ? scale : 1;
  // An inch has 25.4 mm: 160 pixels per inch at a draw scale of 2 make 80 / 25.4, about 3.15 grid
  // units per millimetre. Before the first board there is no cell size to pass on, and Setup hands
  // the density to the zoom itself.
  pixelsPerMm_ = viewPixelsPerInch_ / drawScale_ / 25.4f;
  if (zoom_ && hasBoard) zoom_->SetCellSize(currentCellSize, pixelsPerMm_);
}

bool CharacterGrid::ZoomOffered() const { return zoom_ && hasBoard && !characterItems.empty() && zoom_->Offered(); }

bool CharacterGrid::ZoomAt(ui::Vec2 screenPoint, float factor) {
  if (!ZoomOffered()) return false;
  zoom_->ZoomAt(screenPoint, factor);
  return true;
}

bool CharacterGrid::ZoomStep(int direction) {
  if (!ZoomOffered() || direction == 0) return false;
  // Zooms about the cursor's cell while the cursor is shown, otherwise about the middle of the
  // grid. The factor for a step out is the reciprocal of the one for a step in, so the two
  // multiply to 1.
  const CharacterGridItem* cell = CursorShown() ? CellAt(cursorRow_, cursorCol_) : nullptr;
  const ui::Vec2 at = cell ? ScreenPositionOf(*cell) : node_.WorldRect().Center();
  zoom_->ZoomAt(at, direction > 0 ? GridZoom::kStepFactor : 1.0f / GridZoom::kStepFactor);
  return true;
}

bool CharacterGrid::PanBy(ui::Vec2 screenDelta) {
  if (!zoom_ || !zoom_->Zoomed()) return false;
  zoom_->PanBy(screenDelta);
  return true;
}

void CharacterGrid::ResetZoom() {
  if (zoom_) zoom_->Reset();
}

void CharacterGrid::PlaceCursor() {
  const CharacterGridItem* cell = CellAt(cursorRow_, cursorCol_);
  if (!cell || !cursor_) return;
  // The ring spans the cell and half a gap on each side, so it surrounds the letter's cell without
  // covering its edge.
  const float side = currentCellSize + ScaledSpacing().x;
  cursor_->SetSizeDelta({side, side});
  cursor_->SetAnchoredPosition(ToNode(PositionOf(*cell)));
  cursor_->SetActive(true);
  // Capsules added since the last move come later among the siblings; going to the end puts the
  // cursor over them.
  cursor_->SetAsLastSibling();
  // A zoomed board pans to keep the cursor in sight.
  if (zoom_) zoom_->Reveal(ScreenPositionOf(*cell), side * zoom_->Zoom() * 0.75f);
  if (semantics_) {
    const ui::Text* letter = cell->Letter();
    // Rows and columns are counted from 0 in the code and from 1 in the spoken text.
    semantics_->value = tr::Text(isSelecting ? "a11y.cellSelecting" : "a11y.cell",
                                 {{"letter", letter ? letter->text : std::string("?")},
                                  {"row", std::to_string(cursorRow_ + 1)},
                                  {"column", std::to_string(cursorCol_ + 1)}});
  }
}

// Moves the cursor by whole cells and stops at the edges. While the cursor is hidden the step is
// ignored and the cursor just appears at its last place, so MoveCursor(0, 0) serves to show it.
bool CharacterGrid::MoveCursor(int dRow, int dCol) {
  if (!BoardIsActive() || characterItems.empty()) return false;
  const int rows = static_cast<int>(characterItems.size());
  if (CursorShown()) {
    cursorRow_ += dRow;
    cursorCol_ += dCol;
  }
  // The last place may come from a larger board, so it is limited even without a step. The row
  // goes first because the column's limit is the length of that row.
  cursorRow_ = std::clamp(cursorRow_, 0, rows - 1);
  const int cols = static_cast<int>(characterItems[static_cast<size_t>(cursorRow_)].size());
  cursorCol_ = std::clamp(cursorCol_, 0, std::max(0, cols - 1));
  PlaceCursor();
  // PlaceCursor may have panned a zoomed board, so the cell's screen position is read only now;
  // before the pan the cell could lie outside the visible rectangle, where the hit test finds
  // nothing. The line is snapped as in a drag, so it may end on another cell than the cursor's.
  if (isSelecting)
    if (CharacterGridItem* cell = CellAt(cursorRow_, cursorCol_)) UpdateSelectingHighlight(ScreenPositionOf(*cell));
  return true;
}

// The first call begins a selection at the cursor, the next one ends it there. If the cursor is
// hidden, the same call shows it and goes on.
bool CharacterGrid::MarkCursor() {
  if (!BoardIsActive()) return false;
  if (!CursorShown()) MoveCursor(0, 0);
  CharacterGridItem* cell = CellAt(cursorRow_, cursorCol_);
  if (!cell) return false;
  if (!isSelecting) BeginSelection(*cell, ScreenPositionOf(*cell));
  else EndSelection();
  return true;
}

// Drops the selection without asking the controller about it. The result tells whether there was
// one to drop.
bool CharacterGrid::CancelSelection() {
  if (!isSelecting) return false;
  isSelecting = false;
  startCharacter = nullptr;
  lastEndCharacter = nullptr;
  if (selectingHighlight) selectingHighlight->GetNode().SetActive(false);
  return true;
}

// ---------------------------------------------------------------- highlights

ui::Image& CharacterGrid::CreateNewHighlight() {
  ui::Node& n = gridOverlayContainer->CreateChild("highlight");
  n.SetAnchors({0, 0}, {0, 0});
  n.SetPivot({0.5f, 0.5f});
  // The capsule keeps the height of its picture; PositionHighlight scales the node to fit the
  // cells.
  n.SetSizeDelta({playfield_art::kCapsuleHeight, playfield_art::kCapsuleHeight});
  auto& image = n.Add<ui::Image>(highlightSprite);
  image.borders = playfield_art::kCapsuleBorders;
  image.fillCenter = true;
  image.raycastTarget = false;
  AssignHighlightColor(image);
  // The new capsule was added last, so the selection's own is moved behind it in the child order
  // and stays on top.
  if (selectingHighlight) selectingHighlight->GetNode().SetAsLastSibling();
  return image;
}

bool CharacterGrid::ColorBlindSafe() const {
  return !colorBlindColors.empty() && controller_ &&
         controller_->colorBlindPalette == 1;
}

// Picks a colour by the configured rule, with the colour-blind palette taking precedence. Whatever
// the source, alpha is replaced by highlightAlpha, and an empty custom list leaves white.
void CharacterGrid::AssignHighlightColor(ui::Image& image) {
  ui::Color c = ui::Color::White();
  if (ColorBlindSafe()) {
    c = colorBlindColors[static_cast<size_t>(RandomInt(controller_, 0, static_cast<int>(colorBlindColors.size())))];
    c.a = highlightAlpha;
    image.color = c;
    return;
  }
  switch (highlightType) {
    case HighlightType::Random:
      c.r = RandomUnit(controller_);
      c.g = RandomUnit(controller_);
      c.b = RandomUnit(controller_);
      break;
    case HighlightType::Range: {
      const auto channel = [this](int lo, int hi) {
        // Limits given the wrong way round are swapped. RandomInt leaves out its upper bound, so
        // hi + 1 lets hi itself come up: limits 0 and 255 cover the full channel from 0 to 1.
        if (lo > hi) std::swap(lo, hi);
        return static_cast<float>(RandomInt(controller_, lo, hi + 1)) / 255.0f;
      };
      c.r = channel(redMin, redMax);
      c.g = channel(greenMin, greenMax);
      c.b = channel(blueMin, blueMax);
      break;
    }
    case HighlightType::Custom:
      if (customColors.empty()) Log::Error("[CharacterGrid] Custom Colors is empty.");
      else c = customColors[static_cast<size_t>(RandomInt(controller_, 0, static_cast<int>(customColors.size())))];
      break;
  }
  c.a = highlightAlpha;
  image.color = c;
}

// Stretches a capsule from one cell's centre to the other's, with half a cell and half the extra
// size beyond each. It is placed at the midpoint and turned about its own centre.
void CharacterGrid::PositionHighlight(ui::Image& image, const CharacterGridItem& start, const CharacterGridItem& end) {
  ui::Node& n = image.GetNode();
  const ui::Vec2 p = PositionOf(start);
  const ui::Vec2 q = PositionOf(end);
  const ui::Vec2 v = q - p;
  const float d = v.Length();
  const float e = highlightExtraSize * currentScale;
  const float h = playfield_art::kCapsuleHeight;

  n.SetAnchoredPosition(ToNode(p + v / 2));
  // Scaling both axes by k fits the thickness to the cell without distorting the round ends, and
  // the width is divided by k because the scale multiplies it again. If h is 100, the cell and
  // extra size together 50 and the centres 150 apart, k is 0.5 and the width (150 + 50) / 0.5 =
  // 400, seen as 200 by 50.
  const float k = (currentCellSize + e) / h;
  // Also keeps the division by k below from running with zero.
  if (!(k > 0)) {
    // Nothing laid out yet: a capsule of no thickness.
    n.SetScale({0, 0});
    n.SetSizeDelta({h, h});
    n.SetRotation(0);
    return;
  }
  n.SetScale({k, k});
  n.SetSizeDelta({(d + currentCellSize + e) / k, h});

  // A single cell has no direction, so the angle stays 0. Rounding can push v.x / d slightly past
  // 1, where acos gives NaN, hence the clamp.
  float angle = 0;
  if (d > 0) angle = std::acos(std::clamp(v.x / d, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
  // acos gives 0 to 180 degrees and cannot tell up from down, so the sign comes from the y values.
  // A line to the lower right gets 45 from acos, then -45 here, and the node is turned by 45.
  if (p.y > q.y) angle = -angle;
  // Counter-clockwise in the grid's frame is clockwise-negative on screen.
  n.SetRotation(-angle);
}

// Leaves a lasting capsule between two cells. Its colour is the fresh one picked by
// CreateNewHighlight unless useSelectedColour asks for that of the running selection. Positions
// outside the board are logged and nothing is created.
void CharacterGrid::HighlightWord(const Position& start, const Position& end, bool useSelectedColour) {
  if (!ValidCell(start, "Highlight start") || !ValidCell(end, "Highlight end")) return;
  ui::Image& image = CreateNewHighlight();
  highlights.push_back(image.GetNode().Handle());
  highlightCells_.emplace_back(start, end);
  PositionHighlight(image, *CellAt(start.row, start.col), *CellAt(end.row, end.col));
  if (useSelectedColour && selectingHighlight) image.color = selectingHighlight->color;
  if (ColorBlindSafe()) {
    // Found, not only coloured: the capsule's outline shows it without telling colours apart.
    ui::Node& ring = image.GetNode().CreateChild("outline");
    // As a stretched child the outline takes on the capsule's size, scale and rotation, so
    // Relayout need not place it separately.
    ring.Stretch();
    auto& outline = ring.Add<ui::Image>(playfield_art::kCapsuleRing, colorBlindOutline);
    outline.borders = playfield_art::kCapsuleBorders;
    outline.raycastTarget = false;
  }
}

ui::Text& CharacterGrid::CreateFloatingText(const std::u16string& text, ui::Color colour, ui::Vec2 position) {
  ui::Node& n = gridOverlayContainer->CreateChild("found_word_floating_text");
  auto& t = n.Add<ui::Text>();
  const catalog::FontInfo* font = SelectedFont(controller_);
  t.font = font ? font->CharacterGridHighlightFont : letterFont;
  // Shown like every other word on screen: upper case.
  t.text = utf::ToUtf8(textcase::ToUpper(text, textcase::BoardLanguage(controller_)));
  t.fontSize = static_cast<float>(highlightFontSize);
  t.bold = letterBold;
  t.hAlign = ui::HAlign::Center;
  t.vAlign = ui::VAlign::Middle;
  t.color = colour;
  t.fitWidth = true;
  t.fitHeight = true;
  n.SetAnchors({0, 0}, {0, 0});
  n.SetPivot({0.5f, 0.5f});
  n.SetAnchoredPosition(ToNode(position));
  n.SetScale({currentScale, currentScale});
  return t;
}

// ---------------------------------------------------------------- hint

void CharacterGrid::RunAnimation(CharacterGridItem& cell, bool run) {
  ui::Animator* a = cell.LetterAnimator();
  if (!a) return;
  a->speed = run ? 1.0f : 0.0f;
  // Play runs for freezing too: it takes the letter back to the first frame, its laid-out size and
  // colour. Without it a removed hint would stop in the middle of a pulse.
  a->Play(kHintState, 0);
  // Play has applied the first frame; a frozen letter holds it without being sampled
  // again every frame (a board has hundreds of letters, and one hint at a time).
  a->enabled = run;
}

// The letter pulses until OnClickEffectRemove names the same cell or a new board is set up. The
// check comes first because CellAt returns null outside the board and its result is dereferenced.
void CharacterGrid::OnClickEffect(const Position& pos) {
  if (!ValidCell(pos, "Hint cell")) return;
  RunAnimation(*CellAt(pos.row, pos.col), true);
}

void CharacterGrid::OnClickEffectRemove(const Position& pos) {
  if (!ValidCell(pos, "Hint cell")) return;
  RunAnimation(*CellAt(pos.row, pos.col), false);
}
