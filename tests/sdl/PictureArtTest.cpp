// The procedural pictures, checked on their pixels without any window.
#include <gtest/gtest.h>

#include "ui/PictureArt.h"

namespace {

using ui::Color;
using ui::Pixmap;

int Alpha(const Pixmap& pm, int x, int y) { return pm.At(x, y)[3]; }

TEST(PictureArt, EveryBuiltinPictureIsPaintedWithSaneBorders) {
  ui::PictureRegistry r;
  ui::RegisterBuiltinArt(r);
  for (const char* name : {"capsule", "circle", "rounded", "panel", "button", "coin", "hint", "lock", "badge", "check",
                           "star", "bg/menu", "bg/meadow", "bg/seaside", "bg/sunset", "bg/snowfield", "bg/starry"}) {
    SCOPED_TRACE(name);
    const auto* entry = r.Find(name);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->paint);
    const Pixmap pm = entry->paint();
    ASSERT_FALSE(pm.Empty());
    ASSERT_EQ(pm.rgba.size(), static_cast<size_t>(pm.width) * pm.height * 4);
    EXPECT_LE(pm.borders.left + pm.borders.right, pm.width);
    EXPECT_LE(pm.borders.top + pm.borders.bottom, pm.height);
    int opaque = 0;
    for (int y = 0; y < pm.height; ++y)
      for (int x = 0; x < pm.width; ++x) opaque += Alpha(pm, x, y) == 255;
    // Something solid to see, and for the shapes a transparent outside.
    EXPECT_GT(opaque, pm.width * pm.height / 20);
    if (std::string_view(name).starts_with("bg/")) {
      EXPECT_TRUE(pm.IsOpaque());
      EXPECT_EQ(pm.width, 720);
      EXPECT_EQ(pm.height, 1280);
    } else {
      EXPECT_FALSE(pm.IsOpaque());
    }
  }
  EXPECT_EQ(r.Find("bg/nowhere"), nullptr);
  EXPECT_FALSE(ui::PaintBackground("nowhere").has_value());
}

TEST(PictureArt, CapsuleHasRoundEndsAndSoftEdges) {
  const Pixmap pm = ui::PaintCapsule();
  EXPECT_EQ(Alpha(pm, 0, 0), 0);           // corner outside the round end
  EXPECT_EQ(Alpha(pm, 127, 63), 0);
  EXPECT_EQ(Alpha(pm, 64, 32), 255);       // middle
  EXPECT_EQ(Alpha(pm, 1, 32), 255);        // the end's tip, on the axis
  EXPECT_EQ(pm.ColorAt(64, 32), Color::White());
  // Along the round end's edge at 45 degrees the coverage is partial somewhere.
  bool partial = false;
  for (int i = 0; i < 32; ++i) {
    const int a = Alpha(pm, i, i);
    partial |= a > 0 && a < 255;
  }
  EXPECT_TRUE(partial);
}

TEST(PictureArt, FillShapeBlendsSourceOverWithCoverage) {
  Pixmap pm(4, 1);
  for (int x = 0; x < 4; ++x) {
    uint8_t* p = pm.At(x, 0);
    p[0] = p[1] = p[2] = 0;
    p[3] = 255;
  }
  // Edge at x = 2.0: pixel centres 0.5, 1.5 inside, 2.5, 3.5 outside.
  ui::FillShape(pm, {0, 0, 4, 1}, [](ui::Vec2 p) { return p.x - 2.0f; }, Color{1, 1, 1, 0.5f});
  EXPECT_EQ(pm.At(0, 0)[0], 128);  // half-transparent white over black
  EXPECT_EQ(pm.At(0, 0)[3], 255);
  EXPECT_EQ(pm.At(2, 0)[0], 0);    // outside untouched
  // Onto transparent pixels the colour keeps its own value, not darkened.
  Pixmap clear(1, 1);
  ui::FillShape(clear, {0, 0, 1, 1}, [](ui::Vec2) { return -1.0f; }, Color{1, 0, 0, 0.5f});
  EXPECT_EQ(clear.At(0, 0)[0], 255);
  EXPECT_EQ(clear.At(0, 0)[3], 128);
}

TEST(PictureArt, PolygonDistanceSignDoesNotDependOnWinding) {
  const auto cw = ui::sdf::Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const auto ccw = ui::sdf::Polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  for (const auto& f : {cw, ccw}) {
    EXPECT_NEAR(f({5, 5}), -5.0f, 1e-4);
    EXPECT_NEAR(f({15, 5}), 5.0f, 1e-4);
    EXPECT_NEAR(f({13, 14}), 5.0f, 1e-4);  // nearest is the corner (10,10)
  }
}

TEST(PictureArt, GradientRunsThroughItsStops) {
  Pixmap pm(2, 101);
  ui::FillVerticalGradient(pm, {{0, Color::Black()}, {0.5f, Color::White()}, {1, Color{1, 0, 0, 1}}});
  EXPECT_EQ(pm.ColorAt(0, 0), Color::Black());
  EXPECT_EQ(pm.ColorAt(1, 50), Color::White());
  EXPECT_EQ(pm.ColorAt(0, 100), (Color{1, 0, 0, 1}));
  EXPECT_EQ(pm.At(0, 25)[0], 128);
}

TEST(PictureArt, BleedingColoursOnlyTheTransparentRim) {
  Pixmap pm(5, 1);
  uint8_t* red = pm.At(1, 0);
  red[0] = 200;
  red[3] = 255;
  ui::BleedIntoTransparent(pm);
  EXPECT_EQ(pm.At(0, 0)[0], 200);  // beside it: its colour, still invisible
  EXPECT_EQ(pm.At(0, 0)[3], 0);
  EXPECT_EQ(pm.At(2, 0)[0], 200);
  EXPECT_EQ(pm.At(3, 0)[0], 0);    // further away: untouched
  EXPECT_EQ(pm.At(1, 0)[0], 200);
}

TEST(PictureArt, RegistryAliasesAndReplaces) {
  ui::PictureRegistry r;
  r.Register("dot", [] { return Pixmap(1, 1); });
  r.Alias("category/animals", "emoji:🐘");
  ASSERT_NE(r.Find("category/animals"), nullptr);
  EXPECT_EQ(r.Find("category/animals")->alias, "emoji:🐘");
  EXPECT_FALSE(r.Find("category/animals")->paint);
  r.Register("dot", [] { return Pixmap(2, 2); });  // a later registration wins
  EXPECT_EQ(r.Find("dot")->paint().width, 2);
  EXPECT_EQ(r.Size(), 2u);
}

}  // namespace
