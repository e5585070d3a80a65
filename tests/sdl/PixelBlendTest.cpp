// The row compositor against the one-pixel rule it must match exactly.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/sdl/PixelBlend.h"

namespace {

TEST(PixelBlend, OverFollowsTheAlphaRule) {
  EXPECT_EQ(pixel::Over(0x00FFFFFF, 0xFF102030, 255), 0xFF102030u);  // transparent: target kept
  EXPECT_EQ(pixel::Over(0xFFABCDEF, 0xFF102030, 255), 0xFFABCDEFu);  // opaque: source
  EXPECT_EQ(pixel::Over(0x80FFFFFF, 0xFF000000, 255), 0xFF808080u);  // half white on black
  EXPECT_EQ(pixel::Over(0xFFFFFFFF, 0xFF000000, 128), 0xFF808080u);  // opacity scales alpha
  EXPECT_EQ(pixel::Over(0xFFFFFFFF, 0xFF000000, 0), 0xFF000000u);
  for (uint32_t x = 0; x <= 255 * 255; ++x) ASSERT_EQ(pixel::Div255(x), (x + 127) / 255) << x;
}

TEST(PixelBlend, RowsMatchThePixelRuleForEveryLengthAndOpacity) {
  std::mt19937 rng(7);
  for (int n : {0, 1, 3, 4, 5, 8, 17, 64, 333}) {
    for (uint32_t opacity : {255u, 254u, 128u, 1u, 0u}) {
      std::vector<uint32_t> src(n), dst(n), expect(n);
      for (int i = 0; i < n; ++i) {
        src[i] = rng();
        // plenty of fully transparent and fully opaque runs, as texts have
        if (i % 5 == 0) src[i] &= 0x00FFFFFF;
        if (i % 7 == 0) src[i] |= 0xFF000000;
        dst[i] = rng() | 0xFF000000;
        expect[i] = pixel::Over(src[i], dst[i], opacity);
      }
      pixel::BlendRow(src.data(), dst.data(), n, opacity);
      ASSERT_EQ(dst, expect) << "n " << n << " opacity " << opacity;
    }
  }
  for (int n : {1, 4, 9, 100}) {
    std::vector<uint32_t> dst(n), expect(n);
    for (int i = 0; i < n; ++i) expect[i] = pixel::Over(0x6633CC99, dst[i] = rng() | 0xFF000000, 255);
    pixel::FillRow(dst.data(), n, 0x6633CC99);
    ASSERT_EQ(dst, expect) << n;
  }
}

}  // namespace
