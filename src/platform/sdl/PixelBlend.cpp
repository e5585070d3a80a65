/*
 * Lays a row of source pixels, or one colour, over a target row. With SSE2 both functions widen
 * bytes to 16-bit lanes, blend two pixels per register through Mix and Div255x8, and pack four
 * pixels back; the last zero to three pixels, or the whole row without SSE2, go through the scalar
 * Over. Both paths must round alike, or a row's tail would show a different shade.
 */
#include "platform/sdl/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pixel {

#if defined(__SSE2__)
namespace {

// Div255 on eight 16-bit lanes.
inline __m128i Div255x8(__m128i x) {
  // The largest input, 255 * 255 = 65025, becomes 65153 and then 65407 after the second addition,
  // so a lane does not overflow its 16 bits; the shift gives 255.
  const __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Each pixel's alpha copied to its four 16-bit lanes.
inline __m128i SpreadAlpha(__m128i px16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF); }

// Two pixels (16-bit lanes) of source over target with per-pixel alpha a.
inline __m128i Mix(__m128i s, __m128i d, __m128i a) {
  // The two weights add up to 255, which keeps the sum within Div255x8's range. With s 200, d 100
  // and a 128 it is 25600 + 12700 = 38300, giving 150.
  const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)));
}

}  // namespace
#endif

void BlendRow(const uint32_t* src, uint32_t* dst, int n, uint32_t opacity) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i op = _mm_set1_epi16(static_cast<short>(opacity));
  for (; i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    // Four transparent pixels (text and turned pictures are mostly these): skip.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, opaque), zero)) == 0xFFFF) {
      const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
      // Even untouched pixels get alpha 255, as Over does for a zero alpha.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(dp, opaque));
      continue;
    }
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i slo = _mm_unpacklo_epi8(sp, zero);
    const __m128i shi = _mm_unpackhi_epi8(sp, zero);
    __m128i alo = SpreadAlpha(slo);
    __m128i ahi = SpreadAlpha(shi);
    if (opacity != 255) {
      alo = Div255x8(_mm_mullo_epi16(alo, op));
      ahi = Div255x8(_mm_mullo_epi16(ahi, op));
    }
    const __m128i lo = Mix(slo, _mm_unpacklo_epi8(dp, zero), alo);
    const __m128i hi = Mix(shi, _mm_unpackhi_epi8(dp, zero), ahi);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
#endif
  for (; i < n; ++i) dst[i] = Over(src[i], dst[i], opacity);
}

void FillRow(uint32_t* dst, int n, uint32_t colour) {
  const uint32_t a = colour >> 24;
  if (a == 0) return;
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  // Two widened copies of the colour, so one register serves both halves of the target.
  const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
  const __m128i av = _mm_set1_epi16(static_cast<short>(a));
  for (; i + 4 <= n; i += 4) {
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i lo = Mix(s, _mm_unpacklo_epi8(dp, zero), av);
    const __m128i hi = Mix(s, _mm_unpackhi_epi8(dp, zero), av);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
#endif
  for (; i < n; ++i) dst[i] = Over(colour, dst[i], 255);
}

}  // namespace pixel
