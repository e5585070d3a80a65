#pragma once
// The protected key/value store: integers and strings kept across runs, stored
// scrambled with the store's key. SetKey is called once at start-up, before any other
// operation. Reading a key with the other type gives the default.
#include <cstdint>
#include <string>
#include <string_view>

class IPreferenceStore {
 public:
  virtual ~IPreferenceStore() = default;

  virtual void SetKey(std::string_view key) = 0;

  virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
  virtual void SetInt(const std::string& key, int32_t value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  // Writes pending changes to storage; false when that failed (the changes stay pending).
  virtual bool Flush() = 0;
};
