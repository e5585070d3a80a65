#include "screens/GameScreenSettings.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace {

void Fault(GameScreenSettingsLoad& out, const std::string& file, const std::string& field, const std::string& reason) {
  out.faults.push_back(file + ": " + field + ": " + reason);
  Log::Error("[GameScreenSettings] {}: {}: {}", file, field, reason);
}

}  // namespace

GameScreenSettingsLoad ParseGameScreenSettings(std::string_view jsonText, const std::string& fileName) {
  GameScreenSettingsLoad out;
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(jsonText);
  } catch (const nlohmann::json::exception& e) {
    Fault(out, fileName, "(file)", std::string("not valid JSON: ") + e.what());
    return out;
  }
  if (!root.is_object()) {
    Fault(out, fileName, "(file)", "must be a JSON object");
    return out;
  }
  GameScreenSettings& s = out.settings;
  struct NameField {
    const char* key;
    std::string* value;
  };
  const NameField names[] = {{"TimeDelaySoundFX", &s.TimeDelaySoundFX}, {"HintsSoundFX", &s.HintsSoundFX},
                             {"strTriggerEnter", &s.strTriggerEnter},   {"strTriggerExit", &s.strTriggerExit},
                             {"strTriggerIdle", &s.strTriggerIdle},     {"strTriggerMistake", &s.strTriggerMistake},
                             {"strTriggerClear", &s.strTriggerClear}};
  for (const auto& [key, value] : root.items()) {
    bool known = false;
    for (const NameField& f : names) {
      if (key != f.key) continue;
      known = true;
      // An empty parameter or clip name is allowed: that reaction or loop is then left out.
      if (!value.is_string()) Fault(out, fileName, key, "must be a text");
      else *f.value = value.get<std::string>();
    }
    if (known) continue;
    if (key == "TimeDelay") {
      if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 3600)
        Fault(out, fileName, key, "must be a number of seconds from 0 to 3600");
      else
        s.TimeDelay = value.get<float>();
    } else if (key == "AdRewardHints") {
      if (!value.is_number_integer() || value.get<int64_t>() < 1 || value.get<int64_t>() > 1000)
        Fault(out, fileName, key, "must be a whole number from 1 to 1000");
      else
        s.AdRewardHints = value.get<int>();
    } else if (key == "talkSeconds") {
      if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 60)
        Fault(out, fileName, key, "must be a number of seconds from 0 to 60");
      else
        s.talkSeconds = value.get<float>();
    } else if (key == "hintsInEveryMode") {
      if (!value.is_boolean()) Fault(out, fileName, key, "must be true or false");
      else s.hintsInEveryMode = value.get<bool>();
    } else {
      Fault(out, fileName, key, "unknown field");
    }
  }
  return out;
}

GameScreenSettingsLoad LoadGameScreenSettings(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  const std::string name = std::filesystem::path(path).filename().string();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    GameScreenSettingsLoad out;
    Fault(out, name, "(file)", "cannot be read");
    return out;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseGameScreenSettings(text.str(), name);
}
