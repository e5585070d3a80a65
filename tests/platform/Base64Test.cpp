#include "platform/Base64.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct Case {
  std::string bytes;
  std::string text;
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  const Case cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xff\xfe\x00\x01", 4), "//4AAQ=="},  // bytes above 0x7F and NUL
      {"\xfb\xff", "+/8="},                              // the two last alphabet letters
  };
  for (const auto& c : cases) {
    EXPECT_EQ(base64::Encode(c.bytes), c.text);
    auto decoded = base64::Decode(c.text);
    ASSERT_TRUE(decoded.has_value()) << c.text;
    EXPECT_EQ(*decoded, c.bytes) << c.text;
  }
}

TEST(Base64, RejectsEverythingButCanonicalText) {
  const char* bad[] = {
      "Zg",          // length not a multiple of 4
      "Zg=",         // short padding
      "Z===",        // three pad characters
      "Zg==Zg==",    // padding in the middle
      "Zm9v\n",      // line break
      "Zm9v ",       // blank
      " Zm9v",
      "Zm-v",        // URL-safe alphabet
      "Zm_v",
      "Zh==",        // non-zero bits under the padding
      "Zm9=",
      "=Zm9",
      "Zm\x80v",
  };
  for (const char* text : bad) EXPECT_FALSE(base64::Decode(text).has_value()) << text;
}

TEST(Base64, RoundTripsRandomBytesOfEveryLengthRemainder) {
  std::mt19937 gen(7);
  for (int n = 0; n < 200; ++n) {
    std::string bytes(static_cast<size_t>(n), '\0');
    for (auto& b : bytes) b = static_cast<char>(gen() & 0xFF);
    const std::string text = base64::Encode(bytes);
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_EQ(base64::Decode(text), bytes);
  }
}

}  // namespace
