// UTF conversion and the reversible text scrambling.
#include <gtest/gtest.h>

#include <random>

#include "platform/Obfuscation.h"
#include "platform/Utf.h"
#include "platform/local/LocalPreferenceStore.h"

namespace {


TEST(Utf, ConvertsValidTextAndRefusesInvalidBytes) {
  EXPECT_EQ(utf::FromUtf8("abc"), u"abc");
  EXPECT_EQ(utf::FromUtf8("\xc3\xa9t\xc3\xa9"), u"\u00e9t\u00e9");
  EXPECT_EQ(utf::FromUtf8("\xf0\x9f\x98\x80"), u"\U0001F600");  // a surrogate pair
  const char* invalid[] = {
      "\xff",              // never valid
      "\xc3",              // truncated
      "\xc0\xaf",          // overlong "/"
      "\xed\xa0\x80",      // an encoded surrogate
      "\xf4\x90\x80\x80",  // above U+10FFFF
      "a\x80z",            // stray continuation byte
  };
  for (const char* s : invalid) {
    EXPECT_FALSE(utf::FromUtf8(s).has_value()) << s;
    EXPECT_FALSE(utf::IsValidUtf8(s));
  }
  EXPECT_EQ(utf::FromUtf8Lenient("a\xffz"), u"a\uFFFDz");
  EXPECT_EQ(utf::ToUtf8(u"\u00e9\U0001F600"), "\xc3\xa9\xf0\x9f\x98\x80");
  EXPECT_EQ(utf::ToUtf8(std::u16string(1, char16_t(0xD800))), "\xef\xbf\xbd");  // lone surrogate
}

TEST(Obfuscation, ScramblesAndRestoresJsonText) {
  const std::u16string json = u"{\"Coins\":500,\"BuyChars\":[\"Caf\u00e9\",\"\u732b\"]}";
  const std::u16string scrambled = ObfuscateText(json, std::string(LocalPreferenceStore::DefaultKey));
  EXPECT_NE(scrambled, json);
  EXPECT_EQ(scrambled.size(), json.size());
  EXPECT_EQ(ObfuscateText(scrambled, std::string(LocalPreferenceStore::DefaultKey)), json);
  EXPECT_NE(ObfuscateText(json, "another-key-123456"), scrambled);
  EXPECT_EQ(ObfuscateText(json, ""), json);  // no key, no change
}

// Any text, including lone surrogates and control characters: applying the transform
// twice gives it back; the output re-encodes to valid UTF-8 of the same byte length,
// never gains a NUL and never turns a non-surrogate into a surrogate.
TEST(Obfuscation, IsAnInvolutionThatKeepsTextValid) {
  std::mt19937 gen(11);
  std::uniform_int_distribution<int> unit(0, 0xFFFF);
  for (int round = 0; round < 500; ++round) {
    std::u16string text;
    const int n = round % 40;
    for (int i = 0; i < n; ++i) {
      const int pick = static_cast<int>(gen() % 4);
      // mostly ASCII, some two-byte, some anywhere in the BMP, some emoji pairs
      if (pick == 0) text += static_cast<char16_t>(0x20 + gen() % 0x60);
      else if (pick == 1) text += static_cast<char16_t>(0x80 + gen() % 0x780);
      else if (pick == 2) text += static_cast<char16_t>(unit(gen));
      else text += u"\U0001F60A";
    }
    const std::u16string out = ObfuscateText(text, std::string(LocalPreferenceStore::DefaultKey));
    ASSERT_EQ(ObfuscateText(out, std::string(LocalPreferenceStore::DefaultKey)), text);
    ASSERT_EQ(out.size(), text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      const bool inSurrogate = text[i] >= 0xD800 && text[i] <= 0xDFFF;
      const bool outSurrogate = out[i] >= 0xD800 && out[i] <= 0xDFFF;
      ASSERT_EQ(inSurrogate, outSurrogate);
      if (text[i] != 0) {
        ASSERT_NE(out[i], 0);
      }
    }
    if (utf::IsValidUtf8(utf::ToUtf8(text))) {
      const std::string encoded = utf::ToUtf8(out);
      ASSERT_TRUE(utf::IsValidUtf8(encoded));
      ASSERT_EQ(encoded.size(), utf::ToUtf8(text).size());
    }
  }
}

TEST(Obfuscation, Utf8FormRoundTripsAndRefusesInvalidInput) {
  const std::string text = "s:2026-12-22T18:46:54.1234567+01:00 \xc3\xa9\xe7\x8c\xab\xf0\x9f\x98\x80";
  auto once = ObfuscateUtf8(text, std::string(LocalPreferenceStore::DefaultKey));
  ASSERT_TRUE(once.has_value());
  EXPECT_NE(*once, text);
  EXPECT_TRUE(utf::IsValidUtf8(*once));
  EXPECT_EQ(ObfuscateUtf8(*once, std::string(LocalPreferenceStore::DefaultKey)), text);
  EXPECT_FALSE(ObfuscateUtf8("\xff", std::string(LocalPreferenceStore::DefaultKey)).has_value());
}

}  // namespace
