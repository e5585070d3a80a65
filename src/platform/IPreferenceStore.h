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

  // The store as the next Flush will write it, with a generation that grows with every
  // write. The save file carries it: a reward's claim waits here while the save that pays
  // it is written, and a crash between the save and the Flush would otherwise keep the
  // coins but not the claim. Empty when the store keeps no such record.
  virtual std::string Snapshot() const { return {}; }
  // Takes a snapshot carried by the save when it is newer than what the store holds
  // (the Flush after that save never happened); true when it was taken.
  virtual bool AdoptIfNewer(std::string_view /*snapshot*/) { return false; }
};
