// The back key closes what lies open over a screen, topmost first, before the screen
// hears of it: every popup and list, on every screen.
#include "GameFixture.h"

#include <functional>

namespace {

using BoardState = WordSearchController::BoardState;

class BackKey : public GameFixture {
 public:
  // The table's steps reach these.
  using GameFixture::Frames;
  using GameFixture::game;
  using GameFixture::PlayFirstBoard;
  using GameFixture::Start;
  using GameFixture::Tap;
  using GameFixture::ToPicker;
  nlohmann::json Open() const {
    const nlohmann::json s = game->DumpState();
    return s.contains("popups") ? s["popups"] : nlohmann::json::array();
  }
  void Back() {
    game->BackKey();
    Frames(40);
  }
  // From the first board in play back to the mode list.
  void ToModes() {
    PlayFirstBoard();
    Back();
    Back();
    ASSERT_EQ(Screen(), "mode");
  }
};

struct Case {
  const char* name;
  // Brings a fresh game to the popup or list; false when the way there failed.
  std::function<bool(BackKey&)> open;
  const char* popup;   // topmost in the dump while it is open
  const char* screen;  // the screen under it, kept by the back key
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

bool TapAndWait(BackKey& f, const std::string& path, int frames = 40) {
  if (!f.Tap(path)) return false;
  f.Frames(frames);
  return true;
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> table = {
      {"QuitQuestionOnTheTitle", [](BackKey& f) {
         f.Frames(30);
         f.game->BackKey();
         f.Frames(30);
         return true;
       }, "popups/app/quit", "title"},
      {"CodeEntryOnTheTitle", [](BackKey& f) {
         f.Frames(30);
         return TapAndWait(f, "title/enterCode");
       }, "popups/codeEntry", "title"},
      {"NewcomerGiftOnThePicker", [](BackKey& f) {
         f.Frames(30);
         return TapAndWait(f, "title/play");
       }, "popups/newcomer", "pickchar"},
      {"NeedCoinsOnThePicker", [](BackKey& f) {
         f.ToPicker();
         auto& c = f.game->Controller();
         return c.SpendCoins(c.GetCoins() - 10) && TapAndWait(f, "pickchar/list/content/Leo");
       }, "popups/app/needCoins", "pickchar"},
      {"BackgroundListOnTheSettings", [](BackKey& f) {
         f.Frames(30);
         return TapAndWait(f, "title/settings") && TapAndWait(f, "setting/panel/background", 5);
       }, "screens/setting/panel/background/list", "setting"},
      {"PauseMenuOnTheBoard", [](BackKey& f) {
         f.PlayFirstBoard();
         return TapAndWait(f, "game/pause");
       }, "popups/app/pauseMenu", "game"},
      {"NoHintsOnTheBoard", [](BackKey& f) {
         f.PlayFirstBoard();
         auto& c = f.game->Controller();
         c.SpendHints(c.GetHints());
         return TapAndWait(f, "game/hints");
       }, "popups/noHints", "game"},
      {"UnlockQuestionOnTheCategories", [](BackKey& f) {
         f.ToModes();
         return TapAndWait(f, "mode/modes/Timed") && TapAndWait(f, "modedetail/categories/content/Vegetables");
       }, "popups/categoryUnlock", "modedetail"},
  };
  return table;
}

class BackKeyTable : public BackKey, public ::testing::WithParamInterface<Case> {};

TEST_P(BackKeyTable, ClosesTheTopmostAndKeepsTheScreen) {
  const Case& c = GetParam();
  Start();
  ASSERT_TRUE(c.open(*this));
  const nlohmann::json before = game->DumpState();
  ASSERT_FALSE(Open().empty()) << "nothing open";
  ASSERT_EQ(Open()[0], c.popup);
  ASSERT_EQ(Screen(), c.screen);
  Back();
  const nlohmann::json after = game->DumpState();
  EXPECT_TRUE(Open().empty()) << "still open: " << Open().dump();
  EXPECT_EQ(Screen(), c.screen) << "the back key acted on the screen as well";
  EXPECT_EQ(after["boardState"], before["boardState"]);
  EXPECT_EQ(after["foundWords"], before["foundWords"]);
}

INSTANTIATE_TEST_SUITE_P(EveryPopup, BackKeyTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
