#pragma once
// Board codes: ten characters that name one board exactly (mode, difficulty, category or
// own list, seed, content version), typed by people, so with a check character and an
// alphabet without look-alikes.
//
// Layout: 45 payload bits, most significant first, then mixed so neighbouring seeds do
// not give neighbouring codes, written as nine base-32 characters and one check character
// (Damm's algorithm over GF(32)):
//   content version 5 | mode 3 | difficulty 2 | own list 1 | category 10 | seed 24
// category is the index in the sorted category list, or for an own list the low ten bits
// of its fingerprint.
//
// Ten bits cannot tell a player's own lists apart, so a code of an own list carries its
// whole fingerprint: five more characters (the fingerprint's other 22 bits and 3 zero
// bits) before the check character, fifteen in all. Ten-character codes of own lists,
// given by older games, are still read; they carry only the ten bits.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct BoardCodeFields {
  static constexpr uint32_t kVersionBits = 5, kModeBits = 3, kDifficultyBits = 2, kCategoryBits = 10,
                            kSeedBits = 24;
  uint32_t contentVersion = 0;  // kept modulo 2^kVersionBits
  uint32_t mode = 0;
  uint32_t difficulty = 0;
  bool ownList = false;
  uint32_t category = 0;
  uint32_t seed = 0;
  // An own list's whole fingerprint, when the code carries it (category is then its low bits).
  std::optional<uint32_t> listFingerprint;
  bool operator==(const BoardCodeFields&) const = default;
};

namespace board_code {

inline constexpr std::string_view kAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
inline constexpr size_t kLength = 10;
inline constexpr size_t kOwnListLength = 15;  // a code that carries an own list's fingerprint

// False when a field does not fit its bits (the version is reduced, never refused), or a
// fingerprint is given for what is no own list.
bool Fits(const BoardCodeFields& fields);
std::optional<std::string> Encode(const BoardCodeFields& fields);

enum class DecodeError { None, Empty, WrongLength, BadCharacter, BadCheck };
struct Decoded {
  DecodeError error = DecodeError::None;
  char badCharacter = 0;  // for BadCharacter
  BoardCodeFields fields;
};
// Case, blanks and dashes do not matter.
Decoded Decode(std::string_view text);
// The text to tell a player what is wrong with the code.
std::string Describe(const Decoded& d);

}  // namespace board_code
