// The save file: JSON text, scrambled, UTF-8, Base64; written whole and atomically.
#include <algorithm>
#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/BoardForm.h"
#include "core/JsonRead.h"
#include "core/JsonText.h"
#include "core/WordSearchController.h"
#include "platform/Base64.h"
#include "platform/IClock.h"
#include "platform/IFileSystem.h"
#include "platform/IPreferenceStore.h"
#include "platform/Log.h"
#include "platform/Obfuscation.h"
#include "platform/Utf.h"

namespace {
// A save file is a few kilobytes; anything far larger is not ours and is not parsed.
constexpr size_t kMaxSaveFileBytes = 8u << 20;
using json = nlohmann::json;
using namespace jsonread;

void WriteStringList(JsonTextWriter& w, const char* key, const std::vector<std::string>& list) {
  w.Key(key);
  w.BeginArray();
  for (const auto& s : list) w.String(s);
  w.EndArray();
}

}  // namespace

std::string WordSearchController::SaveFilePath() const {
  const std::string folder = services_.files ? services_.files->DataFolder() : std::string(".");
  return folder + "/" + SaveFileName;
}

std::string WordSearchController::BuildSaveJson() {
  JsonTextWriter w;
  w.BeginObject();
  w.Key("SelectedModeIndex"); w.Int(std::max(0, SelectedModeIndex()));
  w.Key("SelectedDifficultyIndex"); w.Int(std::max(0, SelectedDifficultyIndex()));
  w.Key("SelectedCharType"); w.Int(selectedCharType);
  w.Key("SelectedCharIndex"); w.Int(std::max(0, SelectedCharIndex()));
  w.Key("SelectedFontIndex"); w.Int(std::max(0, SelectedFontIndex()));
  w.Key("SelectedBgIndex"); w.Int(std::max(0, SelectedBgIndex()));
  auto activeIndex = [](const auto& list, const auto* item) -> int {
    if (!item || list.empty() || item < list.data() || item >= list.data() + list.size()) return -1;
    return static_cast<int>(item - list.data());
  };
  w.Key("ActiveModeIndex"); w.Int(activeIndex(modeInfos, activeMode));
  w.Key("ActiveDifficultyIndex"); w.Int(activeIndex(difficultyInfos, activeDifficulty));
  w.Key("ActiveCategoryIndex"); w.Int(activeIndex(categoryInfos, activeCategory));
  w.Key("ActiveSeqIndex"); w.Int(activeSeqIndex);
  w.Key("TimeLeft"); w.Float(timeLeft);
  w.Key("LevelsToStartBeforeAd"); w.Int(LevelsToStartBeforeAd);
  w.Key("Coins"); w.Int(GetCoins());
  w.Key("Hints"); w.Int(GetHints());
  w.Key("SoundToggle"); w.Int(soundToggle);
  w.Key("CharSoundToggle"); w.Int(charSoundToggle);
  w.Key("EnableVibrations"); w.Int(EnableVibrations);
  w.Key("Tutorial"); w.Int(tutorial ? 1 : 0);
  w.Key("Newcomer"); w.Int(newcomer ? 1 : 0);
  if (saveGamePlay) {
    w.Key("ActiveBoardState"); w.Int(static_cast<int>(activeBoardState));
    w.Key("FoundWords");
    w.BeginArray();
    for (const auto& f : foundWords) w.String(utf::ToUtf8(f));
    w.EndArray();
    w.Key("ActiveBoard");
    if (activeBoard) {
      WriteBoardForm(w, *activeBoard);
    } else {
      w.String("null");
    }
  }
  WriteStringList(w, "BuyChars", buyChar);
  WriteStringList(w, "BuyCategorys", buyCategory);
  WriteStringList(w, "BadgeChars", badgeChar);
  WriteStringList(w, "BadgeCategorys", badgeCategory);
  WriteStringList(w, "CompleteAchievements", completeAchievement);
  w.Key("PlayCount");
  w.BeginArray();
  std::string logText;
  for (const auto& [key, count] : playCounts_) {
    std::string entry = key + ":" + std::to_string(count);
    logText += "\r\n" + entry;
    w.String(entry);
  }
  w.EndArray();
  w.EndObject();
  Log::Info("File Save " + logText);
  return w.Text();
}

void WordSearchController::Save() {
  if (services_.files) WriteSaveFile(BuildSaveJson());
}

void WordSearchController::WriteSaveFile(const std::string& jsonText) {
  if (!services_.files) return;
  const std::u16string scrambled = ObfuscateText(utf::FromUtf8Lenient(jsonText), content_.prefsKey);
  const std::string encoded = base64::Encode(utf::ToUtf8(scrambled));
  if (!services_.files->WriteFile(SaveFilePath(), encoded))
    Log::Error("[WordSearchController] Could not write the save file; the previous one is kept.");
}

void WordSearchController::MoveCorruptSaveAside(const std::string& reason) {
  const std::string path = SaveFilePath();
  Log::Error("[WordSearchController] The save file cannot be read ({}); it is kept as {}.corrupt and the game starts "
             "afresh.", reason, path);
  if (services_.files) services_.files->Rename(path, path + ".corrupt");
}

void WordSearchController::LoadSave() {
  if (!services_.files) return;
  const std::string path = SaveFilePath();
  if (!services_.files->Exists(path)) return;
  auto bytes = services_.files->ReadFile(path);
  if (!bytes) {
    Log::Error("[WordSearchController] The save file exists but cannot be read: " + path);
    return;
  }
  if (bytes->size() > kMaxSaveFileBytes) return MoveCorruptSaveAside("too large");
  auto decoded = base64::Decode(*bytes);
  if (!decoded) return MoveCorruptSaveAside("not Base64");
  auto scrambled = utf::FromUtf8(*decoded);
  if (!scrambled) return MoveCorruptSaveAside("not UTF-8");
  const std::string jsonText = utf::ToUtf8(ObfuscateText(*scrambled, content_.prefsKey));
  if (!ApplySaveJson(jsonText)) return MoveCorruptSaveAside("not JSON");
}

