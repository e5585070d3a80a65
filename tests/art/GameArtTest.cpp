// The game's pictures: every name the shipped catalog uses shows a real picture, every
// painted picture has its size and something in it, the avatars share one look, and the
// letters stay readable on every background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <utf8.h>

#include "core/CatalogLoader.h"
#include "look/GameArt.h"
#include "ui/PictureArt.h"
#include "ShippedCatalog.h"

namespace {

using ui::Pixmap;

// Stands in for the emoji font: a solid magenta disc the size of a Noto glyph.
Pixmap FakeEmoji(std::string_view) {
  Pixmap pm(136, 128);
  ui::FillShape(pm, {0, 0, 136, 128}, ui::sdf::Disc({68, 64}, 60), ui::Color{1, 0, 1, 1});
  return pm;
}

bool IsMagenta(const uint8_t* p) { return p[0] > 240 && p[1] < 15 && p[2] > 240 && p[3] == 255; }


std::vector<std::string> PictureNames(const catalog::Catalog& c) {
  std::vector<std::string> names;
  for (const auto* list : {&c.charInfos, &c.dailyCharInfos})
    for (const auto& ch : *list) {
      names.push_back(ch.charIcon);
      names.insert(names.end(), ch.charEmoticons.begin(), ch.charEmoticons.end());
    }
  for (const auto& cat : c.categoryInfos) names.push_back(cat.categoryIcon);
  for (const auto& m : c.modeInfos) names.push_back(m.modeIcon);
  for (const auto& bg : c.bgInfos) names.push_back(bg.bgGameObject);
  for (const auto* list : {&c.dailyRewards.rewards, &c.timedRewards.rewards})
    for (const auto& r : *list) names.push_back(r.picture);
  std::erase(names, std::string());
  return names;
}

// What a name finally shows: a painter, an emoji, or nothing.
std::string Resolve(const ui::PictureRegistry& r, std::string name) {
  for (int depth = 0; depth < 8; ++depth) {
    if (name.starts_with("emoji:")) {
      const std::string_view text = std::string_view(name).substr(6);
      return !text.empty() && utf8::is_valid(text.begin(), text.end()) ? "emoji" : "bad emoji";
    }
    const auto* e = r.Find(name);
    if (!e) return "unknown";
    if (e->paint) return "painted";
    name = e->alias;
  }
  return "alias loop";
}

const ui::PictureRegistry& GameArtOnly() {
  static const ui::PictureRegistry r = [] {
    ui::PictureRegistry reg;
    ui::RegisterGameArt(reg, ShippedCatalog(), FakeEmoji);
    return reg;
  }();
  return r;
}

// Each picture of GameArtOnly painted once: the scenery is large.
const Pixmap& Painted(const std::string& name) {
  static std::map<std::string, Pixmap> cache;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(name, GameArtOnly().Find(name)->paint()).first;
  return it->second;
}

std::pair<int, int> DeclaredSize(std::string_view name) {
  if (name.starts_with("char/")) return {ui::kAvatarPictureSize, ui::kAvatarPictureSize};
  if (name.starts_with("category/") || name.starts_with("mode/") || name.starts_with("reward/"))
    return {ui::kTilePictureSize, ui::kTilePictureSize};
  if (name.starts_with("bg/")) return {ui::kSceneryWidth, ui::kSceneryHeight};
  if (name.starts_with("button/")) return {96, 96};
  if (name == "bubble") return {128, 112};
  if (name == "badge/new") return {128, 56};
  return {ui::kIconPictureSize, ui::kIconPictureSize};
}

TEST(GameArt, EveryPictureOfTheShippedCatalogResolves) {
  ASSERT_FALSE(ShippedCatalog().charInfos.empty());
  // With the catalog every name is covered; without it (what a renderer that never saw
  // the catalog registers) all but the avatars and category tiles, whose looks are in
  // their records.
  ui::PictureRegistry withCatalog;
  ui::RegisterBuiltinArt(withCatalog);
  ui::RegisterGameArt(withCatalog, ShippedCatalog(), FakeEmoji);
  ui::PictureRegistry catalogFree;
  ui::RegisterBuiltinArt(catalogFree);
  ui::RegisterGameArt(catalogFree);
  const auto names = PictureNames(ShippedCatalog());
  EXPECT_GE(names.size(), 14u * 9u + 14u + 4u + 6u);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Resolve(withCatalog, name), "painted");
    if (!name.starts_with("char/") && !name.starts_with("category/")) {
      EXPECT_EQ(Resolve(catalogFree, name), "painted");
    }
  }
  // Every avatar has its eight reactions, and the interface pictures the screens use.
  for (const auto& ch : ShippedCatalog().charInfos) EXPECT_EQ(ch.charEmoticons.size(), 8u) << ch.charName;
  for (const char* ui : {"lock", "badge", "badge/new", "coin", "hint", "button", "button/green", "panel", "capsule",
                         "glow", "sparkle", "bubble", "spinner", "star", "star/gold", "check", "settings",
                         "leaderboard", "trophy", "gift", "play", "back", "pause", "sound/on", "sound/off",
                         "vibration", "close"})
    EXPECT_EQ(Resolve(withCatalog, ui), "painted") << ui;
}

