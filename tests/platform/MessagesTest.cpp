// The message catalogs: .po reading, plural rules, placeholders, and the choice of language.
#include <gtest/gtest.h>

#include <map>

#include "platform/Language.h"
#include "platform/MessageCatalog.h"
#include "platform/PluralRule.h"
#include "platform/Texts.h"

namespace {

TEST(PluralRule, EvaluatesTheRulesOfTheShippedAndOtherLanguages) {
  struct Case {
    const char* header;
    std::vector<std::pair<uint64_t, int>> forms;  // n, expected form
  };
  // The long rule, traced: 11 ends in 1 but 11%100 is 11, so the first choice fails, and the last
  // digit 1 is not within 2 to 4, which leaves form 2. 22 ends in 2 and 22%100 is at least 20, so
  // it takes form 1; 12 is neither below 10 nor at least 20 and falls to form 2.
  const Case cases[] = {
      {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
      // French and Brazilian Portuguese count 0 as singular.
      {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}, {1000, 1}}},
      {"nplurals=1; plural=0;", {{0, 0}, {7, 0}}},
      // Three forms, nested choices and every operator kind.
      {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {11, 2}, {12, 2}, {21, 0}, {22, 1}, {111, 2}, {0, 2}}},
      {"nplurals=3; plural=n==1 ? 0 : !(n==2) ? 2 : 1;", {{1, 0}, {2, 1}, {3, 2}}},
      {"  nplurals = 2 ;plural= n - 1 * 1 ;", {{1, 0}, {2, 1}}},  // precedence: n - (1*1)
  };
  for (const Case& c : cases) {
    std::string why;
    const auto rule = PluralRule::Parse(c.header, &why);
    // Stops here on a refused header, because the loop below reads through rule.
    ASSERT_TRUE(rule) << c.header << ": " << why;
    for (const auto& [n, form] : c.forms) EXPECT_EQ(rule->FormFor(n), form) << c.header << " n=" << n;
  }
}

TEST(PluralRule, RefusesABrokenHeaderAndKeepsAnOutOfRangeAnswerInRange) {
  // Refused in turn: a missing half, a form count of 0 or 9, an unclosed bracket, a variable other
  // than n, a choice without its second branch, a single equals sign, and text after the rule.
  for (const char* broken : {"", "nplurals=2;", "plural=(n != 1);", "nplurals=0; plural=0;", "nplurals=9; plural=n;",
                             "nplurals=2; plural=(n != 1;", "nplurals=2; plural=(m != 1);", "nplurals=2; plural=n ? 1;",
                             "nplurals=2; plural=n = 1;", "nplurals=2; plural=n != 1 extra;"}) {
    std::string why;
    EXPECT_FALSE(PluralRule::Parse(broken, &why)) << broken;
    EXPECT_FALSE(why.empty()) << broken;
  }
  // A rule answering beyond its forms, or dividing by zero, still names a form.
  EXPECT_EQ(PluralRule::Parse("nplurals=2; plural=n;", nullptr)->FormFor(5), 1);
  // The answer 5 above is held to 1, the last of two forms. Here n/0 must yield form 0, since an
  // integer division by zero is undefined in C++. Both calls pass null for the reason, which Parse
  // has to accept.
  EXPECT_EQ(PluralRule::Parse("nplurals=2; plural=n/0;", nullptr)->FormFor(5), 0);
}

// A raw string, so \n and \" reach the parser as a backslash and a letter or quote, and decoding
// them is its job. The block with the empty msgid is the header.
constexpr const char* kSpanish = R"po(# A comment
msgid ""
msgstr ""
"Language: es\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgctxt "quit.title"
msgid "Leave the game?"
msgstr "¿Salir del juego?"

#, fuzzy
msgctxt "quit.stay"
msgid "Stay"
msgstr "Quedarse"

msgctxt "long"
msgid "A \"quoted\" "
"text\n"
msgstr "Un texto "
"\"citado\"\n"

msgctxt "empty"
msgid "Not yet"
msgstr ""

msgctxt "coins"
msgid "{n} coin"
msgid_plural "{n} coins"
msgstr[0] "{n} moneda"
msgstr[1] "{n} monedas"
)po";

TEST(MessageCatalog, ReadsContextsContinuationsEscapesPluralsAndLeavesOutFuzzyAndEmpty) {
  const PoFile po = ParsePo(kSpanish);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(po.faults.empty()) << po.faults.front();
  EXPECT_EQ(PluralFormsOf(po.header), "nplurals=2; plural=(n != 1);");
  // Six blocks less the header make five entries. The ASSERT guards the indexes below; fuzzy and
  // empty entries are still listed here and drop out only when a catalog is built.
  ASSERT_EQ(po.entries.size(), 5u);
  EXPECT_EQ(po.entries[2].id, "A \"quoted\" text\n");
  EXPECT_TRUE(po.entries[1].fuzzy);
  const MessageCatalog c = MessageCatalog::FromTranslation(po);
  EXPECT_EQ(*c.Find("quit.title"), "¿Salir del juego?");
  EXPECT_EQ(*c.Find("long"), "Un texto \"citado\"\n");
  EXPECT_EQ(c.Find("quit.stay"), nullptr);  // fuzzy: the English shows
  EXPECT_EQ(c.Find("empty"), nullptr);
  // The header's rule n != 1 gives 0 for one coin, so msgstr[0], and 1 for zero coins, so
  // msgstr[1]. The placeholder is left for the caller to fill.
  EXPECT_EQ(*c.FindPlural("coins", 1), "{n} moneda");
  EXPECT_EQ(*c.FindPlural("coins", 0), "{n} monedas");
  // A template catalog takes msgid and msgid_plural as its texts, so the fuzzy mark on a
  // translation does not matter.
  const MessageCatalog english = MessageCatalog::FromTemplate(po);
  EXPECT_EQ(*english.Find("quit.stay"), "Stay");
  EXPECT_EQ(*english.FindPlural("coins", 1), "{n} coin");
  EXPECT_EQ(*english.FindPlural("coins", 2), "{n} coins");
}

