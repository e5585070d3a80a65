// The SDL canvas on a software renderer: what it draws, and what it rasterises when.
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <set>

#include "SdlTestSupport.h"
#include "platform/Log.h"
#include "platform/sdl/GlyphRuns.h"
#include "platform/sdl/Screenshot.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Node.h"
#include "ui/Renderer.h"
#include "ui/Text.h"

namespace {

using ui::Color;
using ui::Node;

const Color kPanel = Color::FromBytes(40, 120, 200);
const Color kInk = Color::FromBytes(20, 20, 30);
// 25 letters, one for each cell of the 5 by 5 grid, but only 17 different ones. The repeats let
// the raster count show that equal letters share one raster.
constexpr const char* kLetters = "WORDSEARCHPUZZLEGAMEFOUND";
constexpr const char* kApple = "emoji:\xF0\x9F\x8D\x8E";

// Adds a child at a position relative to its parent's top left corner: the title at (0, 0) in the
// panel appears at the panel's own (60, 80). The parent's tree holds the node, and the reference
// is for further setup.
Node& Box(Node& parent, std::string name, ui::Rect r) {
  Node& n = parent.CreateChild(std::move(name));
  n.Place({0, 0}, {r.x, r.y}, {r.w, r.h});
  return n;
}

ui::Text& AddText(Node& n, std::string s, float size, Color c, std::string font = "body") {
  auto& t = n.Add<ui::Text>(std::move(s));
  t.font = std::move(font);
  t.fontSize = size;
  t.color = c;
  t.hAlign = ui::HAlign::Center;
  t.vAlign = ui::VAlign::Middle;
  return t;
}

// A small screen: background, a nine-sliced panel with a title, a letter grid, a turned
// highlight capsule, a rounded box, an emoji and a clipped list.
struct Scene {
  // The pointers below lead into this node's tree and own nothing, so they are good only as long
  // as the scene lives.
  Node root{"root"};
  Node* title = nullptr;
  Node* group = nullptr;
  Node* clip = nullptr;

