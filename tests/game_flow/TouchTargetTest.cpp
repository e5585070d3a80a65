// Every control a finger can press is at least 44 CSS pixels each way, on a narrow phone
// and on landscape screens, and no screen's heading touches a control beside it: the whole
// view tree of every screen and popup is walked.
#include "GameFixture.h"

#include <functional>

#include "ui/Selectable.h"
#include "ui/ViewShape.h"

namespace {

constexpr float kSmallestTargetCss = 44.0f;
// Reference pixels kept between a screen's heading and the buttons beside it.
constexpr float kHeadingClearance = 12.0f;

bool Near(const ui::Rect& a, const ui::Rect& b, float gap) {
  return a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h + gap && b.y < a.y + a.h + gap;
}

class TouchTargets : public GameFixture {
 public:
  using GameFixture::Frames;
  using GameFixture::game;
  using GameFixture::PlayFirstBoard;
  using GameFixture::Start;
  using GameFixture::Tap;
  using GameFixture::ToPicker;
  using GameFixture::WaitForBoard;
};

struct Place {
  const char* name;
  // Brings a fresh game there; false when the way failed.
  std::function<bool(TouchTargets&)> open;
  // Whose controls count: a screen's or a popup's node path from the root.
  const char* owner;
  bool featured = false;  // the catalog's featured layout
};

bool TapAndWait(TouchTargets& f, const std::string& path, int frames = 40) {
  if (!f.Tap(path)) return false;
  f.Frames(frames);
  return true;
}

bool ToModes(TouchTargets& f) {
  f.PlayFirstBoard();
  for (int i = 0; i < 2; ++i) {
    f.game->BackKey();
    f.Frames(40);
  }
  return f.game->DumpState()["screen"] == "mode";
}

const std::vector<Place>& Places() {
  static const std::vector<Place> table = {
      {"Title", [](TouchTargets& f) { f.Frames(30); return true; }, "screens/title"},
      {"QuitQuestion", [](TouchTargets& f) {
         f.Frames(30);
         f.game->BackKey();
         f.Frames(40);
         return true;
       }, "popups/app/quit"},
      {"CodeEntry", [](TouchTargets& f) { f.Frames(30); return TapAndWait(f, "title/enterCode"); }, "popups/codeEntry"},
      {"Settings", [](TouchTargets& f) { f.Frames(30); return TapAndWait(f, "title/settings"); }, "screens/setting"},
      {"Comfort", [](TouchTargets& f) {
         f.Frames(30);
         return TapAndWait(f, "title/settings") && TapAndWait(f, "setting/comfort");
       }, "popups/comfort"},
      {"Statistics", [](TouchTargets& f) { f.Frames(30); return TapAndWait(f, "title/stats"); }, "screens/stats"},
      {"Newcomer", [](TouchTargets& f) { f.Frames(30); return TapAndWait(f, "title/play"); }, "popups/newcomer"},
      {"Picker", [](TouchTargets& f) { f.ToPicker(); return true; }, "screens/pickchar"},
      {"NeedCoins", [](TouchTargets& f) {
         f.ToPicker();
         auto& c = f.game->Controller();
         return c.SpendCoins(c.GetCoins() - 10) && TapAndWait(f, "pickchar/list/content/Leo");
       }, "popups/app/needCoins"},
      {"Board", [](TouchTargets& f) { f.PlayFirstBoard(); return true; }, "screens/game"},
      {"FeaturedBoard", [](TouchTargets& f) {
         f.ToPicker();
         if (!TapAndWait(f, "pickchar/featuredList/content/Mia")) return false;
         f.WaitForBoard();
         return true;
       }, "screens/game", true},
      {"Pause", [](TouchTargets& f) { f.PlayFirstBoard(); return TapAndWait(f, "game/pause"); }, "popups/app/pauseMenu"},
      {"NoHints", [](TouchTargets& f) {
         f.PlayFirstBoard();
         auto& c = f.game->Controller();
         c.SpendHints(c.GetHints());
         return TapAndWait(f, "game/hints");
       }, "popups/noHints"},
      {"Modes", [](TouchTargets& f) { return ToModes(f); }, "screens/mode"},
      {"Categories", [](TouchTargets& f) { return ToModes(f) && TapAndWait(f, "mode/modes/Timed"); }, "screens/modedetail"},
      {"UnlockQuestion", [](TouchTargets& f) {
         return ToModes(f) && TapAndWait(f, "mode/modes/Timed") && TapAndWait(f, "modedetail/categories/content/Vegetables");
       }, "popups/categoryUnlock"},
      {"Daily", [](TouchTargets& f) { return ToModes(f) && TapAndWait(f, "mode/modes/Daily"); }, "screens/modedaily"},
  };
  return table;
}

struct Case {
  Place place;
  ui::Vec2 css;  // the view in CSS pixels
};

// A phone on its side (844 x 390): the board and the dialogs grow there for the finger.
// The code entry and comfort dialogs are too tall to grow and stay out; so do the menus.
bool GrowsOnAShortView(const Place& p) {
  const std::string name = p.name;
  return name != "CodeEntry" && name != "Comfort" &&
         (std::string(p.owner) == "screens/game" || std::string(p.owner).rfind("popups/", 0) == 0);
}

std::vector<Case> Cases() {
  std::vector<Case> out;
  // Narrow phones, a desktop browser and a wide monitor.
  for (const ui::Vec2 css : {ui::Vec2{360, 780}, ui::Vec2{360, 640}, ui::Vec2{1366, 768}, ui::Vec2{2560, 1080}})
    for (const Place& p : Places()) out.push_back({p, css});
  for (const Place& p : Places())
    if (GrowsOnAShortView(p)) out.push_back({p, {844, 390}});
  return out;
}

class TouchTargetTable : public TouchTargets, public ::testing::WithParamInterface<Case> {};

TEST_P(TouchTargetTable, EveryControlIsBigEnoughForAFingerAndClearOfTheHeading) {
  const Case& c = GetParam();
  Start(c.place.featured);
  game->SetReferenceSize(ui::ReferenceSizeFor(c.css.x, c.css.y));
  // A touch screen: 160 CSS px to the inch.
  game->SetViewDensity(160 * game->ReferenceSize().x / c.css.x);
  Frames(2);
  ASSERT_TRUE(c.place.open(*this)) << "the way there failed";
  Frames(40);
  const float cssPerReference = c.css.x / game->ReferenceSize().x;
  const std::string owner = std::string(c.place.owner) + "/";
  const ui::Node* heading = nullptr;
  for (const char* name : {"/heading", "/title"}) {
    ui::Node* h = game->Root().FindPath(c.place.owner + std::string(name));
    if (h && h->ActiveInHierarchy()) heading = h;
  }
  int controls = 0;
  for (const auto& n : game->DumpTree()) {
    const std::string path = n["path"];
    // The debug build's clock controls are not the player's.
    if (path.rfind(owner, 0) != 0 || !n["interactable"].get<bool>() || path.find("/debug/") != std::string::npos) continue;
    const ui::Node* node = game->FindVisible(path.substr(path.find('/') + 1));
    if (!node || node->Path() != path) continue;  // out of reach: scrolled or slid away
    const auto* s = node->Get<ui::Selectable>();
    if (!s || !s->enabled) continue;
    ++controls;
    const ui::Rect r = node->WorldRect();
    EXPECT_GE(std::min(r.w, r.h) * cssPerReference, kSmallestTargetCss - 0.5f)
        << path << " is " << r.w * cssPerReference << " x " << r.h * cssPerReference << " CSS px";
    if (heading) {
      EXPECT_FALSE(Near(heading->WorldRect(), r, kHeadingClearance)) << path << " touches the heading";
    }
  }
  EXPECT_GT(controls, 0) << "no control found under " << owner;
}

INSTANTIATE_TEST_SUITE_P(EveryScreenAndPopup, TouchTargetTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           return std::string(i.param.place.name) + "_" + std::to_string(static_cast<int>(i.param.css.x)) + "x" +
                                  std::to_string(static_cast<int>(i.param.css.y));
                         });

}  // namespace
