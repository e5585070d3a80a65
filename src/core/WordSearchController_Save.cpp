// The save file: JSON text, scrambled, UTF-8, Base64; written whole and atomically.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <tuple>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "core/Balance.h"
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

std::string WithoutBlanks(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out.push_back(c);
  return out;
}

// A list of names read once, each kept once, in a time linear in its length.
void AppendNew(std::vector<std::string>& list, const json& elements) {
  std::unordered_set<std::string> held(list.begin(), list.end());
  for (const auto& e : elements) {
    std::string s = ElementText(e);
    if (held.insert(s).second) list.push_back(std::move(s));
  }
}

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
  if (saveGamePlay && activeBoard && useHint && !hintWord_.empty()) {
    w.Key("HintWord");
    w.String(utf::ToUtf8(hintWord_));
  }
  // The preference store as it is about to be written: a claim stored there and paid in
  // this save cannot be lost to a stop between the two writes (LoadSave takes it back).
  if (services_.prefs) {
    if (const std::string store = services_.prefs->Snapshot(); !store.empty()) {
      w.Key("Preferences");
      w.String(store);
    }
  }
  // Members added after the first release, written only when in use so a player who
  // never uses them keeps the save file of the first release; older builds skip them.
  if (colorBlindPalette != 0) {
    w.Key("ColorBlindPalette"); w.Int(colorBlindPalette);
  }
  const ComfortSettings defaults;
  for (const auto& [key, value, fallback] : {std::tuple{"Theme", comfort.theme, defaults.theme},
                                              std::tuple{"Motion", comfort.motion, defaults.motion},
                                              std::tuple{"TextSize", comfort.textSize, defaults.textSize},
                                              std::tuple{"EffectsVolume", comfort.effectsVolume, defaults.effectsVolume},
                                              std::tuple{"VoicesVolume", comfort.voicesVolume, defaults.voicesVolume},
                                              std::tuple{"MusicVolume", comfort.musicVolume, defaults.musicVolume}})
    if (value != fallback) {
      w.Key(key); w.Int(value);
    }
  if (saveGamePlay && activeCategory && IsOwnCategory(activeCategory->categoryName)) {
    // An own list's index moves when an earlier list is removed; its name does not.
    w.Key("ActiveCategoryName"); w.String(activeCategory->categoryName);
  }
  if (saveGamePlay && activeBoard && activeBoardCode_) {
    w.Key("ActiveBoardCode"); w.String(*activeBoardCode_);
  }
  if (saveGamePlay && activeBoard) {
    if (elapsed_ > 0) {
      w.Key("ElapsedTime"); w.Float(static_cast<float>(elapsed_));
    }
    if (activeDailyDate_) {
      w.Key("ActiveDailyDate"); w.String(activeDailyDate_->Key());
    }
  }
  if (!stats_.Empty()) {
    w.Key("Stats");
    stats_.Write(w);
  }
  w.EndObject();
  Log::Info("File Save " + logText);
  return w.Text();
}

void WordSearchController::SaveProgress() {
  if (saveBatchDepth_ > 0) {
    saveWanted_ = true;
    return;
  }
  Save();
}

void WordSearchController::Save() {
  saveWanted_ = false;
  bool ok = true;
  if (services_.files) ok = WriteSaveFile(BuildSaveJson());
  // The store goes second: a reward's claim waits there for the save that pays it, so a
  // claim is never on disk without its coins.
  if (services_.prefs && !services_.prefs->Flush()) ok = false;
  lastSaveOk_ = ok;
  if (!ok && !saveFailureReported_) {
    saveFailureReported_ = true;
    InvokeEvent(OnSaveFailed);
  }
}

bool WordSearchController::WriteSaveFile(const std::string& jsonText) {
  if (!services_.files) return false;
  const std::u16string scrambled = ObfuscateText(utf::FromUtf8Lenient(jsonText), content_.prefsKey);
  const std::string encoded = base64::Encode(utf::ToUtf8(scrambled));
  if (services_.files->WriteFile(SaveFilePath(), encoded)) return true;
  Log::Error("[WordSearchController] Could not write the save file; the previous one is kept.");
  return false;
}

void WordSearchController::MoveCorruptSaveAside(const std::string& reason) {
  const std::string path = SaveFilePath();
  const std::string aside = services_.files ? services_.files->KeepAside(path) : std::string();
  Log::Error("[WordSearchController] The save file cannot be read ({}); it is kept as {} and the game starts "
             "afresh.", reason, aside.empty() ? path : aside);
}

