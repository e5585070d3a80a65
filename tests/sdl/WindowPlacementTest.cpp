// The window's first size on a display and its remembered place.
#include <gtest/gtest.h>

#include <fstream>

#include "FullDisk.h"
#include "TempDir.h"
#include "platform/Log.h"
#include "sdl/WindowPlacement.h"

namespace wp = window_placement;

TEST(WindowPlacement, FirstWindowTakesTheDisplaysShapeWithinTheUsableArea) {
  struct Case {
    wp::Rect usable, expected;
  };
  const Case cases[] = {
      // A 1366 x 768 laptop with a 32 px panel, and a 1280 x 720 screen: all of it.
      {{0, 32, 1366, 736}, {0, 32, 1366, 736}},
      {{0, 0, 1280, 720}, {0, 0, 1280, 720}},
      // A big landscape display: 85 % of it, centred.
      {{0, 0, 1920, 1080}, {144, 81, 1632, 918}},
      // A portrait or narrow display: the width decides.
      {{0, 0, 400, 1200}, {20, 280, 360, 640}},
      // Tiny: never below the window's minimum.
      {{0, 0, 200, 300}, {-35, -90, 270, 480}},
  };
  for (const Case& c : cases) {
    const wp::Rect r = wp::FirstWindow(c.usable);
    EXPECT_EQ(r, c.expected) << r.x << "," << r.y << " " << r.w << "x" << r.h;
  }
}

TEST(WindowPlacement, RestoresOnlyWhatStillFitsADisplay) {
  const std::vector<wp::Rect> displays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  EXPECT_EQ(wp::Restore({100, 100, 540, 960}, displays), (wp::Rect{100, 100, 540, 960}));
  EXPECT_EQ(wp::Restore({2000, 50, 500, 900}, displays), (wp::Rect{2000, 50, 500, 900}));
  // Taller than the display it is on: shrunk and kept inside.
  EXPECT_EQ(wp::Restore({100, 100, 600, 1200}, displays), (wp::Rect{100, 0, 600, 1080}));
  // Left on a display that is gone, or with its title bar off every screen.
  EXPECT_FALSE(wp::Restore({4000, 100, 540, 960}, displays));
  EXPECT_FALSE(wp::Restore({100, -500, 540, 960}, displays));
  EXPECT_FALSE(wp::Restore({100, 100, 10, 10}, displays));
}

TEST(WindowPlacement, FileRoundTripsAndRefusesJunk) {
  const wp::Rect r{-20, 35, 540, 960};
  EXPECT_EQ(wp::FromJson(wp::ToJson(r)), r);
  for (const char* bad : {"", "[]", "{}", R"({"x":1,"y":2,"width":"3","height":4})",
                          R"({"x":1,"y":2,"width":3.5,"height":4})", R"({"x":1e12,"y":2,"width":3,"height":4})"})
    EXPECT_FALSE(wp::FromJson(bad)) << bad;
}

TEST(WindowPlacement, AFullDiskKeepsThePlaceThatWasThere) {
  TempDir data("window-place");
  ASSERT_TRUE(wp::Keep(data.Path(), {10, 20, 400, 700}));
  const auto before = FullDisk::Files(data.Path());
  ASSERT_EQ(before.size(), 1u);
  {
    Log::Capture cap;
    FullDisk full;
    EXPECT_FALSE(wp::Keep(data.Path(), {30, 40, 500, 800}));
    EXPECT_TRUE(cap.ContainsPrefix("[SdlApp] Cannot keep the window's place"));
  }
  EXPECT_EQ(FullDisk::Files(data.Path()), before) << "no temporary is left, the old place stays";
  EXPECT_EQ(wp::FromJson(before.begin()->second), (wp::Rect{10, 20, 400, 700}));
}
