/*
 * Turns the menu's JSON file into MenuSettings, starting from the defaults and overwriting only
 * fields that pass their check. Loading handles the file itself, then hands its text to the
 * parser, which can also be used alone on text in memory.
 */
#include "screens/MenuSettings.h"

#include <filesystem>

#include "platform/SettingsReader.h"

namespace {

const char* const kLogTag = "[MenuSettings]";

bool IsWebAddress(const std::string& s) { return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0; }

}  // namespace

MenuSettingsLoad ParseMenuSettings(std::string_view jsonText, const std::string& fileName) {
  MenuSettingsLoad out;
  SettingsReader r(fileName, out.faults, kLogTag, &out.missing);
  if (!r.Parse(jsonText)) return out;
  MenuSettings& s = out.settings;
  // A refused address is recorded as a fault and leaves the default socialUrl in place.
  const SettingsReader::Member webAddress = [&](const SettingsReader::Json& v, const std::string& field) {
    if (!v.is_string() || !IsWebAddress(v.get<std::string>())) r.Fault(field, "must be an http:// or https:// address");
    else s.socialUrl = v.get<std::string>();
  };
  r.Fields({{"socialUrl", webAddress},
            {"shareMessage", r.NonEmptyText(s.shareMessage, "must be a text that is not empty")},
            {"waitNextUI", r.Seconds(s.waitNextUI, 0, 10)}});
  return out;
}

MenuSettingsLoad LoadMenuSettings(const std::string& path) {
  std::error_code ec;
  // With the error code overload, a path that can't be examined doesn't throw; it counts as absent
  // and yields defaults without a fault.
  if (!std::filesystem::exists(path, ec)) return {};
  const std::string name = std::filesystem::path(path).filename().string();
  std::string text;
  if (!SettingsReader::ReadFile(path, text)) {
    MenuSettingsLoad out;
    SettingsReader(name, out.faults, kLogTag).Fault("(file)", "cannot be read");
    return out;
  }
  return ParseMenuSettings(text, name);
}
