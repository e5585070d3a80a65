#pragma once
// One running game with the platform services it was built on: the part of the
// composition root every front end shares. The front end owns the window (or page), the
// canvas, the events and the frame loop; each frame it calls Frame(dt) and Render.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Catalog.h"
#include "frontend/PlatformServices.h"
#include "ui/FrameDigest.h"

namespace ui {
class Canvas;
class TextMeasurer;
}  // namespace ui

class GameSession {
 public:
  // Builds the game on services; measurer (the canvas's real fonts, or null for the
  // estimate) sizes the texts that fit their content.
  GameSession(const catalog::Catalog& content, std::unique_ptr<PlatformServices> services,
              ui::TextMeasurer* measurer);
  // The game goes first, then the board threads, then the services it was given.
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // One frame of everything but drawing: the services' due work, then the game's step.
  // A game that asks for it (another language) is then built anew: GetGame() changes.
  void Frame(double dt);
  // A front end whose content arrives late (the browser fetches a language's texts and
  // lists) holds that new build back until ready says the game it asks for can be built;
  // asked once a frame while it waits.
  void HoldRebuildUntil(std::function<bool(Game& asking)> ready) { rebuildReady_ = std::move(ready); }
  // The game built anew on the same services (it saves first); GetGame() changes.
  void Rebuild();
  // The player closes the game (it saves, as on a quit) and opens it again on the same
  // data; GetGame() is then the new game. False when the platform cannot reopen.
  bool Restart();
  void Render(ui::Canvas& canvas);
  // Whether this frame must be drawn: what Render would draw differs from the last frame
  // this said yes to (or Invalidate was called). A front end asks once per frame and
  // draws only on yes, so a still screen costs no drawing at all.
  bool FrameChanged();
  // The next frame is drawn whatever it holds (the window was resized or exposed).
  void Invalidate() { change_.Invalidate(); }

  // A player's own word list handed over as a file (--import, a drop on the window): read
  // only when it is a regular file of a word list's size, then imported with its report
  // shown. name empty: the file's own name. A front end with the text already in hand
  // (a browser's file picker) calls Game::ImportWordList.
  // language: the code its words are written in; empty: the player is asked.
  void ImportWordListFile(const std::string& path, const std::string& name, const std::string& language = {});

  Game& GetGame() { return *game_; }
  PlatformServices& Platform() { return *services_; }

 private:
  void Drop();
  std::function<bool(Game&)> rebuildReady_;

  catalog::Catalog content_;
  ui::TextMeasurer* measurer_;
  std::unique_ptr<PlatformServices> services_;
  std::unique_ptr<Game> game_;
  ui::FrameChange change_;
};

// Loads the content folder's catalog; on faults, each on its own line in *faults.
// language: the code of the word lists to load ("en", "es", "fr", "de", "pt_BR", "it").
std::optional<catalog::Catalog> LoadContent(const std::string& contentFolder, std::vector<std::string>* faults,
                                            const std::string& language = "en");