bool WordSearchController::ApplySaveJson(const std::string& jsonText) {
  json doc = json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;

  // Selection.
  auto pick = [](auto& list, int index, auto*& target) {
    if (index >= 0 && index < static_cast<int>(list.size())) target = &list[static_cast<size_t>(index)];
  };
  pick(modeInfos, IntOf(doc, "SelectedModeIndex"), selectedMode);
  pick(difficultyInfos, IntOf(doc, "SelectedDifficultyIndex"), selectedDifficulty);
  const int charType = IntOf(doc, "SelectedCharType");
  const int charIndex = IntOf(doc, "SelectedCharIndex");
  if (charType == 0 || charType == 1) {
    auto& list = charType == 0 ? charInfos : dailyCharInfos;
    if (charIndex >= 0 && charIndex < static_cast<int>(list.size())) {
      selectedChar = &list[static_cast<size_t>(charIndex)];
      selectedCharType = charType;
    }
  }
  Log::Info(" selectedChatType {} selectedCharIndex {}", charType, charIndex);
  pick(fontInfos, IntOf(doc, "SelectedFontIndex"), selectedFont);
  pick(bgInfos, IntOf(doc, "SelectedBgIndex"), selectedBg);

  // The active board's catalog entries.
  pick(modeInfos, IntOf(doc, "ActiveModeIndex"), activeMode);
  pick(difficultyInfos, IntOf(doc, "ActiveDifficultyIndex"), activeDifficulty);
  pick(categoryInfos, IntOf(doc, "ActiveCategoryIndex"), activeCategory);

  activeSeqIndex = IntOf(doc, "ActiveSeqIndex");
  timeLeft = static_cast<float>(DoubleOf(doc, "TimeLeft"));
  LevelsToStartBeforeAd = IntOf(doc, "LevelsToStartBeforeAd");
  coins_.Set(IntOf(doc, "Coins"));
  hints_.Set(IntOf(doc, "Hints"));
  soundToggle = IntOf(doc, "SoundToggle");
  charSoundToggle = IntOf(doc, "CharSoundToggle");
  EnableVibrations = IntOf(doc, "EnableVibrations");
  tutorial = IntOf(doc, "Tutorial") == 1;
  newcomer = IntOf(doc, "Newcomer") == 1;

  if (saveGamePlay) {
    const int state = IntOf(doc, "ActiveBoardState");
    activeBoardState = (state >= 0 && state <= static_cast<int>(BoardState::TimesUp)) ? static_cast<BoardState>(state)
                                                                                        : BoardState::None;
    for (const auto& f : ListOf(doc, "FoundWords")) {
      std::u16string word = utf::FromUtf8Lenient(ElementText(f));
      if (!IsFound(word)) foundWords.push_back(std::move(word));
    }
    auto it = doc.find("ActiveBoard");
    if (it != doc.end() && !(it->is_string() && it->get_ref<const std::string&>() == "null")) {
      if (auto board = ReadBoardForm(*it)) {
        activeBoard = std::move(*board);
      } else {
        Log::Warning("[WordSearchController] The saved board is damaged and is not restored.");
        activeBoardState = BoardState::None;
        foundWords.clear();
      }
    }
    // A board state without a board, or without its catalog entries, cannot be played.
    if ((!activeBoard || !activeMode || !activeDifficulty || !activeCategory) && activeBoardState != BoardState::None) {
      activeBoardState = BoardState::None;
    }
  }

  auto appendNew = [](std::vector<std::string>& list, const json& elements) {
    for (const auto& e : elements) {
      std::string s = ElementText(e);
      if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(std::move(s));
    }
  };
  appendNew(buyChar, ListOf(doc, "BuyChars"));
  appendNew(buyCategory, ListOf(doc, "BuyCategorys"));
  appendNew(badgeChar, ListOf(doc, "BadgeChars"));
  appendNew(badgeCategory, ListOf(doc, "BadgeCategorys"));
  appendNew(completeAchievement, ListOf(doc, "CompleteAchievements"));

  std::string logText;
  for (const auto& e : ListOf(doc, "PlayCount")) {
    const std::string entry = ElementText(e);
    logText += "\r\n" + entry;
    const auto colon = entry.find(':');
    const std::string key = entry.substr(0, colon);
    if (playCountIndex_.count(key)) continue;
    int32_t count = 0;
    if (colon != std::string::npos) {
      const char* b = entry.data() + colon + 1;
      const char* e2 = entry.data() + entry.size();
      auto [p, ec] = std::from_chars(b, e2, count);
      if (ec != std::errc() || p != e2) count = 0;
    }
    playCountIndex_.emplace(key, playCounts_.size());
    playCounts_.emplace_back(key, count);
  }
  Log::Info("File Load " + logText);
  return true;
}

void WordSearchController::SaveInstallDate() {
  if (!services_.prefs) return;
  strInstallDate = services_.prefs->GetString("InstallDate", "");
  if (strInstallDate.empty() && services_.clock) {
    const DateTime now = services_.clock->NowLocal();
    strInstallDate = fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", now.Year(), now.Month(), now.Day(), now.Hour(),
                                 now.Minute(), now.Second());
    services_.prefs->SetString("InstallDate", strInstallDate);
    services_.prefs->Flush();
  }
  Log::Info("SaveInstallDate " + strInstallDate);
}

void WordSearchController::OnApplicationPause(bool paused) {
  if (paused) Save();
  PowerSaving(paused);
  if (!paused) ActivateApp();
}
