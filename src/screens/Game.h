#pragma once
// The whole game behind one object: the controller, the view tree with every screen
// and popup, the ad adapters and reward clocks. The composition root (app/) builds the
// platform services, hands them over, feeds input and calls Step and Render each frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/Catalog.h"
#include "platform/Services.h"
#include "ui/AccessibleTree.h"
#include "ui/Geometry.h"
#include "ui/Key.h"

class WordSearchController;
class IAdPresenter;
struct AdSettings;
namespace ui {
class Node;
class Canvas;
class TextMeasurer;
}  // namespace ui

struct GameOptions {
  // Makes every random draw of the run repeatable (rules, boards, colours).
  std::optional<uint64_t> seed;
  // What the ad overlay shows (the desktop's ad stage); null where ads draw themselves
  // or are scripted.
  IAdPresenter* adPresenter = nullptr;
  // Identifiers of the ad networks (zone id, placement ids, offer-wall flags); null: defaults.
  const AdSettings* adSettings = nullptr;
  // Screen density for the drag threshold.
  float dpi = 160.0f;
};

class Game {
 public:
  static constexpr float kReferenceWidth = 720.0f;
  static constexpr float kReferenceHeight = 1280.0f;

  Game(catalog::Catalog content, const Services& services, GameOptions options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // One frame of everything but drawing, dt in seconds.
  void Step(double dt);
  // Texts that size themselves are measured with the renderer's real fonts (null: an estimate).
  void SetTextMeasurer(ui::TextMeasurer* measurer);
  // Draws the view tree in reference pixels (720 x 1280); the caller scales to the window.
  void Render(ui::Canvas& canvas);
  // The size of the view in reference pixels: 720 wide, 1280 high unless a screen of
  // another shape (a tall phone) asks for more height.
  ui::Vec2 ReferenceSize() const;
  void SetReferenceSize(ui::Vec2 size);

  // Pointer input in reference pixels.
  void PointerDown(ui::Vec2 p);
  void PointerMove(ui::Vec2 p);
  void PointerUp(ui::Vec2 p);
  // The press under way ends without a click or a selection (a second finger came).
  void PointerCancel();
  // The mouse wheel or a touchpad's scroll over p, in wheel steps (fractions for a
  // touchpad); positive y shows what lies above, positive x what lies to the left. Over a
  // zoomed board it pans the board.
  void Wheel(ui::Vec2 p, ui::Vec2 steps);
  // The wheel with Ctrl held (a touchpad's pinch comes so too): zooms a big board about p,
  // positive steps in.
  void ZoomWheel(ui::Vec2 p, float steps);
  // One step of a two-finger gesture: what lay under `from` is scaled by `scale` and
  // moved under `to` (a pinch zooms a big board, two fingers pan it).
  void Pinch(ui::Vec2 from, ui::Vec2 to, float scale);
  // A board within reach is offered a zoom (a browser leaves Ctrl +/- to the page otherwise).
  bool ZoomOffered() const;
  // The view's reference pixels per inch on the device, whenever the view is fitted
  // again (it decides which boards are offered a zoom).
  void SetViewDensity(float referencePixelsPerInch);
  // The device's back key (Esc on the desktop).
  void BackKey();
  // A key of the keyboard: the arrows move the board's cell cursor (or, with no board
  // within reach, the focus), Enter and Space mark its letters or press the focused
  // control, Tab and Shift+Tab move the focus, Back cancels a selection under way, else
  // is the back key; Ctrl with +, - and 0 zoom a big board in, out and back.
  void Key(ui::Key key);
  // Typed text (UTF-8) for the popup that takes typing: "\b" erases, "\n" is OK.
  void TypeText(const std::string& utf8);
  // A player's own word list: the text of the file and the list's name. Imports it and
  // shows the player the report; every front end hands its file (drop, picker) here.
  // language: the code its words are written in; empty: the player is asked first.
  void ImportWordList(const std::string& text, const std::string& name, const std::string& language = {});
  // A file that could not be read as a word list (too large, not a file): logged with the
  // problem, said to the player in their words (shown; empty: the problem itself).
  void RefuseWordListFile(const std::string& fileName, const std::string& problem, const std::string& shown = {});
  // What the system asks for, where a comfort setting follows it (a browser's
  // prefers-color-scheme and prefers-reduced-motion, the desktop's theme).
  void SetSystemPreferences(bool dark, bool reducedMotion);
  // Focus lost / minimised (true) and back (false).
  void OnApplicationPause(bool paused);
  // The window layer closes when QuitRequested() turns true; dropping the game saves.
  void RequestQuit();
  bool QuitRequested() const { return quitRequested_; }
  // The player chose another language: the front end builds the game anew on the same
  // services (GameSession does), so every screen is made in it.
  bool RestartRequested() const;
  // A front end that cannot close (a browser page with nowhere to go back to) takes the
  // request back: the game plays on and a later quit asks again.
  void CancelQuit() { quitRequested_ = false; }

  // What assistive technology is shown of the view now, and what to announce since the
  // last call (the page's accessible layer keeps in step through this alone).
  ui::AccessibleFrame DescribeAccessible();

  WordSearchController& Controller();
  ui::Node& Root();

  // For headless scripts and tests.
  // {"screen","boardState","foundWords","coins","hints","timeLeft"}, and "popups" (what is
  // open over the screen, topmost first) when anything is.
  nlohmann::json DumpState() const;
  std::string DumpBoard() const;     // the active board in the save file's board form ("null" if none)
  nlohmann::json DumpTree() const;   // visible nodes: path, rect, text, active, interactable
  // The visible node whose name path (from a screen or popup down) ends with pathSuffix.
  ui::Node* FindVisible(std::string_view pathSuffix) const;
  // The node a press at p would hit (what the pointer routing sees), or null.
  ui::Node* HitTest(ui::Vec2 p) const;
  // Centre of a grid cell of the active board in reference pixels; nullopt without one.
  std::optional<ui::Vec2> GridCellCenter(int row, int col) const;

 private:
  // The board's cell cursor and the focus ring never show together.
  void KeepCursorApartFromRing();
  bool BoardReachable() const;
  bool OverBoard(ui::Vec2 p) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool quitRequested_ = false;
};
