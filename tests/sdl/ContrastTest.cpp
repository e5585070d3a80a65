// Every text is readable over every shipped background, in portrait and in landscape:
// each screen is rendered with the software canvas over each background, once with its
// texts and once without, and the text's own pixels are compared with what lies behind
// them (WCAG contrast, 4.5:1), and each text must fit its box, in every shipped language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

#include "SdlTestSupport.h"
#include <SDL_image.h>
#include "game_flow/GameFixture.h"
#include "look/GameArt.h"
#include "look/MenuLook.h"
#include "platform/Language.h"
#include "platform/sdl/EmojiPixmap.h"
#include "platform/testing/TestGameServices.h"
#include "ui/CanvasGroup.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/ViewShape.h"
#include "screens/UIScreenController.h"

namespace {

constexpr double kMinContrast = 4.5;

// The WCAG ratio of two pixels of the 32-bit target (the game's own measure).
double ContrastRatio(uint32_t a, uint32_t b) {
  auto colour = [](uint32_t p) {
    return ui::Color::FromBytes((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  };
  return menu::ContrastRatio(colour(a), colour(b));
}
int Delta(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift : {0, 8, 16}) d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return d;
}

struct Reading {
  std::string path, text;
  double contrast = 0;
  bool fits = true;  // the whole text lies inside its rectangle at the size drawn
};

class TextContrast : public GameFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  static void SetUpTestSuite() {
    UseDummyDrivers();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_Quit(); }
  // Landscape: a 16:9 view, drawn one pixel per reference pixel as portrait is.
  explicit TextContrast(bool landscape = false)
      : width_(landscape ? static_cast<int>(ui::ReferenceSizeFor(1280, 720).x) : 720), height_(1280) {}
  void SetUp() override {
    GameFixture::SetUp();
    target = std::make_unique<SoftwareTarget>(width_, height_, true);
    ASSERT_TRUE(target->ok());
  }
  void TearDown() override {
    GameFixture::TearDown();  // the game goes before the canvas that measures its texts
    target.reset();
  }
  // In the language of the test's parameter, when it has one (the player's choice).
  void StartGame(bool featured = false) {
    prefs.SetString(language::kPreferenceKey, language);
    Start(featured);
    game->SetReferenceSize({static_cast<float>(width_), static_cast<float>(height_)});
    target->canvas->SetReferenceSize(game->ReferenceSize());
    game->SetTextMeasurer(target->canvas.get());
    ui::RegisterGameArt(target->pictures->Registry(), Content(featured), MakeEmojiRasterizer(*target->fonts));
    Frames(30);
  }

  std::vector<uint32_t> Render() {
    target->canvas->BeginFrame();
    game->Render(*target->canvas);
    target->canvas->EndFrame();
    SDL_RenderFlush(target->renderer);
    std::vector<uint32_t> px(static_cast<size_t>(width_) * height_);
    const SDL_Surface* s = target->surface;
    for (int y = 0; y < height_; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      std::copy(row, row + width_, px.begin() + static_cast<long>(y) * width_);
    }
    return px;
  }

  // The texts drawn at full strength (hidden popups are active but see-through).
  static void Texts(ui::Node& n, std::vector<ui::Node*>& out) {
    if (!n.ActiveSelf()) return;
    if (auto* t = n.Get<ui::Text>();
        t && t->enabled && !t->text.empty() && t->color.a * t->tint.a * ui::EffectiveAlpha(n) > 0.99f)
      out.push_back(&n);
    for (size_t i = 0; i < n.ChildCount(); ++i) Texts(*n.Child(i), out);
  }
  static std::string PathOf(const ui::Node& n) {
    std::string p = n.Name();
    for (const ui::Node* up = n.Parent(); up && up->Parent(); up = up->Parent()) p = up->Name() + "/" + p;
    return p;
  }

  // Each visible text of the frame: the 10th percentile of the contrast between its
  // stroke pixels and the same pixels with the text left out.
  std::vector<Reading> Measure() {
    std::vector<ui::Node*> texts;
    Texts(game->Root(), texts);
    const std::vector<uint32_t> with = Render();
    std::vector<float> alphas;
    for (ui::Node* n : texts) {
      alphas.push_back(n->Get<ui::Text>()->color.a);
      n->Get<ui::Text>()->color.a = 0;
    }
    const std::vector<uint32_t> without = Render();
    for (size_t i = 0; i < texts.size(); ++i) texts[i]->Get<ui::Text>()->color.a = alphas[i];
    Render();

    std::vector<Reading> readings;
    for (ui::Node* n : texts) {
      const ui::Rect r = n->WorldRect();
      const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
      const int x1 = std::min(width_, static_cast<int>(r.x + r.w)), y1 = std::min(height_, static_cast<int>(r.y + r.h));
      int maxDelta = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) maxDelta = std::max(maxDelta, Delta(with[y * width_ + x], without[y * width_ + x]));
      if (maxDelta < 24) continue;  // not drawn here (covered, clipped or off screen)
      std::vector<double> strokes;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const size_t i = static_cast<size_t>(y) * width_ + x;
          if (Delta(with[i], without[i]) * 10 >= maxDelta * 9) strokes.push_back(ContrastRatio(with[i], without[i]));
        }
      std::sort(strokes.begin(), strokes.end());
      // Shrunk as far as it may, a long translation still has to fit (one pixel of slack for rounding).
      const ui::Text& t = *n->Get<ui::Text>();
      ui::TextStyle style = t.Style();
      style.size = t.EffectiveFontSize();
      const ui::Vec2 need = target->canvas->MeasureText(t.text, style, t.wrap ? r.w : 0);
      // Only texts that shrink to their box promise to fit it (the grid's letters are set by the cell).
      const bool fits = !t.autoSize || (t.wrap ? need.y <= r.h + 1 : need.x <= r.w + 1);
      readings.push_back({PathOf(*n), t.text, strokes[strokes.size() / 10], fits});
    }
    return readings;
  }

  // Shows each background behind the current screen and reports every text below 4.5:1
  // (only those whose path begins with `only`, when given: a popup's, not the dimmed
  // screen beneath it).
  void ExpectReadableOverEveryBackground(const std::string& label, const std::function<void()>& refresh = {},
                                         const std::string& only = {}) {
    auto& c = game->Controller();
    const int count = static_cast<int>(c.BgInfos().size());
    int measured = 0;
    for (int b = 0; b < count; ++b) {
      c.ApplySelectedBg(b);
      if (refresh) refresh();
      Frames(2);
      // WS_CONTRAST_DUMP=folder keeps each frame measured, to look at.
      if (const char* dump = std::getenv("WS_CONTRAST_DUMP")) {
        Render();
        const std::string file = std::string(dump) + "/" + label + "-" + c.BgInfos()[static_cast<size_t>(b)].bgName + ".png";
        IMG_SavePNG(target->surface, file.c_str());
      }
      const std::string faults = Faults(only, measured);
      EXPECT_TRUE(faults.empty()) << label << " over " << c.BgInfos()[static_cast<size_t>(b)].bgName << faults;
    }
    EXPECT_GT(measured, 0) << label << ": no text measured";
    c.ApplySelectedBg(0);
  }
  // The texts of this frame (under `only`) that read too faintly or do not fit, one a line.
  std::string Faults(const std::string& only, int& measured) {
    std::ostringstream faults;
    for (const Reading& r : Measure()) {
      if (r.path.rfind(only, 0) != 0) continue;
      ++measured;
      if (r.contrast < kMinContrast) faults << "\n  " << r.path << " \"" << r.text << "\" " << r.contrast << ":1";
      if (!r.fits) faults << "\n  " << r.path << " \"" << r.text << "\" does not fit its box";
    }
    return faults.str();
  }

  void ShowScreen(ScreenId id) {
    UIScreenController::Instance().Show(id, {.animate = false});
    Seconds(2);  // rows and popups settle
  }

  void MenuScreensAreReadable();
  void GameScreenIsReadable();
  // The first board's how-to: its caption reads, then the player's first drag (on one
  // letter) ends it and the board is measured bare, as it is played.
  void ReadHowToThenDismissIt(const std::function<void()>& refresh = {}) {
    ASSERT_NE(game->FindVisible("game/howTo"), nullptr);
    ExpectReadableOverEveryBackground("how-to", refresh, "screens/game/howTo/");
    ASSERT_TRUE(Drag(0, 0, 0, 0));
    ASSERT_EQ(game->FindVisible("game/howTo"), nullptr);
  }

  const int width_;
  const int height_;
  std::unique_ptr<SoftwareTarget> target;
  TestGameServices awardServices;  // outlives the game, which holds it
  std::string language = "en";
};