void WordSearchController::LoadSave() {
  if (!services_.files) return;
  const std::string path = SaveFilePath();
  if (!services_.files->Exists(path)) return;
  // Too large, or no regular file (a folder, a FIFO, a link to a device): the file
  // system refuses it unread, and it is moved aside so no later start trips on it again.
  auto bytes = services_.files->ReadFile(path);
  if (!bytes) return MoveCorruptSaveAside("it cannot be read as a file");
  if (bytes->size() > kMaxSaveFileBytes) return MoveCorruptSaveAside("too large");
  // Edits that change no byte of the content (a byte-order mark, a final line feed, the
  // text wrapped over lines) are no damage.
  auto decoded = base64::Decode(WithoutBlanks(*bytes));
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
  if (const std::string name = TextOf(doc, "ActiveCategoryName"); !name.empty()) {
    // Compared cleaned too: a name written by an older game may have been cleaned since.
    const std::string cleaned = OwnWordLists::CleanName(name);
    activeCategory = nullptr;
    for (const auto& c : categoryInfos)
      if (c.categoryName == name || (!activeCategory && c.categoryName == cleaned && IsOwnCategory(cleaned)))
        activeCategory = &c;
  }
  colorBlindPalette = IntOf(doc, "ColorBlindPalette") == 1 ? 1 : 0;
  const auto comfortOf = [&doc](const char* key, int fallback) { return doc.contains(key) ? IntOf(doc, key) : fallback; };
  ComfortSettings read;
  read.theme = comfortOf("Theme", read.theme);
  read.motion = comfortOf("Motion", read.motion);
  read.textSize = comfortOf("TextSize", read.textSize);
  read.effectsVolume = comfortOf("EffectsVolume", read.effectsVolume);
  read.voicesVolume = comfortOf("VoicesVolume", read.voicesVolume);
  read.musicVolume = comfortOf("MusicVolume", read.musicVolume);
  comfort = read.Clamped();

  activeSeqIndex = IntOf(doc, "ActiveSeqIndex");
  timeLeft = static_cast<float>(DoubleOf(doc, "TimeLeft"));
  LevelsToStartBeforeAd = IntOf(doc, "LevelsToStartBeforeAd");
  // A balance out of range (an edited file) is brought back inside it.
  coins_.Set(balance::Clamp(IntOf(doc, "Coins")));
  hints_.Set(balance::Clamp(IntOf(doc, "Hints")));
  soundToggle = IntOf(doc, "SoundToggle");
  charSoundToggle = IntOf(doc, "CharSoundToggle");
  EnableVibrations = IntOf(doc, "EnableVibrations");
  tutorial = IntOf(doc, "Tutorial") == 1;
  newcomer = IntOf(doc, "Newcomer") == 1;

  if (const auto it = doc.find("Stats"); it != doc.end()) stats_.Read(*it);
  if (saveGamePlay) RestoreActiveBoard(doc);
  if (services_.prefs) services_.prefs->AdoptIfNewer(TextOf(doc, "Preferences"));

  AppendNew(buyChar, ListOf(doc, "BuyChars"));
  AppendNew(buyCategory, ListOf(doc, "BuyCategorys"));
  AppendNew(badgeChar, ListOf(doc, "BadgeChars"));
  AppendNew(badgeCategory, ListOf(doc, "BadgeCategorys"));
  AppendNew(completeAchievement, ListOf(doc, "CompleteAchievements"));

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

void WordSearchController::RestoreActiveBoard(const nlohmann::json& doc) {
  const int state = IntOf(doc, "ActiveBoardState");
  activeBoardState = (state >= 0 && state <= static_cast<int>(BoardState::TimesUp)) ? static_cast<BoardState>(state)
                                                                                      : BoardState::None;
  // A generation does not outlive the run that started it.
  if (activeBoardState == BoardState::Generating) activeBoardState = BoardState::None;
  auto it = doc.find("ActiveBoard");
  if (it == doc.end() || (it->is_string() && it->get_ref<const std::string&>() == "null")) {
    if (activeBoardState != BoardState::None) activeBoardState = BoardState::None;
    return;
  }
  // A restored board is played at once (or continued from the title): every part of it is
  // checked first. One that fails is dropped with its state and found words; the rest of
  // the save stands.
  auto drop = [this](const std::string& why) {
    Log::Warning("[WordSearchController] The saved board is not restored: {}.", why);
    activeBoard.reset();
    activeBoardState = BoardState::None;
    foundWords.clear();
    activeSeqIndex = 0;
    timeLeft = 0;
  };
  std::string problem;
  std::optional<Board> board = ReadBoardForm(*it, &problem);
  if (!board) return drop(problem);
  if (!activeMode || !activeDifficulty || !activeCategory) return drop("its mode, difficulty or category is unknown");
  std::unordered_set<std::u16string> words(board->usedWords.begin(), board->usedWords.end());
  std::unordered_set<std::u16string> found;
  for (const auto& f : ListOf(doc, "FoundWords")) {
    std::u16string word = utf::FromUtf8Lenient(ElementText(f));
    if (!words.count(word)) return drop("a found word is not on the board");
    if (found.insert(word).second) foundWords.push_back(std::move(word));
  }
  if (activeSeqIndex < 0 || activeSeqIndex > static_cast<int>(board->usedWords.size()))
    return drop(fmt::format("the sequence index {} is outside its list", activeSeqIndex));
  if (!std::isfinite(timeLeft)) {
    if (activeMode->isTimed) return drop("the time left is not a number");
    timeLeft = 0;
  }
  if (activeMode->isTimed) {
    // The most a board can have: its start (or an advertisement's extra) plus every bonus.
    const double most = std::max(activeDifficulty->timedModeStartTime, activeDifficulty->timedModeAdViewTime) +
                        double(activeDifficulty->timedModeFoundBouns) * double(board->usedWords.size());
    if (timeLeft > most + 1) return drop(fmt::format("{} seconds left is more than the mode allows", timeLeft));
    if (timeLeft < 0) timeLeft = 0;
  }
  // A hint the player paid for stays with its word (written only while one shows).
  const std::u16string hint = utf::FromUtf8Lenient(TextOf(doc, "HintWord"));
  if (!hint.empty() && words.count(hint) && !found.count(hint)) {
    for (const auto& p : board->wordPlacements) {
      if (p->word != hint) continue;
      useHint = true;
      hintWord_ = hint;
      hintCell_ = p->startingPosition;
      break;
    }
  }
  activeBoard = std::move(*board);
  // Checked once the word lists are loaded.
  savedBoardCode_ = TextOf(doc, "ActiveBoardCode");
  elapsed_ = std::max(0.0, DoubleOf(doc, "ElapsedTime"));
  activeDailyDate_ = CalendarDate::FromKey(TextOf(doc, "ActiveDailyDate"));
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
  // In the background no board time passes, whatever the front end keeps stepping.
  appPaused_ = paused;
  if (paused) Save();
  PowerSaving(paused);
  if (!paused) ActivateApp();
}
