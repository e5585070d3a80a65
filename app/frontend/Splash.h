#pragma once
// The start-up scene: the title and a spinner on the menu background, shown for a short
// wait before the main scene (the game) is loaded. Any front end steps and draws it.
#include <memory>
#include <string>
#include <vector>

namespace ui {
class Canvas;
}  // namespace ui

class Splash {
 public:
  // title: the game's name as the player will read it (empty: the catalog's in use).
  explicit Splash(std::string title = {});
  // The game's name in the first of languages the content has a catalog for, else English:
  // the splash shows before the game has read the player's own choice.
  static std::string TitleIn(const std::string& contentFolder, const std::vector<std::string>& languages);
  ~Splash();
  Splash(const Splash&) = delete;
  Splash& operator=(const Splash&) = delete;

  void Step(double dt);
  void Render(ui::Canvas& canvas);
  // The wait is over: the main scene may be loaded.
  bool Done() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
