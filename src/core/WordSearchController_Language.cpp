// The player's language: chosen at start-up (the player's choice in the preferences, then
// the system's languages), its catalog installed for every text of the game.
#include <algorithm>

#include "core/CatalogLoader.h"
#include "core/WordSearchController.h"
#include "platform/ILocale.h"
#include "platform/IPreferenceStore.h"
#include "platform/Language.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"
#include "platform/Texts.h"
#include "platform/Utf.h"

namespace {

// A catalog is a few tens of kilobytes; anything past this is no catalog of ours.
constexpr size_t kCatalogBytes = 1 << 20;

}  // namespace

void WordSearchController::ChooseLanguage() {
  const std::string chosen = LanguageChoice();
  const std::vector<std::string> system = services_.locale ? services_.locale->PreferredLanguages() : std::vector<std::string>();
  language_ = language::Choose(chosen, system);
  Log::Info("[WordSearchController] Language {} (chosen \"{}\")", language_, chosen);
  tr::Use(nullptr, language_);
  if (language_ == language::kEnglish) return;
  const std::string path = content_.contentDir + "/locale/" + language_ + ".po";
  RegularFileRead read = ReadRegularFile(path, kCatalogBytes);
  if (!read.text) {
    Log::Error("[WordSearchController] Cannot read the texts of {}: {} {}; English is shown.", language_, path, read.problem);
    return;
  }
  const PoFile po = ParsePo(*read.text);
  for (const std::string& fault : po.faults) Log::Warning("[WordSearchController] {}: {}", path, fault);
  tr::Use(std::make_shared<const MessageCatalog>(MessageCatalog::FromTranslation(po)), language_);
}

std::string WordSearchController::LanguageChoice() const {
  if (!services_.prefs) return {};
  const std::string chosen = services_.prefs->GetString(language::kPreferenceKey, "");
  return language::IsShipped(chosen) ? chosen : std::string();
}

std::string WordSearchController::LanguageToShow() const {
  const std::vector<std::string> system = services_.locale ? services_.locale->PreferredLanguages() : std::vector<std::string>();
  return language::Choose(LanguageChoice(), system);
}

void WordSearchController::SetLanguageChoice(const std::string& code) {
  if (!services_.prefs) return;
  const std::string value = language::IsShipped(code) ? code : std::string();
  if (value.empty()) services_.prefs->DeleteKey(language::kPreferenceKey);
  else services_.prefs->SetString(language::kPreferenceKey, value);
  services_.prefs->Flush();
  const std::vector<std::string> system = services_.locale ? services_.locale->PreferredLanguages() : std::vector<std::string>();
  languageRestart_ = language::Choose(value, system) != language_;
}

void WordSearchController::UseWordListsOfLanguage() {
  if (language_ == content_.language) return;
  const auto& languages = content_.languages;
  if (std::none_of(languages.begin(), languages.end(), [&](const catalog::LanguageInfo& l) { return l.code == language_; })) {
    Log::Info("[WordSearchController] The word lists are not written in {}; they stay in {}.", language_,
              content_.language);
    return;
  }
  // The lists were loaded in another language than the one shown: the shown one's replace
  // them (the categories keep their names, so progress is kept), before any is read.
  catalog::Catalog lists;
  lists.contentDir = content_.contentDir;
  lists.languages = content_.languages;
  lists.language = content_.language;
  lists.categoryInfos = std::move(categoryInfos);
  std::vector<ContentFault> faults;
  ApplyLanguage(lists, language_, faults);
  for (const auto& f : faults) Log::Error("[WordSearchController] {}", ToString(f));
  categoryInfos = std::move(lists.categoryInfos);
  if (lists.language == content_.language) return;
  content_.language = lists.language;
  auto filters = std::make_shared<std::vector<std::u16string>>();
  for (const auto& f : lists.filterWords) filters->push_back(utf::FromUtf8Lenient(f));
  filterWords = std::move(filters);
  randomCharacters = utf::FromUtf8Lenient(lists.randomCharacters);
}
