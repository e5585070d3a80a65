#pragma once
// The start-up scene: the title and a spinner on the menu background, shown for a short
// wait before the main scene (the game) is loaded. Any front end steps and draws it.
#include <memory>

namespace ui {
class Canvas;
}  // namespace ui

class Splash {
 public:
  Splash();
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
