#pragma once
// The protected preference store on the desktop: one JSON object in "prefs.dat" in the
// data folder, key names in clear, each value typed ("i:" or "s:" prefix) and scrambled
// with ObfuscateText, and the member "#generation", counting the writes. Changes are kept
// in memory and written whole, atomically, by Flush (and by the destructor), so a value
// set every frame costs no disk write.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/IFileSystem.h"
#include "platform/IPreferenceStore.h"

class LocalPreferenceStore : public IPreferenceStore {
 public:
  static constexpr const char* FileName = "prefs.dat";
  static constexpr const char* DefaultKey = "WSgame#Prefs2026!x";
  static constexpr size_t KeyLength = 18;
  static constexpr const char* kGenerationMember = "#generation";

  // The file is read on first use, with the key in force then.
  explicit LocalPreferenceStore(IFileSystem& files, std::string key = DefaultKey);
  ~LocalPreferenceStore() override;
  LocalPreferenceStore(const LocalPreferenceStore&) = delete;
  LocalPreferenceStore& operator=(const LocalPreferenceStore&) = delete;

  void SetKey(std::string_view key) override;
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
  void SetInt(const std::string& key, int32_t value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  bool Flush() override;
  std::string Snapshot() const override;
  bool AdoptIfNewer(std::string_view snapshot) override;

  bool HasPendingChanges() const { return dirty_; }

 private:
  using Value = std::variant<int32_t, std::string>;
  void EnsureLoaded() const;
  void Put(const std::string& key, Value value);
  // The file's object for these values and this generation.
  nlohmann::json Document(int64_t generation) const;
  void ReadDocument(const nlohmann::json& doc) const;

  IFileSystem& files_;
  std::string path_;
  std::string key_;
  mutable std::map<std::string, Value> values_;
  mutable bool loaded_ = false;
  mutable int64_t generation_ = 0;  // of the values on disk
  bool dirty_ = false;
};