TEST(MessageCatalog, NamesTheLineOfEachSyntaxFault) {
  // One fault does not end the reading, so a single text can hold them all. Lines count from 1,
  // blank ones included.
  const PoFile po = ParsePo(
      "msgctxt \"a\"\nmsgid \"A\"\nmsgstr \"x\n"            // line 3: an unclosed string
      "\nmsgctxt \"b\"\nmsgid \"B\"\nmsgid_plural \"Bs\"\nmsgstr \"y\"\n"  // line 8: plural needs msgstr[N]
      "\nmsgctxt \"c\"\nmsgid \"C\"\nmsgstr[1] \"z\"\n"     // line 12: out of order, no msgid_plural
      "\nmsgfoo \"d\"\n\"stray\"\n");                       // lines 14, 15
  std::vector<std::string> lines;
  // Keeps what stands before the first colon, so the test does not depend on the wording of the
  // faults.
  for (const std::string& f : po.faults) lines.push_back(f.substr(0, f.find(':')));
  EXPECT_EQ(lines, (std::vector<std::string>{"line 3", "line 8", "line 12", "line 12", "line 14", "line 15"}));
}

TEST(Texts, FallsBackToEnglishAndFillsPlaceholders) {
  // A placeholder without a value stays as written, and a brace that is not closed is copied as it
  // is.
  EXPECT_EQ(tr::Format("{name} has {n} words, {unknown} {", {{"name", "Ana"}, {"n", "3"}}), "Ana has 3 words, {unknown} {");
  auto spanish = std::make_shared<const MessageCatalog>(MessageCatalog::FromTranslation(ParsePo(kSpanish)));
  // The catalog in use is shared by the whole process, so the test goes back to English further
  // down.
  tr::Use(spanish, "es");
  EXPECT_EQ(tr::Text("quit.title"), "¿Salir del juego?");
  EXPECT_EQ(tr::Text("quit.stay"), "Stay");      // from the English built in
  EXPECT_EQ(tr::Plural("coins", 3), "3 monedas");
  // A name without a translation comes back as it is, which is what a player's own list needs.
  EXPECT_EQ(tr::Name("category", "My own list"), "My own list");
  tr::Use(nullptr, "en");
  EXPECT_EQ(tr::Text("quit.title"), "Leave the game?");
  EXPECT_EQ(tr::Text("no.such.key"), "no.such.key");
}

TEST(Language, FollowsTheChoiceThenTheSystemThenEnglish) {
  // A supported choice wins over the system. Without one, the system's languages are tried in
  // order, so sv_SE is passed over for es_ES; if nothing fits, the answer is en.
  EXPECT_EQ(language::Choose("de", {"es_ES.UTF-8"}), "de");
  EXPECT_EQ(language::Choose("", {"sv_SE", "es_ES.UTF-8"}), "es");
  EXPECT_EQ(language::Choose("xx", {"ja_JP"}), "en");
  // An empty code means no supported language. Encoding and @ suffix are dropped, a hyphen counts
  // as an underscore, case is ignored, and pt-PT is served by pt_BR.
  const std::map<std::string, std::string> names = {
      {"es_ES.UTF-8", "es"}, {"fr_CA", "fr"}, {"de_AT@euro", "de"}, {"pt_BR.utf8", "pt_BR"}, {"pt-PT", "pt_BR"},
      {"it", "it"},          {"EN-us", "en"}, {"C", ""},             {"POSIX", ""},          {"C.UTF-8", ""},
      {"nl_NL", ""}};
  for (const auto& [name, code] : names) EXPECT_EQ(language::FromSystemName(name).value_or(""), code) << name;
}

TEST(Language, ReadsTheLocaleVariablesAsGettextDoes) {
  // Static, so the lambda can use it without a capture. The pointers it returns lead into these
  // strings and hold only until env is assigned again.
  static std::map<std::string, std::string> env;
  auto get = [](const char* name) -> const char* {
    const auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  env = {{"LANG", "fr_FR.UTF-8"}};
  EXPECT_EQ(language::FromEnvironment(get), (std::vector<std::string>{"fr_FR.UTF-8"}));
  env = {{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "it_IT"}, {"LANGUAGE", "pt_BR:de::es"}};
  // The LANGUAGE list comes first with its empty item dropped, then LC_MESSAGES; LANG is not
  // reached because LC_MESSAGES outranks it.
  EXPECT_EQ(language::FromEnvironment(get), (std::vector<std::string>{"pt_BR", "de", "es", "it_IT"}));
  env = {{"LANG", "de_DE"}, {"LC_ALL", "es_ES"}};
  EXPECT_EQ(language::FromEnvironment(get), (std::vector<std::string>{"es_ES"}));
  // A C locale, or none, is English whatever LANGUAGE says.
  env = {{"LC_ALL", "C"}, {"LANG", "de_DE"}, {"LANGUAGE", "de"}};
  EXPECT_TRUE(language::FromEnvironment(get).empty());
  env = {{"LANGUAGE", "de"}};
  EXPECT_TRUE(language::FromEnvironment(get).empty());
}

}  // namespace
