// The bytes of a save file, loaded at start-up by a controller on a small catalog.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/WordSearchController.h"
#include "platform/Base64.h"
#include "platform/Log.h"
#include "platform/Obfuscation.h"
#include "platform/testing/MemoryFileSystem.h"
#include "platform/testing/MemoryPreferenceStore.h"

namespace {
catalog::Catalog SmallCatalog() {
  catalog::Catalog c;
  catalog::ModeInfo m;
  m.modeName = "Normal";
  catalog::ModeInfo t = m;
  t.modeName = "Timed";
  t.isTimed = true;
  c.modeInfos = {m, t};
  catalog::DifficultyInfo d;
  d.difficultyName = "Easy";
  d.boardRowSize = d.boardColumnSize = 10;
  d.maxWords = 8;
  d.minWordLength = 3;
  d.maxWordLength = 6;
  c.difficultyInfos = {d};
  c.categoryInfos = {{"animals", 0, "", "", 0}, {"fruits", 1, "", "", 0}};
  catalog::CharInfo a;
  a.charName = "fox";
  c.charInfos = {a};
  c.dailyCharInfos = {a};
  c.fontInfos = {catalog::FontInfo{"Classic", "", "", "", ""}};
  c.bgInfos = {catalog::BgInfo{"Meadow", "", {}}};
  return c;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Log::SetSuppressed(true);
  static const catalog::Catalog catalog = SmallCatalog();
  MemoryFileSystem files;
  MemoryPreferenceStore prefs;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  // Input that starts like a JSON document is encoded the way Save does, so the fuzzer
  // reaches the reader as well as the decoding layers.
  if (!bytes.empty() && bytes[0] == '{') {
    if (auto scrambled = ObfuscateUtf8(bytes, catalog.prefsKey)) bytes = base64::Encode(*scrambled);
  }
  files.WriteFile(files.DataFolder() + "/save_data.json", bytes);
  Services services;
  services.files = &files;
  services.prefs = &prefs;
  WordSearchController controller(catalog, services);
  // Whatever was restored must hold together for the rest of the game.
  if (const Board* b = controller.ActiveBoard()) {
    if (static_cast<int>(b->boardCharacters.size()) != b->rowSize) __builtin_trap();
    if (b->wordPlacements.size() != b->usedWords.size()) __builtin_trap();
    for (const auto& p : b->wordPlacements)
      for (size_t i = 0; i < p->word.size(); ++i) {
        const int r = p->startingPosition.row + static_cast<int>(i) * p->verticalDirection;
        const int c = p->startingPosition.col + static_cast<int>(i) * p->horizontalDirection;
        if (!b->Contains(Position(r, c)) || b->boardCharacters[size_t(r)][size_t(c)] != p->word[i]) __builtin_trap();
      }
  }
  if (controller.GetCoins() < 0 || controller.GetHints() < 0) __builtin_trap();
  controller.Save();
  return 0;
}
