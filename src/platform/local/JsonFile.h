#pragma once
// The small JSON files the desktop services keep in the data folder.
#include <string>

#include <nlohmann/json.hpp>

class IFileSystem;

namespace jsonfile {

// The file's top-level object; an empty object when the file is missing. A file that is
// not a JSON object is logged under logTag (e.g. "[LocalGameServices]") and moved aside
// to "<path>.corrupt" so the next write does not destroy what may still be recovered.
nlohmann::json ReadObject(IFileSystem& files, const std::string& path, const std::string& logTag);

// Written whole and atomically; never throws (invalid UTF-8 in strings becomes U+FFFD).
bool Write(IFileSystem& files, const std::string& path, const nlohmann::json& value);

}  // namespace jsonfile
