#pragma once
// The drawing contract every canvas keeps (fills, nested opacities and clips, pictures
// turned and tinted, text inside its clip), as one table of cases in
// canvas_contract_cases.json: each case's operations on a white 200 x 200 square of
// reference pixels, and what must show at its probes. The recording, SDL and browser
// canvases are held to the same table.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ui/Canvas.h"
#include "ui/CanvasScript.h"
#include "ui/RecordingCanvas.h"

namespace canvas_contract {

inline nlohmann::json Cases() {
  std::ifstream in(std::string(WORDSEARCH_SOURCE_DIR) + "/tests/canvas_contract_cases.json");
  return nlohmann::json::parse(in);
}

inline ui::Rect RectOf(const nlohmann::json& j) { return {j[0], j[1], j[2], j[3]}; }
inline ui::Color ColorOf(const nlohmann::json& j) { return ui::Color::FromBytes(j[0], j[1], j[2], j.size() > 3 ? int(j[3]) : 255); }

// The case's operations, after the white square they are drawn on.
inline void Play(ui::Canvas& canvas, const nlohmann::json& ops) {
  canvas.FillRoundedRect({0, 0, 200, 200}, 0, ui::Color::White());
  EXPECT_EQ(ui::PlayCanvasScript(canvas, ops), "") << "an operation the script cannot read";
}

// What the recorded calls put at a point: each call covers its rectangle (a picture its
// turned destination, in the tint: the pictures used are white where probed), inside its
// clip, with its colour's alpha times its opacity. nullopt where a text may ink.
inline std::optional<ui::Color> ModelPixel(const std::vector<ui::DrawCall>& calls, ui::Vec2 p) {
  ui::Color out = ui::Color::Black();
  for (const auto& c : calls) {
    if (c.clip && !c.clip->Contains(p)) continue;
    ui::Vec2 q = p;
    if (c.kind == ui::DrawCall::Kind::Picture && c.rotation != 0) {
      const float a = -c.rotation * 3.14159265f / 180;
      const ui::Vec2 d{p.x - c.pivot.x, p.y - c.pivot.y};
      q = {c.pivot.x + d.x * std::cos(a) - d.y * std::sin(a), c.pivot.y + d.x * std::sin(a) + d.y * std::cos(a)};
    }
    if (!c.rect.Contains(q)) continue;
    if (c.kind == ui::DrawCall::Kind::Text) return std::nullopt;
    const float alpha = c.color.a * c.opacity;
    out = {out.r + (c.color.r - out.r) * alpha, out.g + (c.color.g - out.g) * alpha, out.b + (c.color.b - out.b) * alpha, 1};
  }
  return out;
}

// How a canvas under test is read back: the colour of a reference pixel.
using ReadPixel = std::function<ui::Color(int x, int y)>;

inline bool Near(const ui::Color& a, const ui::Color& b) {
  constexpr float kTolerance = 6.0f / 255;  // edges are far; blending rounds
  return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance && std::abs(a.b - b.b) <= kTolerance;
}

inline std::string Bytes(const ui::Color& c) {
  return std::to_string(std::lround(c.r * 255)) + "," + std::to_string(std::lround(c.g * 255)) + "," +
         std::to_string(std::lround(c.b * 255));
}

// Checks a case's probes on pixels read back: a colour at a point, or ink (something
// darker than the paper) somewhere in a region, or none there.
// A probe marked "model": false is beyond the recording's model (a rounded corner).
inline void CheckProbes(const nlohmann::json& c, const ReadPixel& pixel, bool isModel = false) {
  for (const auto& probe : c["probes"]) {
    if (isModel && !probe.value("model", true)) continue;
    if (probe.contains("at")) {
      const int x = probe["at"][0], y = probe["at"][1];
      const ui::Color got = pixel(x, y);
      EXPECT_TRUE(Near(got, ColorOf(probe["rgb"]))) << "at " << x << "," << y << ": " << Bytes(got) << ", not "
                                                    << probe["rgb"].dump();
    } else {
      const ui::Rect r = RectOf(probe["region"]);
      int inked = 0;
      for (int y = int(r.y); y < int(r.Bottom()); y += 2)
        for (int x = int(r.x); x < int(r.Right()); x += 2) inked += pixel(x, y).r < 0.6f ? 1 : 0;
      if (probe["ink"]) EXPECT_GT(inked, 10) << "no ink in " << probe["region"].dump();
      else EXPECT_EQ(inked, 0) << "ink in " << probe["region"].dump();
    }
  }
}

// Measuring: more letters measure wider, nothing measures nothing, and a wrapped text
// keeps to its width in more lines.
inline void CheckMeasures(ui::TextMeasurer& m) {
  ui::TextStyle style;
  style.size = 40;
  const ui::Vec2 two = m.MeasureText("WW", style, 0), four = m.MeasureText("WWWW", style, 0);
  EXPECT_GT(two.x, 0);
  EXPECT_GT(four.x, two.x * 1.5f);
  EXPECT_NEAR(four.y, two.y, 1) << "one line either way";
  EXPECT_EQ(m.MeasureText("", style, 0).x, 0);
  const ui::Vec2 line = m.MeasureText("Find every word", style, 0);
  style.wrap = true;
  const ui::Vec2 wrapped = m.MeasureText("Find every word", style, line.x * 0.6f);
  EXPECT_LE(wrapped.x, line.x * 0.6f + 0.5f);
  EXPECT_GE(wrapped.y, line.y * 2 - 1) << "two lines or more";
}

}  // namespace canvas_contract
