/*
 * Keeps preferences in one map whose entries hold either an integer or a string, and counts SetKey
 * and Flush calls. A setter replaces the entry whatever type it had; a getter returns the default
 * when the entry is missing or holds the other type. The key is only recorded and does not affect
 * the values.
 */
#pragma once
// The preference store in memory for tests; values are kept in clear.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/IPreferenceStore.h"

class MemoryPreferenceStore : public IPreferenceStore {
 public:
  using Value = std::variant<int32_t, std::string>;
  std::map<std::string, Value> values;
  std::string key;
  int setKeyCount = 0;
  int flushCount = 0;

  void SetKey(std::string_view k) override {
    key = std::string(k);
    ++setKeyCount;
  }
  int32_t GetInt(const std::string& k, int32_t defaultValue = 0) const override {
    auto it = values.find(k);
    if (it == values.end()) return defaultValue;
    // get_if yields null on the other type instead of throwing: after SetString("a", "5"),
    // GetInt("a", 7) returns 7.
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
  }
  void SetInt(const std::string& k, int32_t value) override { values[k] = value; }
  std::string GetString(const std::string& k, const std::string& defaultValue = "") const override {
    auto it = values.find(k);
    if (it == values.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
  }
  void SetString(const std::string& k, const std::string& value) override { values[k] = value; }
  bool HasKey(const std::string& k) const override { return values.count(k) > 0; }
  void DeleteKey(const std::string& k) override { values.erase(k); }
  bool Flush() override {
    ++flushCount;
    return true;
  }
};
