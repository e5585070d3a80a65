/*
 * Checks parsed .po files and gathers the faults it finds in a list, going on after each so that
 * one run shows them together. CheckTemplate looks at the English file alone. CheckTranslation
 * settles how many plural forms to expect, indexes the translation by key, compares it message by
 * message with the template, and last looks for keys the template lacks; its faults come out in
 * that order.
 */
#include "platform/MessageCheck.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "{" : ", {") + n + "}";
  return out.empty() ? "none" : out;
}

// A plural form may spell its count out ("one coin") and so leave {n} away; every other
// placeholder of the English text is kept and none is added.
std::string PlaceholderFault(const std::string& english, const std::string& form, bool plural) {
  std::vector<std::string> want = PlaceholdersOf(english), got = PlaceholdersOf(form);
  if (plural) {
    want.erase(std::remove(want.begin(), want.end(), "n"), want.end());
    got.erase(std::remove(got.begin(), got.end(), "n"), got.end());
  }
  // Both lists are sorted and without repeats, so a translation may reorder or repeat
  // placeholders. For the plural "{n} coins for {name}", the form "one coin for {name}" passes,
  // since both lists shrink to name.
  if (want == got) return {};
  return "placeholders " + Joined(got) + " differ from the English " + Joined(want);
}

}  // namespace

std::vector<MessageFault> CheckTemplate(const PoFile& english) {
  std::vector<MessageFault> faults;
  for (const std::string& f : english.faults) faults.push_back({"", f});
  std::set<std::string> seen;
  for (const PoEntry& e : english.entries) {
    if (e.context.empty()) faults.push_back({"", "line " + std::to_string(e.line) + ": a message without msgctxt"});
    else if (!seen.insert(e.context).second) faults.push_back({e.context, "listed twice"});
    if (e.id.empty()) faults.push_back({e.context, "no English text"});
  }
  return faults;
}

std::vector<MessageFault> CheckTranslation(const PoFile& english, const PoFile& translation) {
  std::vector<MessageFault> faults;
  for (const std::string& f : translation.faults) faults.push_back({"", f});
  // Stays at two when the header is absent or does not parse, matching the default rule that
  // MessageCatalog falls back on.
  int forms = 2;
  std::string why;
  const std::string header = PluralFormsOf(translation.header);
  if (header.empty()) {
    faults.push_back({"", "the header has no Plural-Forms"});
  } else if (auto rule = PluralRule::Parse(header, &why)) {
    forms = rule->Count();
  } else {
    faults.push_back({"", "Plural-Forms: " + why});
  }

  std::map<std::string, const PoEntry*> ours;
  for (const PoEntry& e : translation.entries) {
    // emplace keeps the first entry of a key, so that is the one compared below; a repeat is only
    // reported.
    if (!ours.emplace(e.context, &e).second) faults.push_back({e.context, "listed twice"});
  }
  for (const PoEntry& en : english.entries) {
    const auto it = ours.find(en.context);
    if (it == ours.end()) {
      faults.push_back({en.context, "missing"});
      continue;
    }
    const PoEntry& t = *it->second;
    if (t.id != en.id || t.idPlural != en.idPlural) faults.push_back({en.context, "its English is not the template's (out of date)"});
    if (t.fuzzy) faults.push_back({en.context, "marked fuzzy: not shown"});
    const bool plural = !en.idPlural.empty();
    if (plural && static_cast<int>(t.forms.size()) != forms)
      faults.push_back({en.context, std::to_string(t.forms.size()) + " plural forms where Plural-Forms has " +
                                         std::to_string(forms)});
    if (!plural && t.forms.size() != 1) faults.push_back({en.context, "needs one msgstr"});
    for (const std::string& form : t.forms) {
      // The first empty or faulty form ends the loop, so a message gets at most one fault from it.
      if (form.empty()) {
        faults.push_back({en.context, "not translated"});
        break;
      }
      // Each form of a plural message, the singular one too, is held against msgid_plural, not
      // msgid.
      const std::string fault = PlaceholderFault(plural ? en.idPlural : en.id, form, plural);
      if (!fault.empty()) {
        faults.push_back({en.context, fault});
        break;
      }
    }
  }
  std::set<std::string> known;
  for (const PoEntry& en : english.entries) known.insert(en.context);
  for (const PoEntry& t : translation.entries)
    if (!known.count(t.context)) faults.push_back({t.context, "not in the template"});
  return faults;
}
