#include "platform/local/JsonFile.h"

#include "platform/IFileSystem.h"
#include "platform/Log.h"

namespace jsonfile {

nlohmann::json ReadObject(IFileSystem& files, const std::string& path, const std::string& logTag) {
  auto text = files.ReadFile(path);
  if (!text && files.Exists(path)) {
    // Too large or no regular file: kept aside, so the next write does not fail on it.
    Log::Error("{} {} cannot be read; moved aside to {}", logTag, path, files.KeepAside(path));
  }
  if (!text) return nlohmann::json::object();
  auto parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Error("{} {} is damaged; moved aside to {}", logTag, path, files.KeepAside(path));
    return nlohmann::json::object();
  }
  return parsed;
}

bool Write(IFileSystem& files, const std::string& path, const nlohmann::json& value) {
  return files.WriteFile(path, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace jsonfile
