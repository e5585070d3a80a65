/*
 * Serves typed preferences from a map that is filled from an encoded JSON file on first use. Edits
 * change the map and raise dirty_; Flush turns the map into a document and writes it under the
 * next generation number. Snapshot and AdoptIfNewer use that number to compare the file with a
 * copy held elsewhere, and the higher one wins.
 */
#include "platform/local/LocalPreferenceStore.h"

#include <charconv>

#include "platform/Log.h"
#include "platform/Obfuscation.h"
#include "platform/Utf.h"
#include "platform/local/JsonFile.h"

namespace {
constexpr const char* kLocalPreferenceStoreTag = "[LocalPreferenceStore]";
}

LocalPreferenceStore::LocalPreferenceStore(IFileSystem& files, std::string key)
    : files_(files), path_(files.DataPath(FileName)), key_(std::move(key)) {}

// Saves what is still pending, so the file system passed in must outlive the store.
LocalPreferenceStore::~LocalPreferenceStore() {
  if (dirty_) Flush();
}

// The length is counted on the decoded text, not in bytes, and a mismatch only warns: the key is
// still taken. Before the first read nothing needs marking, as the file will be decoded with the
// new key.
void LocalPreferenceStore::SetKey(std::string_view key) {
  if (utf::FromUtf8Lenient(key).size() != KeyLength)
    Log::Warning("{} The key should be {} characters long, not {}", kLocalPreferenceStoreTag, KeyLength,
                 utf::FromUtf8Lenient(key).size());
  if (key == key_) return;
  // Values already read were decoded with the old key; the next flush re-encodes them.
  if (loaded_ && !values_.empty()) dirty_ = true;
  key_ = std::string(key);
}

void LocalPreferenceStore::EnsureLoaded() const {
  if (loaded_) return;
  // Set before the read, so the file is read at most once, whatever it holds.
  loaded_ = true;
  ReadDocument(jsonfile::ReadObject(files_, path_, kLocalPreferenceStoreTag));
}

// Replaces all values and the generation, which is 0 if the document has none. It is const because
// the getters load lazily through it, hence the mutable members.
void LocalPreferenceStore::ReadDocument(const nlohmann::json& doc) const {
  values_.clear();
  generation_ = 0;
  for (const auto& [name, stored] : doc.items()) {
    if (name == kGenerationMember) {
      if (stored.is_number_integer()) generation_ = stored.get<int64_t>();
      continue;
    }
    std::optional<std::string> plain;
    // The same call encodes in Document. A non-string member or a failed decode leaves the text
    // empty, matches neither prefix and ends at the warning below.
    if (stored.is_string()) plain = ObfuscateUtf8(stored.get_ref<const std::string&>(), key_);
    std::string_view text = plain ? std::string_view(*plain) : std::string_view();
    if (text.starts_with("s:")) {
      values_[name] = std::string(text.substr(2));
      continue;
    }
    if (text.starts_with("i:")) {
      int32_t v = 0;
      auto body = text.substr(2);
      auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
      // The whole body must be a number that fits: "i:12x" stops early and "i:3000000000" is out
      // of range, so both are skipped.
      if (ec == std::errc() && end == body.data() + body.size() && !body.empty()) {
        values_[name] = v;
        continue;
      }
    }
    Log::Warning("{} Unreadable value of {} skipped", kLocalPreferenceStoreTag, name);
  }
}

// The prefix keeps the type across a round trip: the integer 5 becomes "i:5" and the string "5"
// becomes "s:5" before encoding.
nlohmann::json LocalPreferenceStore::Document(int64_t generation) const {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [name, value] : values_) {
    std::string typed = std::holds_alternative<int32_t>(value) ? "i:" + std::to_string(std::get<int32_t>(value))
                                                               : "s:" + std::get<std::string>(value);
    doc[name] = ObfuscateUtf8(typed, key_).value_or("");  // values are valid UTF-8 by construction
  }
  doc[kGenerationMember] = generation;
  return doc;
}

std::string LocalPreferenceStore::Snapshot() const {
  EnsureLoaded();
  // Unsaved changes carry the number the next Flush will write. With 7 on disk, a changed store
  // gives 8; once that flush succeeds, the snapshot is no longer newer and is not adopted.
  return Document(dirty_ ? generation_ + 1 : generation_).dump();
}

bool LocalPreferenceStore::AdoptIfNewer(std::string_view snapshot) {
  EnsureLoaded();
  if (snapshot.empty()) return false;
  // Parsing without exceptions: bad text yields a discarded value, which the is_object test
  // rejects.
  const auto doc = nlohmann::json::parse(snapshot, nullptr, false);
  if (!doc.is_object() || !doc.contains(kGenerationMember) || !doc[kGenerationMember].is_number_integer()) return false;
  const int64_t theirs = doc[kGenerationMember].get<int64_t>();
  // An equal number means the same write, so the local values stay. Adopting replaces everything,
  // unsaved local changes included. With 7 here and 8 in the snapshot, generation_ ends at 7 and
  // the next Flush writes 8.
  if (theirs <= generation_) return false;
  Log::Warning("{} The save holds newer preferences (write {} against {}): the last write before a stop did not "
               "land; they are taken.", kLocalPreferenceStoreTag, theirs, generation_);
  ReadDocument(doc);
  generation_ = theirs - 1;  // written again by the next Flush, as that generation
  dirty_ = true;
  return true;
}

// A value stored as a string is not converted; the caller gets the default, and GetString treats
// integers likewise.
int32_t LocalPreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : defaultValue;
}

std::string LocalPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

void LocalPreferenceStore::Put(const std::string& key, Value value) {
  EnsureLoaded();
  auto it = values_.find(key);
  // Setting an equal value leaves the store unchanged. The comparison includes the type, so
  // replacing the integer 1 with the string "1" is a change.
  if (it != values_.end() && it->second == value) return;
  values_[key] = std::move(value);
  dirty_ = true;
}

void LocalPreferenceStore::SetInt(const std::string& key, int32_t value) { Put(key, value); }

void LocalPreferenceStore::SetString(const std::string& key, const std::string& value) {
  // Document relies on valid UTF-8 for encoding, so bad bytes are replaced on the way in.
  if (!utf::IsValidUtf8(value)) {
    Log::Warning("{} Value of {} is not valid UTF-8; invalid bytes replaced", kLocalPreferenceStoreTag, key);
    Put(key, utf::ToUtf8(utf::FromUtf8Lenient(value)));
    return;
  }
  Put(key, value);
}

bool LocalPreferenceStore::HasKey(const std::string& key) const {
  EnsureLoaded();
  return values_.count(key) > 0;
}

void LocalPreferenceStore::DeleteKey(const std::string& key) {
  EnsureLoaded();
  if (values_.erase(key) > 0) dirty_ = true;
}

// The generation advances and dirty_ clears only after a successful write, so a failed one is
// retried later under the same number.
bool LocalPreferenceStore::Flush() {
  if (!dirty_) return true;
  if (!jsonfile::Write(files_, path_, Document(generation_ + 1))) {
    Log::Error("{} Preferences not saved; they stay pending", kLocalPreferenceStoreTag);
    return false;
  }
  ++generation_;
  dirty_ = false;
  return true;
}
