/*
 * Runs whole frames on a Stage with a small node tree and checks what comes out: the order of the
 * frame's phases, world rectangles, the visible-node dump, name lookup and the behaviour of the
 * controls. Input goes in through the stage's pointer calls or the controls' own setters, and
 * Stage::Update moves waits, tweens, components and layout on. Tests that create or close nodes
 * update the stage before they look again, because the lookup and the pointer work on the current
 * tree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/Animator.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Dropdown.h"
#include "ui/Image.h"
#include "ui/Stage.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "ui/ToggleGroup.h"

namespace ui {
namespace {

// Records when the frame reaches it.
struct Stamp : ComponentOf<Stamp> {
  std::vector<std::string>* log = nullptr;
  // The component asks for its hooks by flag; the three named here match the three overrides
  // below, and each writes one log entry when its phase comes.
  Stamp() { WantHooks(kUpdate | kLayoutSize | kLayoutPosition); }
  void Update(float) override { log->push_back("component"); }
  void LayoutSize(LayoutContext&) override { log->push_back("layout size"); }
  void LayoutPosition(LayoutContext&) override { log->push_back("layout position"); }
};

TEST(Stage, OneFrameRunsWaitsTweensComponentsLayoutThenEndOfFrame) {
  Stage stage;
  std::vector<std::string> log;
  Node& n = stage.Root().CreateChild("n");
  n.Add<Stamp>().log = &log;
  stage.Waits().Wait(0, [&] { log.push_back("wait"); });
  stage.Waits().EveryFrame([&](float) {
    log.push_back("step");
    return false;
  });
  // With a duration of 0 the tween finishes in the first update, so its callback marks where the
  // tween phase falls in the frame.
  stage.Tweens().MoveX(n, 10, 0, {.onComplete = [&] { log.push_back("tween"); }});
  stage.Waits().EndOfFrame([&] { log.push_back("end of frame"); });
  stage.Update(0.016f);
  // Layout appears twice: once after the components and again after the end-of-frame callbacks, so
  // changes made by those callbacks are laid out within the same frame.
  EXPECT_EQ(log, (std::vector<std::string>{"wait", "step", "tween", "component", "layout size", "layout position",
                                           "end of frame", "layout size", "layout position"}));
  EXPECT_EQ(stage.FrameCount(), 1u);
}

TEST(Stage, RootHasTheReferenceSize) {
  Stage stage;
  EXPECT_EQ(stage.Root().WorldRect(), (Rect{0, 0, 720, 1280}));
  Node& full = stage.Root().CreateChild("full");
  full.Stretch();
  EXPECT_EQ(full.WorldRect(), (Rect{0, 0, 720, 1280}));
}

TEST(Stage, DumpListsVisibleNodesWithRectTextAndInput) {
  Stage stage;
  Node& title = stage.Root().CreateChild("title");
  title.Stretch();
  Node& play = title.CreateChild("play");
  // The x of 100.004 is there to show that the dump rounds its rectangle: it comes out as 100.0.
  play.Place({0, 0}, {100.004f, 200}, {300, 80});
  play.Add<Image>();
  Button& b = play.Add<Button>();
  Node& label = play.CreateChild("label");
  label.Stretch();
  label.Add<Text>("TAP TO PLAY");
  Node& hidden = title.CreateChild("hidden");
  hidden.SetActive(false);
  hidden.CreateChild("inside");
  Node& faded = title.CreateChild("faded");
  // Zero opacity leaves the node out of the dump although it is still active, just as
  // SetActive(false) leaves out "hidden" and the child inside it.
  faded.Add<CanvasGroup>(0.0f);
  b.interactable = false;
  stage.Update(0);

  const auto dump = stage.DumpTree();
  // What remains is title, play and label, with parents listed before their children. Switching
  // off interactable only changes a field of the button's entry; it does not remove the entry.
  ASSERT_EQ(dump.size(), 3u);
  EXPECT_EQ(dump[0]["path"], "title");
  EXPECT_EQ(dump[1]["path"], "title/play");
  EXPECT_EQ(dump[1]["rect"], nlohmann::json::parse("[100.0, 200.0, 300.0, 80.0]"));
  EXPECT_EQ(dump[1]["interactable"], false);
  EXPECT_EQ(dump[1]["active"], true);
  EXPECT_EQ(dump[2]["path"], "title/play/label");
  EXPECT_EQ(dump[2]["text"], "TAP TO PLAY");
  // A node without a Text still has the text key, holding an empty string.
  EXPECT_EQ(dump[0]["text"], "");
}

TEST(Stage, FindVisibleMatchesWholeNamesAndPrefersTheTopmost) {
  Stage stage;
  Node& game = stage.Root().CreateChild("game");
  game.CreateChild("ok");
  Node& popup = stage.Root().CreateChild("result_popup");
  Node& ok = popup.CreateChild("panel").CreateChild("ok");
  stage.Root().CreateChild("look");  // "ok" must not match the end of "look"
  // Both branches hold an "ok". The popup was created after the game node, so it lies on top and
  // its button wins.
  EXPECT_EQ(stage.FindVisible("ok"), &ok);
  EXPECT_EQ(stage.FindVisible("game/ok"), game.Find("ok"));
  EXPECT_EQ(stage.FindVisible("panel/ok"), &ok);
  // Hiding the popup takes its whole subtree out of the search, and the same name now finds the
  // button underneath.
  popup.SetActive(false);
  EXPECT_EQ(stage.FindVisible("ok"), game.Find("ok"));
  EXPECT_EQ(stage.FindVisible("nothing"), nullptr);
  EXPECT_EQ(stage.FindVisible(""), nullptr);
}

TEST(Stage, NodesDestroyedDuringTheFrameAreGoneAfterIt) {
  Stage stage;
  Node& a = stage.Root().CreateChild("a");
  const NodeHandle h = a.Handle();
  // The node is destroyed in the middle of a frame, by a wait. Once Update returns, the handle
  // tests false and the root has no child left, so code that keeps nodes across frames should hold
  // a NodeHandle and test it.
  stage.Waits().Wait(0, [&] { a.Destroy(); });
  stage.Update(0);
  EXPECT_FALSE(h);
  EXPECT_EQ(stage.Root().ChildCount(), 0u);
}

TEST(Controls, ToggleGroupKeepsOneOn) {
  Stage stage;
  Node& group = stage.Root().CreateChild("group");
  ToggleGroup& g = group.Add<ToggleGroup>();
  std::vector<Toggle*> t;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    Node& n = group.CreateChild("t" + std::to_string(i));
    Node& check = n.CreateChild("check");
    Toggle& tg = n.Add<Toggle>();
    tg.graphic = check.Handle();
    tg.SetGroup(&g);
    // Each listener writes its index and the new state, for example "2+" when toggle 2 goes on.
    // The index is captured by value because i changes and ends with the loop.
    tg.onValueChanged.Add([&, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    t.push_back(&tg);
  }
  t[0]->SetIsOn(true);
  // Switching on the third toggle makes the group switch off the first, and the log shows that the
  // old one reports before the new one: "0-" comes ahead of "2+".
  t[2]->SetIsOn(true);
  EXPECT_FALSE(t[0]->IsOn());
  EXPECT_FALSE(t[0]->GetNode().Find("check")->ActiveSelf());
  EXPECT_EQ(g.ActiveToggle(), t[2]);
  // The refused change also sends no notification, which is why the log checked below has four
  // entries and a single "2-".
  t[2]->SetIsOn(false);  // the only one on cannot be switched off
  EXPECT_TRUE(t[2]->IsOn());
  g.allowSwitchOff = true;
  t[2]->SetIsOn(false);
  EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+", "2-"}));
  // The state may change here, but no listener runs, so the log stays at four entries.
  t[1]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes.size(), 4u);
}

TEST(Controls, DropdownOpensAListOverEverythingAndChoosesByTap) {
  Stage stage;
  Node& screen = stage.Root().CreateChild("game");
  screen.Stretch();
  Node& dd = screen.CreateChild("difficulty");
  dd.Place({0, 0}, {100, 100}, {300, 60});
  dd.Add<Image>();
  Node& caption = dd.CreateChild("caption");
  caption.Stretch();
  caption.Add<Text>();
  Dropdown& d = dd.Add<Dropdown>();
  d.options = {{"Easy", ""}, {"Normal", ""}, {"Hard", ""}};
  d.captionText = caption.Handle();
  d.RefreshShownValue();
  std::vector<int> values;
  int opened = 0;
  d.onValueChanged.Add([&](int v) { values.push_back(v); });
  d.onShow.Add([&] { ++opened; });
  EXPECT_EQ(caption.Get<Text>()->text, "Easy");

  // Taps the centre of a visible node. The update before the lookup lets the tree settle, and the
  // one after the release lets the tap's effects, such as a list opening or closing, finish before
  // the test looks. ASSERT_NE returns from this lambda only, so after a failed lookup the test
  // itself carries on.
  auto tap = [&](const char* path) {
    stage.Update(0);
    Node* n = stage.FindVisible(path);
    ASSERT_NE(n, nullptr) << path;
    const Vec2 c = n->WorldRect().Center();
    stage.Input().PointerDown(c);
    stage.Input().PointerUp(c);
    stage.Update(0);
  };
  tap("difficulty");
  EXPECT_TRUE(d.IsExpanded());
  EXPECT_EQ(opened, 1);
  // The list starts at the bottom edge of the control, y = 100 + 60 = 160, and takes over its x of
  // 100 and its width of 300.
  EXPECT_EQ(d.ListNode()->WorldRect(), (Rect{100, 160, 300, 192}));
  // Items are numbered from zero like the options, so Item 2 is "Hard" and the listener receives
  // 2.
  tap("Dropdown List/Item 2");
  EXPECT_FALSE(d.IsExpanded());
  EXPECT_EQ(values, (std::vector<int>{2}));
  EXPECT_EQ(caption.Get<Text>()->text, "Hard");

  // A tap beside the open list closes it and chooses nothing.
  tap("difficulty");
  // The open list covers x 100 to 400 and y 160 to 352, so this point is well outside it.
  stage.Input().PointerDown({700, 1200});
  stage.Input().PointerUp({700, 1200});
  stage.Update(0);
  EXPECT_FALSE(d.IsExpanded());
  EXPECT_EQ(stage.FindVisible("Dropdown Blocker"), nullptr);
  EXPECT_EQ(values.size(), 1u);

  d.SetValue(99);  // clamped to the last option: no change
  EXPECT_EQ(d.Value(), 2);
  EXPECT_EQ(values.size(), 1u);
}

TEST(Controls, ScaleTransitionLeavesTheNodesOwnScaleAlone) {
  Stage stage;
  Node& n = stage.Root().CreateChild("btn");
  n.Place({0, 0}, {0, 0}, {100, 100});
  n.Add<Image>();
  Button& b = n.Add<Button>();
  b.transition = Transition::Scale;
  n.SetScale(0.8f);  // mid show-animation
  stage.Input().PointerDown({50, 50});
  // Pressing writes the state scale, a factor kept apart from the node's own scale, so a running
  // show animation and the press effect do not overwrite each other. The drawn width multiplies
  // both: 100 * 0.8 * 0.95 = 76.
  EXPECT_FLOAT_EQ(n.StateScale(), 0.95f);
  EXPECT_EQ(n.Scale(), (Vec2{0.8f, 0.8f}));
  EXPECT_NEAR(n.WorldRect().w, 76, 1e-3f);
  stage.Input().PointerUp({50, 50});
  EXPECT_FLOAT_EQ(n.StateScale(), 1);
}

TEST(Controls, AnimatorsOnInactiveNodesDoNotRun) {
  Stage stage;
  auto clip = std::make_shared<AnimationClip>();
  // The event sits at time 0, so it is due as soon as the animator first runs. A count of 0 while
  // the node is inactive therefore shows that the animator did not run at all.
  clip->AddEvent(0, "began");
  AnimatorController c;
  c.AddState("S", clip);
  Node& n = stage.Root().CreateChild("n");
  Animator& a = n.Add<Animator>(std::make_shared<const AnimatorController>(std::move(c)));
  int events = 0;
  a.OnClipEvent.Add([&](const std::string&) { ++events; });
  n.SetActive(false);
  stage.Update(0.1f);
  EXPECT_EQ(events, 0);
  // Once active again, the clip plays from its start and the event is still delivered, once.
  n.SetActive(true);
  stage.Update(0.1f);
  EXPECT_EQ(events, 1);
}

}  // namespace
}  // namespace ui
