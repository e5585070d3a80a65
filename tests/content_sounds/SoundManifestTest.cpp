// The shipped sound folder must hold a clip for every name the game plays, for every
// avatar of the shipped catalog. tools/make-sounds regenerates it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = fs::path(WORDSEARCH_SOURCE_DIR) / "content";
const fs::path kSounds = kContent / "sounds";

// Looping clips are started with PlayMusic; everything else plays once.
const std::map<std::string, bool> kEffects = {
    {"CLICK", false},       {"Cha_Enter", false},     {"Success", false},
    {"Fail", false},        {"Stage_Clear", false},   {"Stage_Fail", false},
    {"Clock_Warning", true}, {"Hint_Loop", true},
};
const char* const kVoiceSuffixes[] = {"_Success", "_Fail"};
// Every shipped language but English has its own voice clips ("<avatar>_Success.es").
const char* const kVoiceLanguages[] = {"es", "fr", "de", "pt_BR", "it"};

// Reports trouble as a non-fatal failure and still returns a value, since ASSERT cannot be used in
// a function that returns one. An unopened file gives a null value and malformed text a discarded
// one, so callers must check the shape before using it.
json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  if (!in) {
    ADD_FAILURE() << "cannot open " << path;
    return json();
  }
  json j = json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) ADD_FAILURE() << path << " is not valid JSON";
  return j;
}

// Collects names from the regular list, then the daily one, exactly as spelt, because clip names
// are built from them. A missing list or a nameless avatar is recorded as a failure and skipped,
// so the remaining names are still checked.
std::vector<std::string> AvatarNames(const json& catalog) {
  std::vector<std::string> names;
  for (const char* list : {"charInfos", "dailyCharInfos"}) {
    // contains has to come first: indexing a const JSON object with an absent key is undefined.
    if (!catalog.contains(list) || !catalog[list].is_array()) {
      ADD_FAILURE() << "catalog has no list " << list;
      continue;
    }
    for (const json& info : catalog[list]) {
      if (info.contains("charName") && info["charName"].is_string()) {
        names.push_back(info["charName"].get<std::string>());
      } else {
        ADD_FAILURE() << list << " holds an avatar without a charName";
      }
    }
  }
  return names;
}

// Both JSON files are parsed once and shared by the tests, which compare the names derived from
// the catalog with those the manifest lists.
class SoundManifest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    catalog_ = new json(ReadJson(kContent / "catalog.json"));
    manifest_ = new json(ReadJson(kSounds / "manifest.json"));
  }
  static void TearDownTestSuite() {
    delete catalog_;
    delete manifest_;
  }

  // name -> whether it loops, for every name the game can ask for
  static std::map<std::string, bool> Required() {
    // Each avatar adds 12 names: two suffixes, each in English without a tag and in five tagged
    // languages, such as Mia_Success and Mia_Success.es. emplace keeps an existing entry, so a
    // voice name equal to an effect would silently take over the effect's loop flag;
    // NoVoiceClipNameIsAnEffectName rules that out.
    std::map<std::string, bool> names = kEffects;
    for (const std::string& avatar : AvatarNames(*catalog_)) {
      for (const char* suffix : kVoiceSuffixes) {
        names.emplace(avatar + suffix, false);
        for (const char* language : kVoiceLanguages) names.emplace(avatar + suffix + "." + language, false);
      }
    }
    return names;
  }

  static const json& Sounds() {
    // Static because the function returns a reference, which has to outlive the call.
    static const json empty = json::object();
    if (!manifest_->contains("sounds") || !(*manifest_)["sounds"].is_object()) {
      ADD_FAILURE() << "manifest has no \"sounds\" object";
      return empty;
    }
    return (*manifest_)["sounds"];
  }

  static json* catalog_;
  static json* manifest_;
};

json* SoundManifest::catalog_ = nullptr;
json* SoundManifest::manifest_ = nullptr;

TEST_F(SoundManifest, CatalogHasAvatarsInBothLists) {
  ASSERT_TRUE(catalog_->is_object());
  // A key that is absent reads as null, and null counts as empty, so a missing list fails just
  // like an empty one.
  EXPECT_FALSE((*catalog_)["charInfos"].empty());
  EXPECT_FALSE((*catalog_)["dailyCharInfos"].empty());
}

TEST_F(SoundManifest, ListsEveryNameTheGamePlaysWithItsLoopFlag) {
  const json& sounds = Sounds();
  for (const auto& [name, loops] : Required()) {
    SCOPED_TRACE(name);
    // Stops at the first name without a clip, because the checks after it read that entry.
    ASSERT_TRUE(sounds.contains(name)) << "no clip for " << name << "; run tools/make-sounds";
    const json& entry = sounds[name];
    ASSERT_TRUE(entry.is_object());
    ASSERT_TRUE(entry.contains("loop") && entry["loop"].is_boolean());
    EXPECT_EQ(entry["loop"].get<bool>(), loops);
  }
}

TEST_F(SoundManifest, ListsNoClipOfAnAvatarThatIsGone) {
  const std::map<std::string, bool> required = Required();
  // The reverse of the previous test: together they require the manifest's names to be exactly the
  // required set, with no extras left behind.
  for (const auto& [name, entry] : Sounds().items()) {
    EXPECT_TRUE(required.contains(name)) << name << " is stale; run tools/make-sounds";
  }
}

// A voice clip named like an effect would make one name stand for two clips.
TEST_F(SoundManifest, NoVoiceClipNameIsAnEffectName) {
  for (const std::string& avatar : AvatarNames(*catalog_)) {
    for (const char* suffix : kVoiceSuffixes) {
      // An avatar called "Stage" would fail here, since its "_Fail" clip would be Stage_Fail,
      // already an effect.
      EXPECT_FALSE(kEffects.contains(avatar + suffix)) << "avatar " << avatar;
    }
  }
}

TEST_F(SoundManifest, EveryFileIsAnOggVorbisClipInsideTheSoundFolder) {
  std::set<std::string> files;
  for (const auto& [name, entry] : Sounds().items()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(entry.contains("file") && entry["file"].is_string());
    const std::string file = entry["file"].get<std::string>();
    // a bare file name: the manifest must not reach outside its folder
    EXPECT_EQ(fs::path(file).filename().string(), file);
    // The empty test comes first because front() on an empty string is undefined. The dot test
    // also refuses "..", which passes as a bare file name.
    EXPECT_FALSE(file.empty() || file.front() == '.');
    EXPECT_TRUE(file.ends_with(".ogg"));
    EXPECT_TRUE(files.insert(file).second) << file << " is shared by two names";

    const fs::path path = kSounds / file;
    ASSERT_TRUE(fs::is_regular_file(path)) << path << " is missing";
    EXPECT_GT(fs::file_size(path), 200u) << path << " is too small to hold audio";
    std::ifstream in(path, std::ios::binary);
    // Long enough for the first Ogg page's start: 27 fixed header bytes, 1 segment length and 1
    // packet type byte put "vorbis" at offset 29, and 29 + 6 = 35. If the file is shorter, the
    // unread bytes stay zero and the comparison fails.
    std::string head(35, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_EQ(head.substr(0, 4), "OggS");
    EXPECT_EQ(head.substr(29, 6), "vorbis") << path << " is not Vorbis";
  }
}

}  // namespace
