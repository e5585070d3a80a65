#include "screens/MenuSettings.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace {

void Fault(MenuSettingsLoad& out, const std::string& file, const std::string& field, const std::string& reason) {
  out.faults.push_back(file + ": " + field + ": " + reason);
  Log::Error("[MenuSettings] {}: {}: {}", file, field, reason);
}

bool IsWebAddress(const std::string& s) { return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0; }

}  // namespace

MenuSettingsLoad ParseMenuSettings(std::string_view jsonText, const std::string& fileName) {
  MenuSettingsLoad out;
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
  for (const auto& [key, value] : root.items()) {
    if (key == "socialUrl") {
      if (!value.is_string() || !IsWebAddress(value.get<std::string>()))
        Fault(out, fileName, key, "must be an http:// or https:// address");
      else
        out.settings.socialUrl = value.get<std::string>();
    } else if (key == "shareMessage") {
      if (!value.is_string() || value.get<std::string>().empty())
        Fault(out, fileName, key, "must be a text that is not empty");
      else
        out.settings.shareMessage = value.get<std::string>();
    } else if (key == "waitNextUI") {
      if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 10)
        Fault(out, fileName, key, "must be a number of seconds from 0 to 10");
      else
        out.settings.waitNextUI = value.get<float>();
    } else {
      Fault(out, fileName, key, "unknown field");
    }
  }
  return out;
}

MenuSettingsLoad LoadMenuSettings(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  const std::string name = std::filesystem::path(path).filename().string();
  if (!in) {
    MenuSettingsLoad out;
    Fault(out, name, "(file)", "cannot be read");
    return out;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseMenuSettings(text.str(), name);
}
