#pragma once
// Compositing of 32-bit pixels for drawing straight into a software target: rows of
// straight-alpha 0xAARRGGBB source pixels laid over opaque 0x??RRGGBB target pixels.
// SDL's own blitter does this per pixel in scalar code; these do four pixels at a time
// where SSE2 is available, with results identical to the scalar form.
#include <cstdint>

namespace pixel {

// x / 255 rounded, for x up to 255 * 255.
constexpr uint32_t Div255(uint32_t x) {
  const uint32_t t = x + 128;
  return (t + (t >> 8)) >> 8;
}

// The target pixel after laying src over dst, the source's alpha scaled by opacity
// (0..255). The result is opaque.
constexpr uint32_t Over(uint32_t src, uint32_t dst, uint32_t opacity) {
  uint32_t a = src >> 24;
  if (opacity != 255) a = Div255(a * opacity);
  if (a == 0) return dst | 0xFF000000u;
  if (a == 255) return src | 0xFF000000u;
  const uint32_t ia = 255 - a;
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t s = (src >> shift) & 0xFF;
    const uint32_t d = (dst >> shift) & 0xFF;
    out |= Div255(s * a + d * ia) << shift;
  }
  return out;
}

// dst[i] = Over(src[i], dst[i], opacity) for n pixels.
void BlendRow(const uint32_t* src, uint32_t* dst, int n, uint32_t opacity);
// dst[i] = Over(colour, dst[i], 255) for n pixels.
void FillRow(uint32_t* dst, int n, uint32_t colour);

}  // namespace pixel
