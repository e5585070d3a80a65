// Board codes: packing, mixing and checking the ten (or fifteen) characters.
#include "board/BoardCode.h"

#include <cctype>

namespace board_code {
namespace {
// Nine characters of five bits; the tenth is the check and carries no data.
constexpr uint64_t kPayloadBits = 45;
constexpr uint32_t kTailBits = 25;  // the fingerprint's upper 22 bits, then 3 zero bits
constexpr size_t kTailChars = kOwnListLength - kLength;
constexpr uint64_t kMask = (uint64_t{1} << kPayloadBits) - 1;
// Changing this or kShift changes what existing codes decode to.
constexpr uint64_t kMul = 0x1B873593A5ull & kMask;  // odd: invertible modulo 2^45
constexpr uint32_t kShift = 23;                     // more than half of 45: x ^= x >> 23 undoes itself

// An odd number is its own inverse modulo 8, so three bits are right at the start, then 6, 12, 24
// and 48: four steps already cover 45 bits. Unsigned wrap-around does no harm, as 2^45 divides
// 2^64.
constexpr uint64_t InverseMul() {
  uint64_t x = kMul;  // Newton: each step doubles the correct low bits
  for (int i = 0; i < 6; ++i) x = (x * (2 - kMul * x)) & kMask;
  return x;
}
static_assert(((kMul * InverseMul()) & kMask) == 1);

// Spreads a small change, such as the next seed, over the code instead of its last characters. The
// input must be below 2^45 for Unmix to restore it.
uint64_t Mix(uint64_t x) {
  x ^= x >> kShift;
  x = (x * kMul) & kMask;
  x ^= x >> kShift;
  return x;
}
// The same shift serves at both ends: applying it twice leaves x ^ (x >> 46), and a 45-bit value
// shifted by 46 is 0.
uint64_t Unmix(uint64_t x) {
  x ^= x >> kShift;
  x = (x * InverseMul()) & kMask;
  x ^= x >> kShift;
  return x;
}

// Gives 0 to 31, or -1 for a character outside the alphabet; either case is accepted.
int ValueOf(char c) {
  const auto at = kAlphabet.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Damm's check over the quasigroup x * y = 2x + y of GF(32) (x^5 + x^2 + 1): it catches
// every single wrong character and every swap of two neighbours.
int Times2(int v) {
  // For v from 0 to 31. Doubling 16 gives 32, which leaves the field, and the XOR with 0x25 brings
  // it back to 5.
  v <<= 1;
  return (v & 32) ? v ^ 0x25 : v;
}
// For the values 1, 3 the interim goes 1, then 2 ^ 3 = 1, and the check is 2; running on over that
// 2 gives 2 ^ 2 = 0.
int CheckValue(const int* values, size_t n) {
  int interim = 0;
  for (size_t i = 0; i < n; ++i) interim = Times2(interim) ^ values[i];
  return Times2(interim);  // the character that brings the whole code to 0
}
}  // namespace

// The content version is not tested because Encode keeps just its low bits. A fingerprint needs
// ownList, but ownList may stand without one and then gives a short code.
bool Fits(const BoardCodeFields& f) {
  return f.mode < (1u << BoardCodeFields::kModeBits) && f.difficulty < (1u << BoardCodeFields::kDifficultyBits) &&
         f.category < (1u << BoardCodeFields::kCategoryBits) && f.seed < (1u << BoardCodeFields::kSeedBits) &&
         (!f.listFingerprint || f.ownList);
}

std::optional<std::string> Encode(const BoardCodeFields& given) {
  if (!Fits(given)) return std::nullopt;
  BoardCodeFields f = given;
  // The fingerprint's low 10 bits travel in the category's place and the upper 22 in the tail:
  // 0x12345678 splits into 0x278 and 0x48D15.
  if (f.listFingerprint) f.category = *f.listFingerprint & ((1u << BoardCodeFields::kCategoryBits) - 1);
  // Fields go in from the top down, and Decode takes them out in exactly the reverse order; change
  // both together.
  uint64_t x = f.contentVersion & ((1u << BoardCodeFields::kVersionBits) - 1);
  x = (x << BoardCodeFields::kModeBits) | f.mode;
  x = (x << BoardCodeFields::kDifficultyBits) | f.difficulty;
  x = (x << 1) | (f.ownList ? 1u : 0u);
  x = (x << BoardCodeFields::kCategoryBits) | f.category;
  x = (x << BoardCodeFields::kSeedBits) | f.seed;
  x = Mix(x);
  int values[kOwnListLength - 1];
  // Filled from the back, so the first character holds the highest five bits.
  for (size_t i = kLength - 1; i-- > 0;) {
    values[i] = static_cast<int>(x & 31);
    x >>= 5;
  }
  size_t n = kLength - 1;
  if (f.listFingerprint) {
    // The tail is not mixed. Its three zero bits make its last character a multiple of 8, which
    // Decode tests.
    uint32_t tail = (*f.listFingerprint >> BoardCodeFields::kCategoryBits) << 3;
    for (size_t i = kTailChars; i-- > 0;) {
      values[n + i] = static_cast<int>(tail & 31);
      tail >>= 5;
    }
    n += kTailChars;
  }
  std::string out;
  for (size_t i = 0; i < n; ++i) out += kAlphabet[static_cast<size_t>(values[i])];
  out += kAlphabet[static_cast<size_t>(CheckValue(values, n))];
  return out;
}

Decoded Decode(std::string_view text) {
  Decoded d;
  std::string kept;
  for (char c : text) {
    if (c == ' ' || c == '-' || c == '\t') continue;
    kept += c;
  }
  if (kept.empty()) return d.error = DecodeError::Empty, d;
  // Tested before the length, so a code with a forbidden letter names that letter even when it is
  // also too short or too long.
  for (char c : kept) {
    if (ValueOf(c) < 0) {
      d.error = DecodeError::BadCharacter;
      d.badCharacter = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return d;
    }
  }
  // This also keeps the values array below from overflowing.
  if (kept.size() != kLength && kept.size() != kOwnListLength) return d.error = DecodeError::WrongLength, d;
  const size_t n = kept.size();
  int values[kOwnListLength];
  for (size_t i = 0; i < n; ++i) values[i] = ValueOf(kept[i]);
  if (CheckValue(values, n - 1) != values[n - 1]) return d.error = DecodeError::BadCheck, d;
  uint64_t x = 0;
  for (size_t i = 0; i + 1 < kLength; ++i) x = (x << 5) | static_cast<uint64_t>(values[i]);
  x = Unmix(x);
  // Removes the lowest bits from x at each call, so the order of the calls below decides which
  // field gets which bits.
  auto take = [&x](uint32_t bits) {
    const auto v = static_cast<uint32_t>(x & ((uint64_t{1} << bits) - 1));
    x >>= bits;
    return v;
  };
  d.fields.seed = take(BoardCodeFields::kSeedBits);
  d.fields.category = take(BoardCodeFields::kCategoryBits);
  d.fields.ownList = take(1) != 0;
  d.fields.difficulty = take(BoardCodeFields::kDifficultyBits);
  d.fields.mode = take(BoardCodeFields::kModeBits);
  d.fields.contentVersion = take(BoardCodeFields::kVersionBits);
  if (n == kOwnListLength) {
    uint32_t tail = 0;
    for (size_t i = kLength - 1; i + 1 < n; ++i) tail = (tail << 5) | static_cast<uint32_t>(values[i]);
    // Only an own list's code is long, and its last three bits are always zero.
    if (!d.fields.ownList || (tail & 7) != 0) return d.error = DecodeError::BadCheck, d;
    // The category read above supplies the low 10 bits; for such a code it is part of the
    // fingerprint, not a category number.
    d.fields.listFingerprint = ((tail >> 3) << BoardCodeFields::kCategoryBits) | d.fields.category;
  }
  static_assert(kTailChars * 5 == kTailBits && kTailBits - 3 + BoardCodeFields::kCategoryBits == 32);
  return d;
}

std::string Describe(const Decoded& d) {
  switch (d.error) {
    case DecodeError::None: return {};
    case DecodeError::Empty: return "Type the board's code first.";
    case DecodeError::WrongLength: return "A board code has 10 letters and digits (15 for a code of an own word list).";
    case DecodeError::BadCharacter: {
      const char c = d.badCharacter;
      if (c == 'O' || c == '0' || c == 'I' || c == '1')
        return std::string("Codes never use ") + c + ": it looks too much like another letter. Check the code again.";
      // The character may be one byte of a multi-byte letter, which cannot be shown alone; the
      // general message covers that.
      if (std::isprint(static_cast<unsigned char>(c))) return std::string("Codes never use ") + c + ".";
      return "A board code has only letters and digits.";
    }
    case DecodeError::BadCheck: return "This code has a typing mistake: check each letter again.";
  }
  return {};
}

}  // namespace board_code