  // The root is 720 by 1280, the size of most targets here. The scale is then 1, and scene
  // coordinates can be used directly as pixel positions.
  Scene() {
    root.Place({0, 0}, {0, 0}, {720, 1280});
    Node& bg = root.CreateChild("bg");
    bg.Stretch();
    bg.Add<ui::Image>("bg/menu");

    Node& panel = Box(root, "panel", {60, 80, 600, 200});
    auto& img = panel.Add<ui::Image>("panel", kPanel);
    img.borders = {32, 32, 32, 32};
    title = &Box(panel, "title", {0, 0, 600, 120});
    // The group lets a test fade the title without touching its text colour, two changes that the
    // raster count must tell apart.
    title->Add<ui::CanvasGroup>(1.0f);
    AddText(*title, "Word Search", 56, Color::White(), "display");
    group = title;

    Node& grid = Box(root, "grid", {60, 320, 600, 600});
    const std::string letters = kLetters;
    // Cells fill row by row: i = 7 is column 2, row 1, at (240, 120) inside the grid.
    for (int i = 0; i < 25; ++i) {
      Node& cell = Box(grid, "cell" + std::to_string(i), {static_cast<float>(i % 5) * 120, static_cast<float>(i / 5) * 120, 120, 120});
      cell.Add<ui::Image>(Color::White()).cornerRadius = 16;
      AddText(cell, std::string(1, letters[i]), 64, kInk, "bold");
    }
    Node& cap = Box(root, "capsule", {200, 560, 320, 80});
    auto& ci = cap.Add<ui::Image>("capsule", Color{1, 0.6f, 0.2f, 0.6f});
    ci.borders = {32, 32, 32, 32};
    cap.SetPivot({0.5f, 0.5f});
    // Turned about its centre (360, 600), the 320 by 80 box reaches about 141 units each way,
    // roughly x 219 to 501 and y 459 to 741. It stays clear of the first cell, whose pixels
    // ScreenshotShowsTheScene samples.
    cap.SetRotation(45);

    Node& emoji = Box(root, "emoji", {60, 960, 128, 128});
    emoji.Add<ui::Image>(kApple).preserveAspect = true;

    clip = &Box(root, "list", {240, 960, 420, 120});
    clip->SetClipChildren(true);
    clip->Add<ui::Image>(Color::FromBytes(250, 240, 200));
    // The list covers y 960 to 1080 and the row 1020 to 1140, so the row's centred text lies right
    // across the list's bottom edge and is cut through its letters.
    Node& row = Box(*clip, "row", {0, 60, 420, 120});  // half outside
    AddText(row, "Hidden below", 40, kInk);
  }
};

// Each test runs drawing through the renderer (false) and straight into the surface (true).
class SdlCanvasTest : public SdlTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool Straight() const { return GetParam(); }
};
// Runs each TEST_P twice, and the suffix Straight or Renderer tells which mode failed.
INSTANTIATE_TEST_SUITE_P(Modes, SdlCanvasTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Straight" : "Renderer"; });
// For tests that need the renderer mode alone or draw nothing, so that they run once.
class SdlCanvasRendererTest : public SdlTest {};

// One whole frame. Pixels are read after EndFrame, and each call also counts as a frame for the
// canvas's eviction of unused textures.
void Draw(SoftwareTarget& t, const Node& root) {
  t.canvas->BeginFrame();
  ui::Renderer::Render(root, *t.canvas);
  t.canvas->EndFrame();
}

TEST_P(SdlCanvasTest, UnchangedFrameRasterisesNothing) {
  SoftwareTarget t(720, 1280, Straight());
  ASSERT_TRUE(t.ok()) << SDL_GetError();
  Scene s;
  Draw(t, s.root);
  const uint64_t texts = t.canvas->RasterCount();
  const uint64_t pictures = t.canvas->PictureRasterCount();
  // Every distinct letter, the title and the list row: rasterised once each.
  const std::string letters = kLetters;
  // 17 different letters plus the title and the list row make 19, although 27 texts are drawn. The
  // row counts in full even though half of it is clipped.
  EXPECT_EQ(texts, 2 + std::set<char>(letters.begin(), letters.end()).size());
  EXPECT_GT(pictures, 0u);

  Draw(t, s.root);
  EXPECT_EQ(t.canvas->RasterCount(), texts);
  EXPECT_EQ(t.canvas->PictureRasterCount(), pictures);

  // A fade never rasterises; a colour change does only when drawing straight, once.
  s.group->Get<ui::CanvasGroup>()->alpha = 0.5f;
  Draw(t, s.root);
  EXPECT_EQ(t.canvas->RasterCount(), texts);
  const Color before = s.title->Get<ui::Text>()->color;
  // Drawing straight, the colour is part of the stored raster, so a new colour costs one. Through
  // the renderer the same raster serves. The second Draw shows that the cost is paid once, not on
  // every frame.
  s.title->Get<ui::Text>()->color = Color{1, 0.9f, 0.2f, 0.7f};
  Draw(t, s.root);
  Draw(t, s.root);
  const uint64_t recoloured = texts + (Straight() ? 1 : 0);
  EXPECT_EQ(t.canvas->RasterCount(), recoloured);
  // Going back to the first colour costs nothing in either mode, so its raster must still be
  // cached next to the recoloured one.
  s.title->Get<ui::Text>()->color = before;
  Draw(t, s.root);
  EXPECT_EQ(t.canvas->RasterCount(), recoloured);

  s.title->Get<ui::Text>()->text = "Word Search!";
  Draw(t, s.root);
  EXPECT_EQ(t.canvas->RasterCount(), recoloured + 1);
  Draw(t, s.root);
  EXPECT_EQ(t.canvas->RasterCount(), recoloured + 1);
  EXPECT_EQ(t.canvas->PictureRasterCount(), pictures);
}

TEST_F(SdlCanvasRendererTest, AScaleTweenRasterisesOnlyWhenTheSizeSettles) {
  SoftwareTarget t(720, 1280, false);
  Scene s;
  Draw(t, s.root);
  const uint64_t before = t.canvas->RasterCount();
  // The title grows from 56 to 84 units in 20 steps. Rasterising at each step would add 20 to the
  // count; instead the existing raster has to be stretched while the size is moving.
  for (int f = 1; f <= 20; ++f) {
    s.title->SetScale(1.0f + 0.5f * static_cast<float>(f) / 20);
    Draw(t, s.root);
  }
  // Holding the size still gives the canvas time to see that it has settled. The one new raster,
  // at the final size, is all that the tween and the hold may add together.
  for (int f = 0; f < 12; ++f) Draw(t, s.root);  // held at 1.5
  EXPECT_EQ(t.canvas->RasterCount(), before + 1);
  // Two same texts of different sizes in one frame are not an animation: both exact.
  Node& twin = Box(s.root, "twin", {60, 1150, 600, 100});
  // Same words and font as the title, but 30 units against 84. If the canvas took this for a tween
  // it would stretch the title's raster; the count must rise in the very first frame instead.
  AddText(twin, "Word Search", 30, Color::White(), "display");
  Draw(t, s.root);
  const uint64_t withTwin = t.canvas->RasterCount();
  EXPECT_EQ(withTwin, before + 2);
  for (int f = 0; f < 5; ++f) Draw(t, s.root);
  EXPECT_EQ(t.canvas->RasterCount(), withTwin);
}

TEST_P(SdlCanvasTest, ScreenshotShowsTheScene) {
  SoftwareTarget t(720, 1280, Straight());
  Scene s;
  Draw(t, s.root);
  // The panel's middle, between the title and its rim.
  EXPECT_TRUE(Near(t.Pixel(360, 250), kPanel));
  // A cell's rounded corner shows the background; its middle is white with ink nearby.
  EXPECT_FALSE(Near(t.Pixel(61, 321), Color::White()));
  // 20 pixels in from both sides of the cell is past the corner radius of 16, while the point
  // above, 1 pixel in, lies in the part the rounding cuts away.
  EXPECT_TRUE(Near(t.Pixel(80, 340), Color::White()));
  int ink = 0;
  for (int y = 320; y < 440; ++y)
    for (int x = 60; x < 180; ++x) ink += Near(t.Pixel(x, y), kInk, 0.1f);
  EXPECT_GT(ink, 200);  // the letter W
  // The clipped row straddles the list's bottom edge: ink above it, none below.
  const auto inkIn = [&](int y0, int y1) {
    // Counts ink pixels across the list's full width, from row y0 up to but not including y1.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 240; x < 660; ++x) n += Near(t.Pixel(x, y), kInk, 0.1f);
    return n;
  };
  // The list ends at y 1080. Row 1080 itself is in neither count, so blending right at the edge
  // cannot decide the result.
  EXPECT_GT(inkIn(1040, 1080), 50);
  EXPECT_EQ(inkIn(1081, 1140), 0);
  // The emoji is drawn in its own colours: a red apple.
  int red = 0;
  for (int y = 960; y < 1088; ++y)
    for (int x = 60; x < 188; ++x) {
      const Color c = t.Pixel(x, y);
      red += c.r > 0.7f && c.g < 0.35f && c.b < 0.35f;
    }
  EXPECT_GT(red, 500);

  // Each mode writes its own file, so the second run does not overwrite the first one's picture.
  const auto path = std::filesystem::path(WORDSEARCH_BINARY_DIR) /
                    (Straight() ? "sdl-canvas-scene-straight.png" : "sdl-canvas-scene-renderer.png");
  ASSERT_TRUE(SaveRendererPng(t.renderer, path.string()));
  // Loading the file again proves that it is a readable PNG of the full output size. The surface
  // belongs to the test and has to be freed here.
  SDL_Surface* back = IMG_Load(path.string().c_str());
  ASSERT_NE(back, nullptr) << IMG_GetError();
  EXPECT_EQ(back->w, 720);
  EXPECT_EQ(back->h, 1280);
  SDL_FreeSurface(back);
}

TEST_P(SdlCanvasTest, NineSliceKeepsRoundEndsAndRoundedRectsKeepCorners) {
  SoftwareTarget t(720, 1280, Straight());
  t.canvas->BeginFrame();
  ui::PictureDraw d;
  d.picture = "capsule";
  d.dest = {100, 100, 400, 64};
  // Borders of 32 on a 64 high picture leave the ends at their own size and stretch the middle
  // alone. The point (102, 102) is about 42 from the end's centre (132, 132), outside its radius
  // of 32; stretching the whole picture to 400 would distort that curve.
  d.borders = {32, 32, 32, 32};
  t.canvas->DrawPicture(d);
  t.canvas->FillRoundedRect({100, 300, 200, 100}, 30, Color{1, 0, 0, 1});
  t.canvas->EndFrame();
  EXPECT_TRUE(Near(t.Pixel(102, 102), Color::Black()));  // outside the round end
  EXPECT_TRUE(Near(t.Pixel(104, 132), Color::White()));  // the end's tip
  EXPECT_TRUE(Near(t.Pixel(300, 132), Color::White()));
  EXPECT_TRUE(Near(t.Pixel(497, 161), Color::Black()));
  // The corner circle is centred on (130, 330) with radius 30. This point is almost 40 away, so it
  // stays black.
  EXPECT_TRUE(Near(t.Pixel(102, 302), Color::Black()));  // cut corner
  EXPECT_TRUE(Near(t.Pixel(110, 350), Color{1, 0, 0, 1}));
  EXPECT_TRUE(Near(t.Pixel(200, 302), Color{1, 0, 0, 1}));
}

TEST_P(SdlCanvasTest, NineSlicePiecesLeaveNoGapsAtFractionalSizes) {
  // A turned node's scale comes out a hair under 1; pieces must still meet.
  SoftwareTarget t(720, 1280, Straight());
  for (float rotation : {0.0f, 90.0f}) {
    SCOPED_TRACE(rotation);
    t.canvas->BeginFrame();
    ui::PictureDraw d;
    d.picture = "capsule";
    d.dest = {100.3f, 300.6f, 319.99997f, 79.99999f};
    d.borders = {32, 32, 32, 32};
    d.borderScale = 0.99999994f;
    d.rotation = rotation;
    // The pivot is the centre of dest: 100.3 + 160 and 300.6 + 40. A turn by 90 degrees therefore
    // swaps the two axes about the same point, and both rotations can be probed around (260, 341).
    d.pivot = {260.3f, 340.6f};
    t.canvas->DrawPicture(d);
    t.canvas->EndFrame();
    // Across the capsule through its middle and along it through its axis: all filled.
    int holes = 0;
    // 36 stays inside the half height of 40 and crosses the joins between pieces, which lie about
    // 8 from the middle. The small tolerance also catches a join that is merely a little darker.
    for (int i = -36; i <= 36; ++i) {
      holes += !Near(rotation == 0 ? t.Pixel(260, 341 + i) : t.Pixel(260 + i, 341), Color::White(), 0.02f);
    }
    // 150 stays inside the half length of 160 and crosses the joins about 128 from the middle.
    for (int i = -150; i <= 150; ++i) {
      holes += !Near(rotation == 0 ? t.Pixel(260 + i, 341) : t.Pixel(260, 341 + i), Color::White(), 0.02f);
    }
    EXPECT_EQ(holes, 0);
  }
}

TEST_P(SdlCanvasTest, LetterboxKeepsTheAspectAndMapsInputBack) {
  SoftwareTarget t(1000, 1000, Straight());
  Node root("root");
  root.Place({0, 0}, {0, 0}, {720, 1280});
  root.Add<ui::Image>(Color{1, 0, 0, 1});
  Draw(t, root);
  // The smaller of 1000 / 720 and 1000 / 1280 wins, 0.78125. The picture is then 562.5 pixels
  // wide, with a black bar of 218.75 on each side.
  EXPECT_FLOAT_EQ(t.canvas->Scale(), 1000.0f / 1280.0f);
  EXPECT_TRUE(Near(t.Pixel(5, 500), Color::Black()));
  EXPECT_TRUE(Near(t.Pixel(995, 500), Color::Black()));
  EXPECT_TRUE(Near(t.Pixel(500, 500), Color{1, 0, 0, 1}));
  EXPECT_TRUE(Near(t.Pixel(500, 1), Color{1, 0, 0, 1}));
  // Input must undo both the bar and the scale: (500 - 218.75) / 0.78125 = 360, and 500 / 0.78125
  // = 640.
  const ui::Vec2 centre = t.canvas->OutputToReference({500, 500});
  EXPECT_NEAR(centre.x, 360, 1);
  EXPECT_NEAR(centre.y, 640, 1);
}

TEST_P(SdlCanvasTest, UnusedTexturesAreDroppedAfterTheirFrames) {
  SdlCanvas::Options options;
  options.evictAfterFrames = 5;
  SoftwareTarget t(720, 1280, Straight(), options);
  Scene s;
  Draw(t, s.root);
  // Both caches must hold something first, or finding them empty later would prove nothing.
  ASSERT_GT(t.canvas->CachedTextCount(), 0u);
  ASSERT_TRUE(t.pictures->IsCached("bg/menu"));
  Node empty("root");
  // Frames that draw nothing age the textures. 130 is far beyond the 5 frames set in the options.
  for (int f = 0; f < 130; ++f) Draw(t, empty);
  EXPECT_EQ(t.canvas->CachedTextCount(), 0u);
  EXPECT_FALSE(t.pictures->IsCached("bg/menu"));
  // Drawn again, a text is rasterised again.
  const uint64_t before = t.canvas->RasterCount();
  Draw(t, s.root);
  EXPECT_GT(t.canvas->RasterCount(), before);
}

TEST_P(SdlCanvasTest, MeasureMatchesTheDrawnLines) {
  SoftwareTarget t(720, 1280, Straight());
  ui::TextStyle style;
  style.font = "body";
  style.size = 32;
  const ui::Vec2 one = t.canvas->MeasureText("Find every word", style, 0);
  EXPECT_GT(one.x, 150);
  EXPECT_GT(one.y, 30);
  style.wrap = true;
  // At half the width not even two of the words fit on a line, so there are three lines and three
  // times the height.
  const ui::Vec2 wrapped = t.canvas->MeasureText("Find every word", style, one.x / 2);
  EXPECT_LT(wrapped.x, one.x);
  EXPECT_NEAR(wrapped.y, one.y * 3, 1);  // "Find" / "every" / "word"
  const ui::Vec2 two = t.canvas->MeasureText("Find\nword", ui::TextStyle{"body", 32}, 0);
  EXPECT_NEAR(two.y, one.y * 2, 1);
  // A shrinking autosize text measures smoothly between whole pixel sizes.
  ui::TextStyle half = style;
  // The copied style still wraps, which has to be off for the width to be comparable with the
  // single line above. Rounding 32.5 to a whole size could make the two widths equal.
  half.wrap = false;
  half.size = 32.5f;
  EXPECT_GT(t.canvas->MeasureText("Find every word", half, 0).x, one.x);
}

TEST_P(SdlCanvasTest, UnknownPictureShowsAPlaceholderAndWarnsOnce) {
  SoftwareTarget t(720, 1280, Straight());
  Log::Capture cap;
  ui::PictureDraw d;
  d.picture = "no/such/picture";
  d.dest = {0, 0, 64, 64};
  // The picture is asked for in three frames, but the failed lookup is remembered, so the log
  // holds one warning and not three.
  for (int i = 0; i < 3; ++i) {
    t.canvas->BeginFrame();
    t.canvas->DrawPicture(d);
    t.canvas->EndFrame();
  }
  EXPECT_EQ(cap.Count("[PictureLibrary] unknown picture: no/such/picture"), 1u);
  EXPECT_TRUE(t.pictures->Get("no/such/picture").placeholder);
  EXPECT_TRUE(Near(t.Pixel(40, 10), Color{1, 0, 1, 1}));  // magenta
  EXPECT_FALSE(t.pictures->Get(kApple).placeholder);
  EXPECT_EQ(t.pictures->Get(kApple).height, 128);
  t.pictures->Registry().Alias("category/fruits", kApple);
  EXPECT_FALSE(t.pictures->Get("category/fruits").placeholder);
  EXPECT_TRUE(t.pictures->Get("emoji:not one").placeholder);
  // Two aliases that name each other never reach a picture. The lookup must give up and return the
  // placeholder instead of going round for good.
  t.pictures->Registry().Alias("loop/a", "loop/b");
  t.pictures->Registry().Alias("loop/b", "loop/a");
  EXPECT_TRUE(t.pictures->Get("loop/a").placeholder);
}

TEST_F(SdlCanvasRendererTest, FontNamesMapToDebianFontFiles) {
  FontLibrary fonts;
  // Compares file names without folders, so the test does not depend on where the fonts are
  // installed, though they do have to be installed.
  const auto file = [&](std::string_view name, bool bold) {
    return std::filesystem::path(fonts.Resolve(name, bold).path).filename().string();
  };
  EXPECT_EQ(file("DejaVu Sans:Bold", false), "DejaVuSans-Bold.ttf");
  EXPECT_EQ(file("DejaVu Sans:Book", false), "DejaVuSans.ttf");
  // Bold can come from the name or from the flag, and the flag turns even a Book name into the
  // bold file.
  EXPECT_EQ(file("DejaVu Serif:Book", true), "DejaVuSerif-Bold.ttf");
  EXPECT_EQ(file("Noto Sans:Regular", false), "NotoSans-Regular.ttf");
  EXPECT_EQ(file("body", false), "DejaVuSans.ttf");
  EXPECT_EQ(file("", true), "DejaVuSans-Bold.ttf");
  EXPECT_EQ(file("mono", false), "DejaVuSansMono.ttf");
  EXPECT_EQ(file("DejaVuSansMono.ttf", false), "DejaVuSansMono.ttf");
  EXPECT_FALSE(fonts.Resolve("display", false).path.empty());
  Log::Capture cap;
  // An unknown family falls back to the regular body font even when its name asks for Bold, and
  // asking twice logs one warning.
  EXPECT_EQ(file("Comic Nonsense:Bold", false), "DejaVuSans.ttf");
  EXPECT_EQ(file("Comic Nonsense:Bold", false), "DejaVuSans.ttf");
  EXPECT_EQ(cap.Count("[FontLibrary] Unknown font Comic Nonsense:Bold, using the body font"), 1u);
  EXPECT_EQ(file("../../etc/passwd.ttf", false), "DejaVuSans.ttf");
  ASSERT_NE(fonts.Get("body", 24, false), nullptr);
  // The empty name means the body font, and both names must give the same open font, not a second
  // copy.
  EXPECT_EQ(fonts.Get("body", 24, false), fonts.Get("", 24, false));
  EXPECT_NE(fonts.Emoji(), nullptr);
}

}  // namespace

