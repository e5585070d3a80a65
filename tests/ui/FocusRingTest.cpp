// Keyboard focus: Tab order over the reachable controls, Enter as a tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RecordingCanvas.h"
#include "ui/Stage.h"

namespace ui {
namespace {

struct Screen {
  Stage stage;
  std::vector<std::string> clicks;

  Button& AddButton(Node& parent, const std::string& name, Vec2 centre) {
    Node& n = parent.CreateChild(name);
    n.Place({0, 0}, centre - Vec2{50, 25}, {100, 50});
    n.Add<Image>(Color::White()).raycastTarget = true;
    auto& b = n.Add<Button>();
    b.onClick.Add([this, name] { clicks.push_back(name); });
    return b;
  }
  std::vector<std::string> Order() {
    stage.Update(0);
    std::vector<std::string> names;
    for (Node* n : stage.Focus().Candidates()) names.push_back(n->Name());
    return names;
  }
};

TEST(FocusRing, StepsInReadingOrderOverWhatThePointerCanReach) {
  Screen s;
  Node& screen = s.stage.Root().CreateChild("screen");
  screen.Stretch();
  s.AddButton(screen, "right", {500, 100});
  s.AddButton(screen, "left", {100, 110});  // same row, a little lower
  s.AddButton(screen, "bottom", {300, 900});
  s.AddButton(screen, "off", {300, 2000});  // below the screen
  s.AddButton(screen, "disabled", {300, 500}).interactable = false;
  s.AddButton(screen, "hidden", {300, 600}).GetNode().SetActive(false);
  EXPECT_EQ(s.Order(), (std::vector<std::string>{"left", "right", "bottom"}));

  FocusRing& f = s.stage.Focus();
  EXPECT_FALSE(f.Activate());  // nothing focused yet
  ASSERT_TRUE(f.Step(false));
  EXPECT_EQ(f.Focused()->Name(), "left");
  f.Step(true);  // wraps backwards
  EXPECT_EQ(f.Focused()->Name(), "bottom");
  f.Step(false);
  EXPECT_EQ(f.Focused()->Name(), "left");
  EXPECT_TRUE(f.Activate());
  EXPECT_EQ(s.clicks, std::vector<std::string>{"left"});

  RecordingCanvas canvas;
  s.stage.Render(canvas);
  const DrawCall* ring = canvas.FindPicture(FocusRing::kPicture);
  ASSERT_NE(ring, nullptr);
  EXPECT_LT(ring->rect.x, 50.0f);
  EXPECT_GT(ring->rect.w, 100.0f);

  // A popup with its shade: only its own button is reachable, and the old focus is gone.
  Node& popup = s.stage.Root().CreateChild("popup");
  popup.Stretch();
  popup.Add<Image>(Color{0, 0, 0, 0.5f}).raycastTarget = true;
  s.AddButton(popup, "ok", {360, 640});
  EXPECT_EQ(s.Order(), std::vector<std::string>{"ok"});
  EXPECT_EQ(f.Focused(), nullptr);
  f.Step(false);
  f.Activate();
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"left", "ok"}));

  // A group that is faded out or not interactable takes none.
  popup.Add<CanvasGroup>().interactable = false;
  EXPECT_TRUE(s.Order().empty());
  EXPECT_FALSE(f.Step(false));
}

}  // namespace
}  // namespace ui
