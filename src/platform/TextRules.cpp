// Case, composition and scripts through ICU on the desktop, the page's Intl in the browser.
#include "platform/TextRules.h"

#ifdef __EMSCRIPTEN__
#include <cstdlib>
#else
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>
#endif

namespace text_rules {

namespace {

constexpr char16_t kSharpS = 0x00DF, kCapitalSharpS = 0x1E9E;
constexpr char16_t kSigma = 0x03C3, kFinalSigma = 0x03C2, kCapitalDottedI = 0x0130;

bool IsGreek(char16_t c) { return (c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF); }

}  // namespace

#ifdef __EMSCRIPTEN__
extern "C" {
// web_glue.js: the text through the page's String rules, into out (capacity units);
// returns the length of the result, or -1 when it did not fit.
int ws_text_case(const char16_t* text, int length, const char* language, int upper, char16_t* out, int capacity);
int ws_text_nfc(const char16_t* text, int length, char16_t* out, int capacity);
int ws_text_is_mark(int unit);
// The script's name into out (NUL-ended), or "" for none known.
void ws_text_script(int unit, char* out, int capacity);
}

namespace {
std::u16string Mapped(std::u16string_view text, const std::string& language, bool upper) {
  std::u16string out(text.size() * 3 + 4, u'\0');
  const int n = ws_text_case(text.data(), static_cast<int>(text.size()), language.c_str(), upper ? 1 : 0, out.data(),
                             static_cast<int>(out.size()));
  if (n < 0) return std::u16string(text);
  out.resize(static_cast<size_t>(n));
  return out;
}
}  // namespace

std::u16string Nfc(std::u16string_view text) {
  std::u16string out(text.size() + 4, u'\0');
  const int n = ws_text_nfc(text.data(), static_cast<int>(text.size()), out.data(), static_cast<int>(out.size()));
  if (n < 0) return std::u16string(text);
  out.resize(static_cast<size_t>(n));
  return out;
}

bool IsMark(char16_t unit) { return ws_text_is_mark(unit) != 0; }

std::string ScriptName(char16_t unit) {
  char name[64] = {0};
  ws_text_script(unit, name, sizeof name);
  return name;
}
#else
namespace {
std::u16string Mapped(std::u16string_view text, const std::string& language, bool upper) {
  std::u16string out(text.size() * 3 + 4, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const auto src = reinterpret_cast<const UChar*>(text.data());
  auto dst = reinterpret_cast<UChar*>(out.data());
  const int32_t n = upper ? u_strToUpper(dst, static_cast<int32_t>(out.size()), src, static_cast<int32_t>(text.size()),
                                         language.c_str(), &status)
                          : u_strToLower(dst, static_cast<int32_t>(out.size()), src, static_cast<int32_t>(text.size()),
                                         language.c_str(), &status);
  if (U_FAILURE(status)) return std::u16string(text);
  out.resize(static_cast<size_t>(n));
  return out;
}
}  // namespace

std::u16string Nfc(std::u16string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
  if (U_FAILURE(status)) return std::u16string(text);
  std::u16string out(text.size() + 4, u'\0');
  const int32_t n = unorm2_normalize(nfc, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                                     reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &status);
  if (U_FAILURE(status)) return std::u16string(text);
  out.resize(static_cast<size_t>(n));
  return out;
}

bool IsMark(char16_t unit) {
  return (U_GET_GC_MASK(unit) & U_GC_M_MASK) != 0;
}

std::string ScriptName(char16_t unit) {
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(unit, &status);
  if (U_FAILURE(status)) return {};
  const char* name = uscript_getName(script);
  return name ? name : "";
}
#endif

// Both platforms share what follows, so they agree wherever their Unicode data does.

char16_t Upper(char16_t letter, const std::string& language) {
  if (letter == kSharpS) return kCapitalSharpS;
  const std::u16string one = Mapped(std::u16string_view(&letter, 1), IsGreek(letter) ? "el" : language, true);
  return one.size() == 1 ? one[0] : letter;
}

std::u16string Upper(std::u16string_view text, const std::string& language) {
  std::u16string out(text);
  for (char16_t& c : out) c = Upper(c, language);
  return out;
}

std::u16string Lower(std::u16string_view text, const std::string& language) {
  std::u16string whole = Mapped(text, language, false);
  if (whole.size() == text.size()) return whole;
  // A letter became two (İ outside Turkish is i and a dot above): letter by letter
  // instead, each keeping its face where its small letter is more than one, and the
  // final sigma by hand.
  std::u16string out(text);
  for (char16_t& c : out) {
    const std::u16string one = Mapped(std::u16string_view(&c, 1), language, false);
    if (one.size() == 1) c = one[0];
    else if (c == kCapitalDottedI) c = u'i';
  }
  if (!out.empty() && out.back() == kSigma && out.size() > 1 && IsGreek(out[out.size() - 2])) out.back() = kFinalSigma;
  return out;
}

}  // namespace text_rules
