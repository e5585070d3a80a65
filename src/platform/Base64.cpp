/*
 * Converts between bytes and Base64 text, three bytes to four characters. Encode walks whole
 * groups and then pads a rest of one or two bytes. Decode looks characters up in a reverse table
 * built at compile time from the same alphabet, and allows padding only in the last group. Empty
 * input gives an empty result both ways.
 */
#include "platform/Base64.h"

#include <array>
#include <cstdint>

namespace base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse() {
  std::array<int8_t, 256> r{};
  // Every character outside the alphabet keeps -1, which Decode takes as a refusal; 0 would be
  // mistaken for "A".
  for (auto& v : r) v = -1;
  for (int i = 0; i < 64; ++i) r[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return r;
}
constexpr std::array<int8_t, 256> kReverse = MakeReverse();

}  // namespace

std::string Encode(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // The uint8_t casts keep bytes above 127 from being sign-extended over their neighbours. "Man"
    // becomes 0x4D616E, whose 6-bit parts 19, 22, 5 and 46 give "TWFu".
    uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                 uint32_t(uint8_t(bytes[i + 2]));
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest == 1) {
    // A single byte fills two characters, the second with four zero bits at its end: "M" gives 19
    // and 16, so "TQ==".
    uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<std::string> Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int pad = 0;
    if (last) {
      if (text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
    }
    int v[4];
    for (int k = 0; k < 4 - pad; ++k) {
      v[k] = kReverse[static_cast<unsigned char>(text[i + k])];
      if (v[k] < 0) return std::nullopt;  // also catches "=" anywhere but the end
    }
    if (pad == 0) {
      uint32_t n = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
      out += char((n >> 16) & 0xFF);
      out += char((n >> 8) & 0xFF);
      out += char(n & 0xFF);
    } else if (pad == 1) {
      // Three characters carry 18 bits for two bytes, so the lowest two must be zero.
      if (v[2] & 0x3) return std::nullopt;
      uint32_t n = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6);
      out += char((n >> 16) & 0xFF);
      out += char((n >> 8) & 0xFF);
    } else {
      // Two characters carry 12 bits for one byte. "TQ==" passes since Q is 16, while "TR==" is
      // refused since R is 17 and leaves a bit set.
      if (v[1] & 0xF) return std::nullopt;
      uint32_t n = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12);
      out += char((n >> 16) & 0xFF);
    }
  }
  return out;
}

}  // namespace base64