class LandscapeTextContrast : public TextContrast {
 protected:
  LandscapeTextContrast() : TextContrast(true) {}
};

// Every text of the menus and the board in every language: longer words shrink or wrap
// and must still read.
void TextContrast::MenuScreensAreReadable() {
  StartGame();
  ASSERT_EQ(game->Controller().Language(), language);
  ExpectReadableOverEveryBackground("title");
  for (ScreenId id : {ScreenId::Setting, ScreenId::Mode, ScreenId::ModeDaily}) {
    ShowScreen(id);
    ExpectReadableOverEveryBackground(Name(id));
  }
  game->Controller().SetSelectedMode(1);
  ShowScreen(ScreenId::ModeDetail);
  ExpectReadableOverEveryBackground("modedetail");
  ShowScreen(ScreenId::PickChar);
  Tap("newcomer/content/panel/collect");
  Seconds(1);
  ExpectReadableOverEveryBackground("pickchar");
}

void TextContrast::GameScreenIsReadable() {
  StartGame();
  PlayFirstBoard();
  auto& c = game->Controller();
  // The board takes the background's letter colour and panel: it is chosen, not only shown.
  auto choose = [&] {
    for (size_t b = 0; b < c.BgInfos().size(); ++b)
      if (game->Root().Find("backgrounds")->Child(b)->ActiveSelf()) c.SetSelectedBg(static_cast<int>(b));
    UIScreenController::Instance().ShowDisplay(ScreenId::Game);
  };
  ReadHowToThenDismissIt(choose);
  ExpectReadableOverEveryBackground("game", choose);
  // A timed board: the clock pill.
  for (size_t m = 0; m < c.ModeInfos().size(); ++m)
    if (c.ModeInfos()[m].isTimed) c.SetSelectedMode(static_cast<int>(m));
  c.StartCategory(std::string("Animals"));
  WaitForBoard();
  Seconds(4);  // the greeting closes by itself
  ExpectReadableOverEveryBackground("timed game", choose);
}

