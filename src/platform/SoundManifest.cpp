/*
 * Turns the manifest text into a map of clips, judging each entry by itself: a bad one adds a
 * fault and is skipped, and the rest still load.
 */
#include "platform/SoundManifest.h"

#include <nlohmann/json.hpp>

namespace {
bool IsBareFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Unsigned bytes keep UTF-8 names acceptable; as signed values, bytes from 0x80 up would compare
  // below 0x20.
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  return true;
}
}  // namespace

std::optional<SoundManifest> SoundManifest::Parse(std::string_view jsonText) {
  const nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
  // The order matters: indexing a const object by an absent key is undefined, so contains goes
  // first.
  if (j.is_discarded() || !j.is_object() || !j.contains("sounds") || !j["sounds"].is_object()) return std::nullopt;
  SoundManifest m;
  for (const auto& [name, entry] : j["sounds"].items()) {
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
      m.faults.push_back(name + ": no file");
      continue;
    }
    Clip clip;
    clip.file = entry["file"].get<std::string>();
    if (!IsBareFileName(clip.file)) {
      m.faults.push_back(name + ": file must be a plain file name in the sound folder");
      continue;
    }
    if (entry.contains("loop")) {
      if (!entry["loop"].is_boolean()) {
        m.faults.push_back(name + ": loop must be true or false");
        // A wrong loop value drops the whole clip, not just the flag.
        continue;
      }
      clip.loop = entry["loop"].get<bool>();
    }
    m.clips.emplace(name, std::move(clip));
  }
  return m;
}