TEST(GameArt, PaintedPicturesHaveTheirSizeAndSomethingInThem) {
  const auto& r = GameArtOnly();
  ASSERT_GT(r.Size(), 150u);
  for (const auto& name : r.Names()) {
    SCOPED_TRACE(name);
    const auto* e = r.Find(name);
    ASSERT_TRUE(e && e->paint);
    const Pixmap& pm = Painted(name);
    const auto [w, h] = DeclaredSize(name);
    ASSERT_EQ(pm.width, w);
    ASSERT_EQ(pm.height, h);
    ASSERT_EQ(pm.rgba.size(), static_cast<size_t>(w) * h * 4);
    EXPECT_LE(pm.borders.left + pm.borders.right, pm.width);
    EXPECT_LE(pm.borders.top + pm.borders.bottom, pm.height);
    int seen = 0;
    int solid = 0;
    std::set<uint32_t> colours;
    for (int y = 0; y < pm.height; ++y)
      for (int x = 0; x < pm.width; ++x) {
        const uint8_t* p = pm.At(x, y);
        seen += p[3] > 0;
        solid += p[3] >= 200;
        if (colours.size() < 64) colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
      }
    EXPECT_GT(seen, pm.width * pm.height / 20);
    EXPECT_GT(solid, 0);
    if (name.starts_with("bg/")) {
      EXPECT_TRUE(pm.IsOpaque());
      EXPECT_GT(colours.size(), 32u);  // scenery, not a flat fill
    } else {
      // A picture drawn on something keeps a transparent outside.
      EXPECT_EQ(pm.At(0, 0)[3] < 255 || pm.At(pm.width - 1, pm.height - 1)[3] < 255, true);
    }
  }
}