TEST_F(SdlCanvasRendererTest, LettersTheFontLacksComeFromAnInstalledFontThatHasThem) {
  FontLibrary fonts;
  TTF_Font* body = fonts.Get("body", 32, false);
  ASSERT_NE(body, nullptr);
  // Greek and accented Latin are the body font's own: one run.
  EXPECT_EQ(SplitIntoRuns(fonts, body, "ΑΝΕΜΟΣ STRAẞE ÇA", 32, false).size(), 1u);
  // Devanagari is not (fonts-noto-core has it): the word goes to that font, the rest stays.
  const auto runs = SplitIntoRuns(fonts, body, "Hindi: नमस्ते!", 32, false);
  // "Hindi: ", the word and "!" make the three runs. The word must stay whole, vowel signs
  // included, because signs cut off from their letters could not be shaped together.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].font, body);
  EXPECT_EQ(runs[1].utf8, "नमस्ते");
  EXPECT_NE(runs[1].font, body);
  // U+0928 is the word's first letter, so the chosen font really has it and is not just a
  // different one.
  EXPECT_TRUE(TTF_GlyphIsProvided32(runs[1].font, 0x0928));
  EXPECT_EQ(runs[2].font, body);
  EXPECT_GT(RunsWidth(runs), 0);
  // A letter no installed font has stays in the body font (its box), asked for once.
  Log::Capture cap;
  EXPECT_EQ(SplitIntoRuns(fonts, body, "\U000F0001", 32, false).front().font, body);
  SplitIntoRuns(fonts, body, "\U000F0001", 32, false);
  EXPECT_EQ(cap.Count("[FontLibrary] No installed font has U+F0001"), 1u);
}
