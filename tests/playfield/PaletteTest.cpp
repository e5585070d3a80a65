// The colour-blind-safe highlight palette: every pair of the shipped colours stays at least
// 20 apart in CIE ΔE2000, as drawn (at the highlight alpha over the white board), for normal
// vision and for simulated protanopia, deuteranopia and tritanopia.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "playfield/PlayfieldSettings.h"

namespace {

using Rgb = std::array<double, 3>;  // linear sRGB
// Measures how different the highlight colours look to people with different colour vision. Each
// colour is blended over white, made linear, passed through a vision matrix, turned into Lab and
// compared pairwise with CIEDE2000. The order matters: the blend works on sRGB values, while the
// matrices and the Lab conversion need linear ones. A separate test holds the difference formula
// against known pairs, since the palette limits mean nothing if the formula is off.
struct Lab {
  double L, a, b;
};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Each row of the matrix sums to the matching white value, so white gives 1 for all three ratios
// and comes out as L 100 with a and b near 0. Near black a straight line replaces the cube root,
// whose slope would grow without limit.
Lab ToLab(const Rgb& rgb) {
  const double X = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
  const double Y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
  const double Z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
  auto f = [](double t) {
    constexpr double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
  };
  const double fx = f(X / 0.95047), fy = f(Y / 1.0), fz = f(Z / 1.08883);  // D65 white
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// CIEDE2000 (Sharma, Wu and Dalal's formulation).
double DeltaE2000(const Lab& x, const Lab& y) {
  const double deg = std::numbers::pi / 180;
  const double C1 = std::hypot(x.a, x.b), C2 = std::hypot(y.a, y.b), Cb = (C1 + C2) / 2;
  // Stretches the a axis for dull colours: the factor is 1.5 at zero chroma and falls towards 1 as
  // chroma grows.
  const double G = 0.5 * (1 - std::sqrt(std::pow(Cb, 7) / (std::pow(Cb, 7) + std::pow(25.0, 7))));
  const double a1 = (1 + G) * x.a, a2 = (1 + G) * y.a;
  const double C1p = std::hypot(a1, x.b), C2p = std::hypot(a2, y.b);
  auto hue = [deg](double b, double a) {
    // A grey has no hue. The 0 does no harm, because the hue difference is multiplied by the zero
    // chroma.
    if (a == 0 && b == 0) return 0.0;
    const double h = std::atan2(b, a) / deg;
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(x.b, a1), h2 = hue(y.b, a2);
  const double dL = y.L - x.L, dC = C2p - C1p;
  double dh = 0;
  if (C1p * C2p != 0) {
    dh = h2 - h1;
    // Takes the short way round the circle: from 350 to 10 degrees the raw difference is -340,
    // which becomes 20.
    if (dh > 180) dh -= 360;
    else if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(C1p * C2p) * std::sin(dh / 2 * deg);
  const double Lb = (x.L + y.L) / 2, Cbp = (C1p + C2p) / 2;
  // If either colour is grey its hue is 0, so the plain sum is the other colour's hue. Otherwise
  // the mean must lie on the short arc: 350 and 10 give 0, not 180.
  double hb = h1 + h2;
  if (C1p * C2p != 0) {
    if (std::fabs(h1 - h2) <= 180) hb = (h1 + h2) / 2;
    else hb = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  const double T = 1 - 0.17 * std::cos((hb - 30) * deg) + 0.24 * std::cos(2 * hb * deg) +
                   0.32 * std::cos((3 * hb + 6) * deg) - 0.20 * std::cos((4 * hb - 63) * deg);
  const double dTheta = 30 * std::exp(-std::pow((hb - 275) / 25, 2));
  const double Rc = 2 * std::sqrt(std::pow(Cbp, 7) / (std::pow(Cbp, 7) + std::pow(25.0, 7)));
  const double Sl = 1 + 0.015 * std::pow(Lb - 50, 2) / std::sqrt(20 + std::pow(Lb - 50, 2));
  const double Sc = 1 + 0.045 * Cbp, Sh = 1 + 0.015 * Cbp * T;
  // Matters mainly for strong blues, near hue 275, where it ties the chroma and hue differences
  // together.
  const double Rt = -std::sin(2 * dTheta * deg) * Rc;
  return std::sqrt(std::pow(dL / Sl, 2) + std::pow(dC / Sc, 2) + std::pow(dH / Sh, 2) + Rt * (dC / Sc) * (dH / Sh));
}

// Machado, Oliveira and Fernandes (2009), full severity, on linear RGB.
using Matrix = std::array<Rgb, 3>;
// Every row sums to 1 within rounding, so white and greys look the same under each vision.
constexpr std::array<std::pair<const char*, Matrix>, 4> kVisions{{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
}};

// The clamp is needed because some factors are negative or above 1: under protanopia pure green
// gives a red of 1.052583, and pure blue gives -0.204868.
Rgb Seen(const Rgb& rgb, const Matrix& m) {
  Rgb out{};
  for (size_t i = 0; i < 3; ++i)
    out[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
  return out;
}

// A capsule as the renderer blends it: alpha over the white board, in sRGB.
Rgb Drawn(const ui::Color& c, double alpha) {
  auto over = [alpha](float v) { return Linear(alpha * v + (1 - alpha)); };
  return {over(c.r), over(c.g), over(c.b)};
}

TEST(Palette, DeltaE2000MatchesPublishedPairs) {
  struct Pair {
    Lab x, y;
    double expected;
  };
  // The pairs reach different branches: strong blues for the rotation term, a grey against a
  // colour, hues on either side of 0 for the wrap, and very dark colours for the straight part of
  // the Lab curve.
  for (const Pair& p : std::vector<Pair>{{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
                                         {{50, 0, 0}, {50, -1, 2}, 2.3669},
                                         {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
                                         {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
                                         {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082}})
    EXPECT_NEAR(DeltaE2000(p.x, p.y), p.expected, 1e-4);
}

TEST(Palette, ShippedColoursStayApartForTheThreeCommonColourVisionDeficiencies) {
  const auto load = LoadPlayfieldSettings(std::string(WORDSEARCH_SOURCE_DIR) + "/content/playfield.json");
  ASSERT_TRUE(load.faults.empty());
  const auto& grid = load.settings.characterGrid;
  const auto& colours = grid.colorBlindColors;
  ASSERT_GE(colours.size(), 4u);
  double closest = 1e9;
  for (const auto& [vision, matrix] : kVisions) {
    for (size_t i = 0; i < colours.size(); ++i) {
      // Starting at i + 1 compares each pair once; four colours make 6 pairs, or 24 comparisons
      // over the four visions.
      for (size_t j = i + 1; j < colours.size(); ++j) {
        const double d = DeltaE2000(ToLab(Seen(Drawn(colours[i], grid.highlightAlpha), matrix)),
                                    ToLab(Seen(Drawn(colours[j], grid.highlightAlpha), matrix)));
        EXPECT_GE(d, 20.0) << vision << ": colours " << i << " and " << j;
        closest = std::min(closest, d);
      }
    }
  }
  RecordProperty("closestDeltaE2000", std::to_string(closest));
  std::printf("closest pair: %.2f\n", closest);
  // Dark letters stay readable on every capsule: light colours only.
  for (const auto& c : colours) EXPECT_GE(ToLab(Drawn(c, grid.highlightAlpha)).L, 65.0);
}

}  // namespace