TEST(GameArt, AvatarsShareOneLookAndEveryReactionShows) {
  for (const auto* list : {&ShippedCatalog().charInfos, &ShippedCatalog().dailyCharInfos})
    for (const auto& ch : *list) {
      SCOPED_TRACE(ch.charName);
      const Pixmap& icon = Painted(ch.charIcon);
      std::vector<const Pixmap*> all = {&icon};
      for (const auto& e : ch.charEmoticons) all.push_back(&Painted(e));
      for (const Pixmap* pm : all) {
        EXPECT_EQ(pm->At(0, 0)[3], 0);                // round: the corners stay clear
        EXPECT_TRUE(IsMagenta(pm->At(96, 98)));       // the creature sits in the middle
        const ui::Color rim = pm->ColorAt(96, 98 + 76);
        const ui::Color inside = pm->ColorAt(96, 98 + 70);
        EXPECT_EQ(rim.a, 1.0f);
        EXPECT_LT(rim.r + rim.g + rim.b, inside.r + inside.g + inside.b);  // a darker outline
      }
      // Idle is the plain icon; every other reaction adds its own mark.
      const auto differing = [](const Pixmap& a, const Pixmap& b) {
        int n = 0;
        for (size_t i = 0; i < a.rgba.size(); i += 4) n += std::abs(a.rgba[i + 3] - b.rgba[i + 3]) > 40 ||
                                                          std::abs(a.rgba[i] - b.rgba[i]) > 40;
        return n;
      };
      for (size_t i = 1; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
          EXPECT_GT(differing(*all[i], *all[j]), 100) << ch.charEmoticons[i - 1] << " vs " << ch.charEmoticons[j - 1];
      EXPECT_EQ(differing(icon, *all[2]), 0);  // Idle
      EXPECT_GT(differing(icon, *all[1]), 100);
    }
}

TEST(GameArt, WithoutEmojiEveryAvatarStillHasAFace) {
  ui::PictureRegistry r;
  ui::RegisterGameArt(r, ShippedCatalog(), [](std::string_view) { return Pixmap{}; });
  const auto& mia = ShippedCatalog().charInfos.front();
  const Pixmap icon = r.Find(mia.charIcon)->paint();
  const ui::Color disc = icon.ColorAt(96, 60);
  int ink = 0;
  for (int y = 60; y < 140; ++y)
    for (int x = 50; x < 142; ++x) {
      const ui::Color c = icon.ColorAt(x, y);
      ink += c.r + c.g + c.b < (disc.r + disc.g + disc.b) * 0.6f;
    }
  EXPECT_GT(ink, 150);  // eyes and a mouth
  // A happy and a worried face differ.
  const Pixmap found = r.Find(mia.charEmoticons[3])->paint();
  const Pixmap mistake = r.Find(mia.charEmoticons[2])->paint();
  int changed = 0;
  for (int y = 100; y < 140; ++y)
    for (int x = 70; x < 122; ++x) changed += found.ColorAt(x, y) != mistake.ColorAt(x, y);
  EXPECT_GT(changed, 200);
  const Pixmap tile = r.Find(ShippedCatalog().categoryInfos.front().categoryIcon)->paint();
  EXPECT_EQ(tile.width, ui::kTilePictureSize);
  EXPECT_EQ(tile.ColorAt(80, 78), ui::Color::White());  // the letter-grid emblem
}

double Luminance(double r, double g, double b) {
  const auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

TEST(GameArt, LettersStayReadableOnEveryBackground) {
  ASSERT_FALSE(ShippedCatalog().bgInfos.empty());
  for (const auto& bg : ShippedCatalog().bgInfos) {
    SCOPED_TRACE(bg.bgName);
    const Pixmap& pm = Painted(bg.bgGameObject);
    const double text = Luminance(bg.colorText.r, bg.colorText.g, bg.colorText.b);
    std::vector<double> ratios;
    for (int y = 0; y < pm.height; y += 2)
      for (int x = 0; x < pm.width; x += 2) {
        const uint8_t* p = pm.At(x, y);
        const double l = Luminance(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0);
        ratios.push_back((std::max(l, text) + 0.05) / (std::min(l, text) + 0.05));
      }
    std::sort(ratios.begin(), ratios.end());
    // WCAG: 4.5 for body text on most of the picture, never below 3 outside small spots.
    EXPECT_GE(ratios[ratios.size() / 10], 4.5);
    EXPECT_GE(ratios[ratios.size() / 100], 3.0);
  }
}

TEST(GameArt, ChangedCatalogGetsArtFromItsRecords) {
  catalog::Catalog c = ShippedCatalog();
  catalog::CharInfo zed = c.charInfos.front();
  zed.charName = "Zed";
  zed.charIcon = "char/zed/icon";
  for (size_t i = 0; i < zed.charEmoticons.size(); ++i) zed.charEmoticons[i] = "char/zed/" + std::to_string(i);
  c.charInfos.push_back(zed);
  for (auto& ch : c.charInfos)
    if (ch.charSpecial) ch.charSpecial = false;  // the special avatar loses its gold rim
  // Looks written in the records: no C++ names them.
  catalog::CharInfo zedd = zed;
  zedd.charName = "Zedd";
  zedd.charIcon = "char/zedd/icon";
  for (size_t i = 0; i < zedd.charEmoticons.size(); ++i) zedd.charEmoticons[i] = "char/zedd/" + std::to_string(i);
  zedd.charEmoji = "🦓";
  zedd.charColor = catalog::Color{0.2f, 0.4f, 0.8f, 1};
  c.charInfos.push_back(zedd);
  const auto category = [&c](const char* name, const char* icon) -> catalog::CategoryInfo& {
    catalog::CategoryInfo info;
    info.categoryName = name;
    info.orderNo = static_cast<int32_t>(c.categoryInfos.size()) + 1;
    info.categoryIcon = icon;
    info.wordsFile = "words/animals.txt";
    return c.categoryInfos.emplace_back(std::move(info));
  };
  catalog::CategoryInfo& dinosaurs = category("Dinosaurs", "category/dinosaurs");
  dinosaurs.categoryEmoji = "🦕";
  dinosaurs.categoryColor = catalog::Color{0.8f, 0.2f, 0.2f, 1};
  category("Fossils", "emoji:🦴");
  category("Minerals", "category/minerals");
  c.modeInfos.push_back(c.modeInfos[1]);
  c.modeInfos.back().modeIcon = "mode/blitz";
  c.bgInfos.push_back({"Lagoon", "bg/lagoon", {0.95f, 0.95f, 1, 1}});
  c.dailyRewards.rewards.push_back({"Coins", 5, "coin"});
  c.dailyRewards.rewards.push_back({"Char", 1, "reward/surprise"});

  std::set<std::string> drawn;
  const auto recordingEmoji = [&drawn](std::string_view text) {
    drawn.insert(std::string(text));
    return FakeEmoji(text);
  };
  ui::PictureRegistry r;
  ui::RegisterBuiltinArt(r);
  ui::RegisterGameArt(r, c, recordingEmoji);
  for (const auto& name : PictureNames(c)) EXPECT_NE(Resolve(r, name), "unknown") << name;
  const Pixmap zedIcon = r.Find("char/zedd/icon")->paint();
  const Pixmap dinoTile = r.Find("category/dinosaurs")->paint();
  const Pixmap mineralTile = r.Find("category/minerals")->paint();
  EXPECT_TRUE(drawn.count("🦓") && drawn.count("🦕") && drawn.count("🔤"));
  // The disc and the tile take the records' colours (a lighter gradient inside the disc).
  EXPECT_GT(zedIcon.ColorAt(96, 98 + 70).b, zedIcon.ColorAt(96, 98 + 70).r + 0.2f);
  EXPECT_GT(dinoTile.ColorAt(12, 80).r, dinoTile.ColorAt(12, 80).b + 0.3f);
  EXPECT_NE(mineralTile.ColorAt(12, 80), dinoTile.ColorAt(12, 80));
  EXPECT_EQ(r.Find("emoji:🦴"), nullptr);  // left to the renderer
  EXPECT_EQ(r.Find("char/zed/3")->paint().width, ui::kAvatarPictureSize);
  // A name of the built-in art keeps its own picture.
  EXPECT_EQ(r.Find("coin")->paint().rgba, ui::PaintCoin().rgba);
  // The new background is dark because its letters are light.
  const Pixmap lagoon = r.Find("bg/lagoon")->paint();
  EXPECT_LT(Luminance(lagoon.ColorAt(360, 640).r, lagoon.ColorAt(360, 640).g, lagoon.ColorAt(360, 640).b), 0.1);

  ui::PictureRegistry shipped;
  ui::RegisterGameArt(shipped, ShippedCatalog(), FakeEmoji);
  for (const auto& ch : ShippedCatalog().charInfos) {
    if (!ch.charSpecial) continue;
    // Just outside the disc: gold on the special avatar, clear once it is no longer special.
    EXPECT_GT(shipped.Find(ch.charIcon)->paint().At(96, 98 - 81)[3], 200);
    EXPECT_EQ(r.Find(ch.charIcon)->paint().At(96, 98 - 84)[3], 0);
  }
}

TEST(GameArt, DrawPixmapScalesWithoutDarkFringes) {
  // Half transparent black, half opaque red, shrunk to one pixel: red at half strength,
  // not a muddy dark red (the transparent pixels' colour must not count).
  Pixmap src(2, 1);
  src.At(1, 0)[0] = 255;
  src.At(1, 0)[3] = 255;
  Pixmap dst(1, 1);
  ui::DrawPixmap(dst, src, {0, 0, 1, 1});
  EXPECT_EQ(dst.At(0, 0)[0], 255);
  EXPECT_NEAR(dst.At(0, 0)[3], 128, 2);
  // Red and blue averaged into purple; nothing is drawn outside the target rectangle.
  Pixmap rb(2, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      uint8_t* p = rb.At(x, y);
      p[(x + y) % 2 ? 2 : 0] = 255;
      p[3] = 255;
    }
  Pixmap out(4, 4);
  ui::DrawPixmap(out, rb, {1, 1, 1, 1});
  EXPECT_NEAR(out.At(1, 1)[0], 128, 2);
  EXPECT_NEAR(out.At(1, 1)[2], 128, 2);
  EXPECT_EQ(out.At(0, 0)[3], 0);
  EXPECT_EQ(out.At(2, 2)[3], 0);
}

}  // namespace
