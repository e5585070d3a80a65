// The script host over the real game; kept apart from the parser so the parser and the
// runner can be used without linking the whole game.
#include "ui/Node.h"
#include "ui/ViewShape.h"
#include "screens/Game.h"
#include "frontend/HeadlessScript.h"

// The four callbacks are optional: an empty frame or pause falls back to calling the game
// directly, an empty screenshot or restart makes that request answer false. The game is held by
// plain pointer, so the caller keeps it alive while the host is in use.
GameScriptHost::GameScriptHost(Game& game, std::function<void(double)> frame,
                               std::function<bool(const std::string& path)> screenshot,
                               std::function<Game*()> restart, std::function<void(bool)> pause)
    : game_(&game),
      frame_(std::move(frame)),
      screenshot_(std::move(screenshot)),
      restart_(std::move(restart)),
      pause_(std::move(pause)) {}

void GameScriptHost::Frame(double dt) {
  if (frame_) {
    frame_(dt);
    // The frame callback may replace the game (a language change builds it anew), so the pointer
    // is fetched again before the next command uses it.
    if (current_) game_ = current_();
  } else {
    game_->Step(dt);
  }
}

void GameScriptHost::PointerDown(ui::Vec2 p) { game_->PointerDown(p); }
void GameScriptHost::PointerMove(ui::Vec2 p) { game_->PointerMove(p); }
void GameScriptHost::PointerUp(ui::Vec2 p) { game_->PointerUp(p); }
void GameScriptHost::Wheel(ui::Vec2 p, float steps) { game_->Wheel(p, {0, steps}); }
void GameScriptHost::Key(ui::Key key) { game_->Key(key); }

void GameScriptHost::AppPause(bool paused) {
  if (pause_) {
    pause_(paused);
  } else {
    game_->OnApplicationPause(paused);
  }
}
bool GameScriptHost::QuitRequested() const { return game_->QuitRequested(); }

// The new game takes the old one's place only once it is known not to be null.
bool GameScriptHost::Restart() {
  if (!restart_) return false;
  Game* next = restart_();
  if (!next) return false;
  game_ = next;
  // The screen keeps its shape across the restart.
  if (view_) View(*view_);
  return true;
}

void GameScriptHost::View(ui::Vec2 shape) {
  // Remembered so that Restart can give the same shape to the new game, which knows nothing of it.
  view_ = shape;
  game_->SetReferenceSize(ui::ReferenceSizeFor(shape.x, shape.y));
}

std::optional<ui::Vec2> GameScriptHost::NodeCentre(std::string_view pathSuffix) {
  const ui::Node* node = game_->FindVisible(pathSuffix);
  if (!node) return std::nullopt;
  return node->WorldRect().Center();
}

std::optional<ui::Vec2> GameScriptHost::CellCentre(int row, int col) { return game_->GridCellCenter(row, col); }

// With no callback this is false, which RunScript reports as a file that cannot be written.
bool GameScriptHost::Screenshot(const std::string& path) { return screenshot_ && screenshot_(path); }

std::string GameScriptHost::StateText() { return game_->DumpState().dump(2); }
std::string GameScriptHost::BoardText() { return game_->DumpBoard(); }
std::string GameScriptHost::TreeText() { return game_->DumpTree().dump(2); }
