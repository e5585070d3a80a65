// The whole content folder through the loaders the game uses, plus what only a check
// asks for: settings files present and complete, sound files present.
#include "cli/ContentCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "look/SoundController.h"
#include "platform/AdSettings.h"
#include "platform/Language.h"
#include "platform/MessageCheck.h"
#include "platform/RegularFile.h"
#include "platform/SettingsReader.h"
#include "playfield/ParticlePresets.h"
#include "playfield/PlayfieldSettings.h"
#include "screens/GameScreenSettings.h"
#include "screens/MenuSettings.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

// "<file>: <field>: <reason>", the form of the settings loaders, as a ContentFault.
ContentFault FromText(const std::string& text) {
  const size_t a = text.find(": ");
  if (a == std::string::npos) return {"", "", text};
  const size_t b = text.find(": ", a + 2);
  if (b == std::string::npos) return {text.substr(0, a), "", text.substr(a + 2)};
  std::string field = text.substr(a + 2, b - a - 2);
  if (field == "(file)") field.clear();
  return {text.substr(0, a), std::move(field), text.substr(b + 2)};
}

struct SettingsFile {
  std::string name;  // relative to the content folder
  // Faults and missing fields of the text, each "<file>: <field>: <reason>".
  std::function<void(const std::string& text, std::vector<std::string>& faults)> parse;
};

template <typename Load>
void Keep(const Load& load, std::vector<std::string>& faults) {
  faults.insert(faults.end(), load.faults.begin(), load.faults.end());
  faults.insert(faults.end(), load.missing.begin(), load.missing.end());
}

const std::vector<SettingsFile>& SettingsFiles() {
  static const std::vector<SettingsFile> files = {
      {MenuSettings::FileName, [](const std::string& t, auto& f) { Keep(ParseMenuSettings(t, MenuSettings::FileName), f); }},
      {PlayfieldSettings::FileName,
       [](const std::string& t, auto& f) { Keep(ParsePlayfieldSettings(t, PlayfieldSettings::FileName), f); }},
      {GameScreenSettings::FileName,
       [](const std::string& t, auto& f) { Keep(ParseGameScreenSettings(t, GameScreenSettings::FileName), f); }},
      {AdSettings::FileName, [](const std::string& t, auto& f) { Keep(ParseAdSettings(t, AdSettings::FileName), f); }},
      {ParticlePresets::FileName,
       [](const std::string& t, auto& f) { Keep(ParseParticlePresets(t, ParticlePresets::FileName), f); }},
      {"sounds/manifest.json",
       [](const std::string& t, auto& f) {
         const auto m = SoundController::ParseManifest(t, "sounds/manifest.json");
         f.insert(f.end(), m.faults.begin(), m.faults.end());
       }},
  };
  return files;
}

// Every "file" of the manifest must be a sound file inside sounds/.
void CheckSoundFiles(const std::string& contentDir, const std::string& text, std::vector<ContentFault>& faults) {
  const auto root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object() || !root.contains("sounds") || !root["sounds"].is_object()) return;
  for (const auto& [name, entry] : root["sounds"].items()) {
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) continue;
    const std::string file = entry["file"].get<std::string>();
    std::string reason;
    const auto path = ResolveContentPath(contentDir, "sounds/" + file, &reason);
    std::error_code ec;
    if (!path) faults.push_back({"sounds/manifest.json", "sounds." + name + ".file", reason});
    else if (!fs::is_regular_file(*path, ec))
      faults.push_back({"sounds/manifest.json", "sounds." + name + ".file", "no such file sounds/" + file});
  }
}

// The English template and every shipped language's catalog under locale/.
void CheckMessageCatalogs(const std::string& contentDir, std::vector<ContentFault>& faults) {
  auto read = [&](const std::string& name) -> std::optional<PoFile> {
    RegularFileRead file = ReadRegularFile(contentDir + "/" + name, 1 << 20);
    if (!file.text) {
      faults.push_back({name, "", file.problem.empty() ? "cannot be read" : file.problem});
      return std::nullopt;
    }
    return ParsePo(*file.text);
  };
  const std::string templateName = "locale/wordsearch.pot";
  const std::optional<PoFile> english = read(templateName);
  if (!english) return;
  for (const MessageFault& f : CheckTemplate(*english)) faults.push_back({templateName, f.key, f.reason});
  for (const language::Shipped& l : language::All()) {
    if (l.code == language::kEnglish) continue;
    const std::string name = "locale/" + std::string(l.code) + ".po";
    if (const std::optional<PoFile> po = read(name))
      for (const MessageFault& f : CheckTranslation(*english, *po)) faults.push_back({name, f.key, f.reason});
  }
}

}  // namespace

ContentCheck CheckContent(const std::string& contentDir) {
  ContentCheck check;
  // The loader checks the word files too, and keeps what was sound, so the word files
  // of the sound categories are checked even when the catalog has faults of its own.
  auto loaded = LoadCatalog(contentDir);
  check.faults = std::move(loaded.faults);
  check.catalog = std::move(loaded.catalog);
  // Every language's word lists and filter words, each fault once (the catalog's own
  // faults come with every language).
  for (const auto& language : check.catalog.languages) {
    if (language.code == "en") continue;
    for (auto& fault : LoadCatalog(contentDir, language.code).faults)
      if (std::find(check.faults.begin(), check.faults.end(), fault) == check.faults.end())
        check.faults.push_back(std::move(fault));
  }

  for (const auto& file : SettingsFiles()) {
    const fs::path path = fs::path(contentDir) / file.name;
    std::error_code ec;
    std::string text;
    if (!fs::is_regular_file(path, ec)) {
      check.faults.push_back({file.name, "", "is missing (the game would use its defaults)"});
      continue;
    }
    if (!SettingsReader::ReadFile(path.string(), text)) {
      check.faults.push_back({file.name, "", "cannot be read"});
      continue;
    }
    std::vector<std::string> faults;
    file.parse(text, faults);
    for (const auto& f : faults) check.faults.push_back(FromText(f));
    if (file.name == "sounds/manifest.json") CheckSoundFiles(contentDir, text, check.faults);
  }
  CheckMessageCatalogs(contentDir, check.faults);
  return check;
}

}  // namespace cli
