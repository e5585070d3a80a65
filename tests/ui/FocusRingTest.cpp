// Keyboard focus: Tab order over the reachable controls, Enter as a tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/FocusScope.h"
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

namespace ui {
namespace {

// A dialog as the popups make one: a shown, pointer-blocking group with a shade.
Node& AddDialog(Stage& stage, const std::string& name) {
  Node& d = stage.Root().CreateChild(name);
  d.Stretch();
  d.Add<CanvasGroup>();
  d.Add<Image>(Color{0, 0, 0, 0.5f}).raycastTarget = true;
  d.Add<FocusScope>();
  return d;
}

void Close(Node& dialog) {
  auto* g = dialog.Get<CanvasGroup>();
  g->blocksRaycasts = false;
  g->alpha = 0;
}

TEST(FocusRing, ADialogTakesTheFocusToItsDefaultAndGivesItBack) {
  Screen s;
  Node& screen = s.stage.Root().CreateChild("screen");
  screen.Stretch();
  s.AddButton(screen, "first", {100, 100});
  s.AddButton(screen, "second", {100, 300});
  FocusRing& f = s.stage.Focus();
  s.stage.Update(0);
  f.Step(false);
  f.Step(false);
  ASSERT_EQ(f.Focused()->Name(), "second");

  Node& quit = AddDialog(s.stage, "quit");
  s.AddButton(quit, "stay", {200, 640});
  Button& leave = s.AddButton(quit, "leave", {500, 640});
  quit.Get<FocusScope>()->defaultControl = leave.GetNode().Handle();
  s.stage.Update(0);
  ASSERT_NE(f.Focused(), nullptr);
  EXPECT_EQ(f.Focused()->Name(), "leave");  // the marked default, not the first in reading order
  EXPECT_TRUE(f.Activate());
  EXPECT_EQ(s.clicks, std::vector<std::string>{"leave"});

  // A second dialog over the first, with no marked default: its first control. Closing it
  // gives the focus back to the first dialog's control, closing that to the screen's.
  Node& notice = AddDialog(s.stage, "notice");
  s.AddButton(notice, "ok", {360, 640});
  s.stage.Update(0);
  EXPECT_EQ(f.Focused()->Name(), "ok");
  Close(notice);
  s.stage.Update(0);
  EXPECT_EQ(f.Focused()->Name(), "leave");
  f.Step(true);  // the player moves within the dialog; closing still returns to the screen
  EXPECT_EQ(f.Focused()->Name(), "stay");
  Close(quit);
  s.stage.Update(0);
  ASSERT_NE(f.Focused(), nullptr);
  EXPECT_EQ(f.Focused()->Name(), "second");

  // Opened while the pointer was in use, the dialog's focus waits unseen: Enter presses
  // it, and the first Tab only shows the ring there.
  f.PointerUsed();
  Node& again = AddDialog(s.stage, "again");
  s.AddButton(again, "yes", {200, 640});
  s.AddButton(again, "no", {500, 640});
  s.stage.Update(0);
  EXPECT_FALSE(f.Shown());
  RecordingCanvas hidden;
  s.stage.Render(hidden);
  EXPECT_EQ(hidden.FindPicture(FocusRing::kPicture), nullptr);
  f.Step(false);
  EXPECT_TRUE(f.Shown());
  EXPECT_EQ(f.Focused()->Name(), "yes");
  f.Step(false);
  EXPECT_EQ(f.Focused()->Name(), "no");
  // Closed, it gives back what the pointer left: nothing.
  Close(again);
  s.stage.Update(0);
  EXPECT_EQ(f.Focused(), nullptr);
}

}  // namespace
}  // namespace ui