// The dark theme turns every colour so that each pair keeps its ratio: every screen that
// reads in the light theme must read in the dark one too, over every background.
TEST_P(TextContrast, ScreensAreReadableInTheDarkTheme) {
  StartGame();
  game->Controller().comfort.theme = ComfortSettings::kThemeDark;
  ExpectReadableOverEveryBackground("dark title");
  ShowScreen(ScreenId::Setting);
  Tap("setting/comfort");
  Seconds(1);
  ExpectReadableOverEveryBackground("dark comfort", {}, "popups/comfort/");
  ShowScreen(ScreenId::Mode);
  ExpectReadableOverEveryBackground("dark mode");
  ShowScreen(ScreenId::Title);
  PlayFirstBoard();
  ReadHowToThenDismissIt();
  ExpectReadableOverEveryBackground("dark game");
}

// The letters of found words lie on the capsules of the colour-blind-safe palette, in both
// themes.
TEST_P(TextContrast, LettersReadOnTheColourBlindCapsules) {
  StartGame();
  auto& c = game->Controller();
  c.colorBlindPalette = 1;
  PlayFirstBoard();
  const Board board = c.ActiveBoard()->Copy();
  for (size_t i = 0; i + 1 < board.wordPlacements.size(); ++i) {
    const auto& p = board.wordPlacements[i];
    const Position end = p->EndPosition();
    ASSERT_TRUE(Drag(p->startingPosition.row, p->startingPosition.col, end.row, end.col));
  }
  Seconds(2);
  for (int theme : {ComfortSettings::kThemeLight, ComfortSettings::kThemeDark}) {
    c.comfort.theme = theme;
    Frames(2);
    std::ostringstream faults;
    int letters = 0;
    for (const Reading& r : Measure()) {
      if (r.path.find("grid") == std::string::npos) continue;
      ++letters;
      if (r.contrast < kMinContrast) faults << "\n  " << r.path << " \"" << r.text << "\" " << r.contrast << ":1";
    }
    EXPECT_GT(letters, 20);
    EXPECT_TRUE(faults.str().empty()) << (theme == ComfortSettings::kThemeDark ? "dark" : "light") << faults.str();
  }
}
std::vector<std::string> ShippedCodes() {
  std::vector<std::string> codes;
  for (const language::Shipped& l : language::All()) codes.emplace_back(l.code);
  return codes;
}
INSTANTIATE_TEST_SUITE_P(Languages, TextContrast, ::testing::ValuesIn(ShippedCodes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_P(TextContrast, MenuScreensAreReadableOverEveryBackground) {
  language = GetParam();
  MenuScreensAreReadable();
}
TEST_P(TextContrast, GameScreenIsReadableOverEveryBackground) {
  language = GetParam();
  GameScreenIsReadable();
}
// The question before a board with found words is replaced: both answers are long in
// some languages and must still read whole.
TEST_P(TextContrast, TheBoardChoiceReadsInEveryLanguage) {
  language = GetParam();
  StartGame();
  PlayFirstBoard();
  const Board& board = *game->Controller().ActiveBoard();
  const WordPlacement& word = *board.wordPlacements.front();
  ASSERT_TRUE(Drag(word.startingPosition.row, word.startingPosition.col, word.EndPosition().row,
                   word.EndPosition().col));
  ASSERT_FALSE(game->Controller().FoundWords().empty());
  UIScreenController::Instance().StartNewBoard([] {});
  Seconds(1);
  ASSERT_NE(game->FindVisible("boardChoice/content/panel/continue"), nullptr);
  ExpectReadableOverEveryBackground("board choice", {}, "popups/app/boardChoice/");
}
// Every award's way to earn it reads whole, down the list from the first row to the last.
TEST_P(TextContrast, TheAwardsReadInEveryLanguage) {
  language = GetParam();
  awardServices.SetSignedIn(true);
  services.gameServices = &awardServices;
  StartGame();
  ASSERT_TRUE(Tap("title/achievements"));
  awardServices.Update();
  Seconds(1);
  ASSERT_NE(game->FindVisible("achievements/content/panel/ok"), nullptr);
  ui::Node& list = *game->FindVisible("achievements/content/panel/list");
  ui::Node& content = *list.Find("content");
  auto* scroll = list.Get<ui::ScrollView>();
  ASSERT_NE(scroll, nullptr);
  // Down the list a view at a time; a row the list's edge cuts is measured whole in another
  // view (a cut text reads as a faint one).
  std::set<std::string> whole;
  for (float at = 1.0f;; at = std::max(0.0f, at - 0.15f)) {
    scroll->SetVerticalNormalizedPosition(at);
    Frames(1);
    const ui::Rect view = list.WorldRect();
    std::vector<ui::Text*> cut;
    for (size_t i = 0; i < content.ChildCount(); ++i) {
      ui::Node& row = *content.Child(i);
      if (!row.ActiveSelf()) continue;
      const ui::Rect r = row.WorldRect();
      if (r.y >= view.y && r.y + r.h <= view.y + view.h) {
        whole.insert(row.Name());
        continue;
      }
      for (size_t t = 0; t < row.ChildCount(); ++t)
        if (ui::Text* text = row.Child(t)->Get<ui::Text>(); text && text->enabled) cut.push_back(text);
    }
    for (ui::Text* text : cut) text->enabled = false;
    int measured = 0;
    const std::string faults = Faults("popups/achievements/", measured);  // the panel hides the background
    EXPECT_TRUE(faults.empty()) << "awards at " << at << faults;
    EXPECT_GT(measured, 0);
    for (ui::Text* text : cut) text->enabled = true;
    if (at == 0.0f) break;
  }
  EXPECT_EQ(whole.size(), game->Controller().AchievementInfos().size()) << "rows never measured whole: " << whole.size();
}
// Landscape, in English.
TEST_F(LandscapeTextContrast, MenuScreensAreReadableOverEveryBackground) { MenuScreensAreReadable(); }
TEST_F(LandscapeTextContrast, GameScreenIsReadableOverEveryBackground) { GameScreenIsReadable(); }

TEST_F(TextContrast, PopupPicturesStandOutFromTheirPanels) {
  StartGame();
  PlayFirstBoard();
  auto& screens = UIScreenController::Instance();
  struct Case {
    const char* popup;
    std::function<void(bool)> show;
  };
  for (const Case& k : {Case{"pauseMenu", [&](bool on) { screens.ShowPause(on); }},
                        Case{"quit", [&](bool on) { screens.ShowQuit(on); }}}) {
    SCOPED_TRACE(k.popup);
    k.show(true);
    Seconds(1);
    ui::Node* picture = game->FindVisible(std::string(k.popup) + "/content/panel/picture");
    ASSERT_NE(picture, nullptr);
    const std::vector<uint32_t> px = Render();
    const ui::Rect r = picture->WorldRect();
    const uint32_t panel = 0xFFFFFF;
    int standing = 0, all = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x, ++all)
        if (ContrastRatio(px[static_cast<size_t>(y) * width_ + x] & 0xFFFFFF, panel) >= 3.0) ++standing;
    EXPECT_GT(standing, all / 5) << "the picture is seen on the white panel";
    k.show(false);
    Seconds(1);
  }
}

}  // namespace
