// The player's language: chosen at start-up (the player's choice in the preferences, then
// the system's languages), its catalog installed for every text of the game.
#include "core/WordSearchController.h"
#include "platform/ILocale.h"
#include "platform/IPreferenceStore.h"
#include "platform/Language.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"
#include "platform/Texts.h"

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

void WordSearchController::SetLanguageChoice(const std::string& code) {
  if (!services_.prefs) return;
  const std::string value = language::IsShipped(code) ? code : std::string();
  if (value.empty()) services_.prefs->DeleteKey(language::kPreferenceKey);
  else services_.prefs->SetString(language::kPreferenceKey, value);
  services_.prefs->Flush();
  const std::vector<std::string> system = services_.locale ? services_.locale->PreferredLanguages() : std::vector<std::string>();
  languageRestart_ = language::Choose(value, system) != language_;
}
