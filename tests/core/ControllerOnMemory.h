#pragma once
// Controllers on the standard catalog over in-memory files, made again at will as a
// restart would; with preferences and a clock, the save file as the game reads and writes it.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ControllerFixture.h"
#include "platform/Base64.h"
#include "platform/Obfuscation.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/MemoryFileSystem.h"
#include "platform/testing/MemoryPreferenceStore.h"

namespace fixture {

class ControllerOnFiles : public ::testing::Test {
 protected:
  explicit ControllerOnFiles(std::string tag) : tag_(std::move(tag)) {}
  void SetUp() override {
    dir = MakeTempDir(tag_);
    services.files = &files;
  }
  // A controller on the same files; `c`, if any, goes first (saving, as at shutdown).
  std::unique_ptr<WordSearchController> Make() {
    c.reset();
    return std::make_unique<WordSearchController>(StandardCatalog(dir), services);
  }

  std::filesystem::path dir;
  MemoryFileSystem files;
  Services services;
  std::unique_ptr<WordSearchController> c;

 private:
  std::string tag_;
};

class SavedController : public ControllerOnFiles {
 protected:
  using ControllerOnFiles::ControllerOnFiles;
  // The controller saves as it goes: before the preferences and clock it uses.
  ~SavedController() override { c.reset(); }
  void SetUp() override {
    ControllerOnFiles::SetUp();
    services.prefs = &prefs;
    services.clock = &clock;
  }
  std::string SavePath() const { return files.DataFolder() + "/save_data.json"; }
  // A save text as it is stored: obfuscated, then base64.
  static std::string Encoded(const std::string& jsonText) {
    return base64::Encode(*ObfuscateUtf8(jsonText, catalog::Catalog{}.prefsKey));
  }
  void WriteJson(const std::string& jsonText) { files.WriteFile(SavePath(), Encoded(jsonText)); }
  // The save as a fresh start would find it on disk now (null when there is none).
  nlohmann::json DocOnDisk() {
    auto bytes = files.ReadFile(SavePath());
    if (!bytes) return nlohmann::json();
    return nlohmann::json::parse(*ObfuscateUtf8(*base64::Decode(*bytes), catalog::Catalog{}.prefsKey));
  }

  MemoryPreferenceStore prefs;
  ManualClock clock;
};

}  // namespace fixture
