/*
 * Builds the game's state from the content catalog and the save file, then runs its clock, its
 * selections and its ties to the platform services. The constructor does the start-up in one fixed
 * order, because later steps read what earlier ones set. Start then subscribes to the service
 * events, and the destructor saves and unsubscribes. The selections are pointers into the info
 * lists, so those lists must not be sorted or resized once a selection is made. Update advances
 * the clock while a board is being played, and EndOfFrame brings a restored board back in two
 * steps.
 */
#include "core/WordSearchController.h"
#include "platform/Texts.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <random>

#include "board/BoardCreator.h"
#include "core/BoardContentVersion.h"
#include "core/ListExtensions.h"
#include "platform/BuildDefine.h"
#include "platform/IAdvertisingService.h"
#include "platform/IFileSystem.h"
#include "platform/IGameServices.h"
#include "platform/ILocalNotifications.h"
#include "platform/IPushNotifications.h"
#include "platform/IPreferenceStore.h"
#include "platform/IRandom.h"
#include "platform/Log.h"
#include "platform/Utf.h"

WordSearchController* WordSearchController::instance_ = nullptr;

namespace {
// One generator, seeded once from the clock, serves every call. Seeding anew each time could give
// equal masks to values made within the same clock tick.
uint32_t MaskSeed() {
  static std::mt19937 gen(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return gen();
}

// Finds the position from the item's address, without comparing contents. The pointer must lead
// into this very list: a copy of an item, or an item of another list, gives -1, as does null.
template <typename T>
int IndexOf(const std::vector<T>& list, const T* item) {
  if (!item || list.empty() || item < list.data() || item >= list.data() + list.size()) return -1;
  return static_cast<int>(item - list.data());
}
}  // namespace

// stored_ is computed from mask_, so mask_ must be declared first in the class: members are
// initialised in declaration order. XOR with the same mask gives the value back: 5 under mask 0xF0
// is stored as 0xF5, and 0xF5 ^ 0xF0 is 5.
ObscuredInt::ObscuredInt(int32_t v) : mask_(MaskSeed()), stored_(static_cast<uint32_t>(v) ^ mask_) {}

// The controller must exist when this is called, since the assert disappears in builds with
// NDEBUG. Code that may run earlier or later asks Exists first.
WordSearchController& WordSearchController::Instance() {
  assert(instance_ && "WordSearchController used before it was created");
  return *instance_;
}

bool WordSearchController::Exists() { return instance_ != nullptr; }

WordSearchController::WordSearchController(catalog::Catalog content, const Services& services)
    : content_(std::move(content)), services_(services) {
  RunStartUp();
}

WordSearchController::~WordSearchController() {
  // Shutdown keeps the progress.
  if (instance_ == this) Save();
  // The handlers hold this controller's address, so they must be gone before it is. The services
  // are still called here and therefore have to outlive the controller.
  for (auto& unsubscribe : unsubscribers_) unsubscribe();
  // A controller created later takes over instance_. The older one then neither saves over the
  // newer one's progress nor resets the texts in use.
  if (instance_ == this) {
    instance_ = nullptr;
    tr::Use(nullptr, "en");
  }
}

void WordSearchController::RunStartUp() {
  // 1. Log output follows the build switch.
  Log::SetEnabled(BuildDefine::logEnabled());
  // 2. The single instance.
  instance_ = this;

  {
    auto filters = std::make_shared<std::vector<std::u16string>>();
    for (const auto& f : content_.filterWords) filters->push_back(utf::FromUtf8Lenient(f));
    filterWords = std::move(filters);
  }
  randomCharacters = utf::FromUtf8Lenient(content_.randomCharacters);
  numLevelStartBeforeAdShown = content_.numLevelStartBeforeAdShown;
  // A new player's first boards come without an interstitial; a save file overrides this.
  LevelsToStartBeforeAd = numLevelStartBeforeAdShown;
  powerSavingTime = content_.powerSavingTime;
  // These lists are moved out, not copied. From here on read the controller's own members, as
  // those in content_ no longer hold anything to rely on.
  unlockChar = std::move(content_.unlockChar);
  unlockCategory = std::move(content_.unlockCategory);
  badgeChar = std::move(content_.badgeChar);
  badgeCategory = std::move(content_.badgeCategory);
  featured = content_.featured;
  saveGamePlay = content_.saveGamePlay;
  watchMovieFreeCoin = content_.watchMovieFreeCoin;
  AdHeight = content_.AdHeight;
  coins_.Set(content_.initialCoins);
  hints_.Set(content_.initialHints);

  // 3. Analytics, the save file's location, the protected store.
  ActivateApp();
  Log::Info("[WordSearchController] Save file location: " + SaveFilePath());
  if (services_.prefs) services_.prefs->SetKey(content_.prefsKey);
  ChooseLanguage();
  UseWordListsOfLanguage();

  // 4. Sorting by orderNo (stable, so equal numbers keep their authored order).
  auto byOrder = [](const auto& a, const auto& b) { return a.orderNo < b.orderNo; };
  // Sorting comes before the save is read and the defaults are chosen: selections point at places
  // in these lists, and a later sort would put a different item at the same address.
  std::stable_sort(charInfos.begin(), charInfos.end(), byOrder);
  std::stable_sort(dailyCharInfos.begin(), dailyCharInfos.end(), byOrder);
  std::stable_sort(categoryInfos.begin(), categoryInfos.end(), byOrder);
  // The player's own lists follow the shipped categories (their words come with step 11).
  shippedCategoryCount_ = categoryInfos.size();
  // Loaded while categoryInfos still holds the shipped categories alone, because Load needs their
  // names to give an own list with a clashing name a free one.
  ownLists_ = OwnWordLists(services_.files);
  ownLists_.Load(difficultyInfos, [this](const std::string& language) { return FilterWordsFor(language); },
                 CategoryNames());

  // 5. Runtime collections start empty.
  allCategoryWords.clear();
  // These are emptied before LoadSave, so nothing restored from the save is wiped.
  lastPlayWords.clear();
  foundWords.clear();
  buyChar.clear();
  buyCategory.clear();
  completeAchievement.clear();
  RebuildOwnCategories();

  // 6. Install date, then the save file.
  SaveInstallDate();
  LoadSave();

  // 7. Default selections.
  if (!selectedMode) {
    // Defaults fill only what the save left unset. They are assigned directly, not through the
    // setters, so starting the game adds nothing to the play counts. With an empty list the
    // pointer stays null and its index getter returns -1.
    if (modeInfos.empty()) Log::Error("[WordSearchController] There are no Mode Infos set in the inspector.");
    else selectedMode = &modeInfos.front();
  }
  if (!selectedDifficulty) {
    if (difficultyInfos.empty()) Log::Error("[WordSearchController] There are no Difficulty Infos set in the inspector.");
    else selectedDifficulty = &difficultyInfos.front();
  }
  if (!selectedChar) {
    if (charInfos.empty()) {
      Log::Error("[WordSearchController] There are no Char Infos set in the inspector.");
    } else {
      selectedChar = &charInfos.front();
      // The type belongs with the pointer: SelectedCharIndex uses it to decide which of the two
      // character lists to search.
      selectedCharType = static_cast<int>(CharInfo::CharType::Normal);
    }
  }
  if (!selectedFont) {
    if (fontInfos.empty()) Log::Error("[WordSearchController] There are no Font Infos set in the inspector.");
    else selectedFont = &fontInfos.front();
  }
  if (!selectedBg) {
    if (bgInfos.empty()) Log::Error("[WordSearchController] There are no Bg Infos set in the inspector.");
    else selectedBg = &bgInfos.front();
  }

  // 8. The menus show the first background.
  ApplySelectedBg(0);

  // 9. The grid and word list prepare their views when they are attached (SetBoardViews).

  // 10-11. Word lists.
  LoadAllCategoryWords();
  {
    // Only the shipped categories go in, so a player's own lists do not alter the content version.
    std::vector<CategoryInfo> shipped(categoryInfos.begin(),
                                      categoryInfos.begin() + static_cast<long>(shippedCategoryCount_));
    // This must follow LoadAllCategoryWords. Until a category's words are loaded WordsOf returns
    // an empty list, and the version would be made from categories without words.
    contentVersion_ = BoardContentVersion(modeInfos, difficultyInfos, shipped,
                                          [this](const std::string& n) -> const std::vector<std::u16string>& {
                                            return WordsOf(n);
                                          },
                                          *filterWords, randomCharacters, WordLengthChoiceDivider);
  }

  // The saved board's code is shown and shared as its own only when it is one: it must
  // name this board's mode, difficulty and category and make this very board again.
  if (!savedBoardCode_.empty()) {
    if (auto checked = CodeOfActiveBoard(savedBoardCode_)) activeBoardCode_ = std::move(*checked);
    else Log::Warning("[WordSearchController] The saved board code is not this board's; the board keeps no code.");
    savedBoardCode_.clear();
  }

  // 12. Line breaks in the normal avatars' speech.
  for (auto& c : charInfos) {
    std::string& talk = c.charTalk;
    // The search resumes two characters on, just past the inserted "\r\n". In "Hi<br>you" the tag
    // is found at 2, and the next search starts at 4, on the "y".
    for (size_t pos = talk.find("<br>"); pos != std::string::npos; pos = talk.find("<br>", pos + 2)) {
      talk.replace(pos, 4, "\r\n");
    }
  }

  // 13. A restored active board is shown again over the next two frames. A board whose
  // time ran out is restored too: set up again, its clock (at or below zero) brings the
  // time-up question back as soon as it is shown.
  if (activeBoard && (activeBoardState == BoardState::BoardActive || activeBoardState == BoardState::TimesUp))
    SetupSavedGame();
}

// The flag makes a second call harmless. Subscribing twice would run each handler twice per event,
// for instance when a rewarded ad completes.
void WordSearchController::Start() {
  if (started_) return;
  started_ = true;
  SubscribeServices();
}

// Each service may be absent. For each one present, an entry in unsubscribers_ keeps the service's
// pointer and the handles from Add, which the destructor needs to take the same handlers off
// again.
void WordSearchController::SubscribeServices() {
  auto& s = services_;
  if (s.advertising) {
    auto h1 = s.advertising->OnInterstitialClosed.Add([this] { InterstitialAdCompletedHandler(); });
    auto h2 = s.advertising->OnRewardedCompleted.Add([this] { RewardedAdCompletedHandler(); });
    auto h3 = s.advertising->OnRewardedSkipped.Add([this] { RewardedAdSkippedHandler(); });
    unsubscribers_.push_back([ads = s.advertising, h1, h2, h3] {
      ads->OnInterstitialClosed.Remove(h1);
      ads->OnRewardedCompleted.Remove(h2);
      ads->OnRewardedSkipped.Remove(h3);
    });
  }
  if (s.gameServices) {
    auto h1 = s.gameServices->OnSignInSucceeded.Add([this] { OnUserLoginSucceeded(); });
    auto h2 = s.gameServices->OnSignInFailed.Add([this](const std::string&) { OnUserLoginFailed(); });
    unsubscribers_.push_back([gs = s.gameServices, h1, h2] {
      gs->OnSignInSucceeded.Remove(h1);
      gs->OnSignInFailed.Remove(h2);
    });
  }
  if (s.localNotifications) {
    auto h = s.localNotifications->OnNotificationOpened.Add(
        [this](const OpenedNotification& n) { OnLocalNotificationOpened(n); });
    unsubscribers_.push_back([ln = s.localNotifications, h] { ln->OnNotificationOpened.Remove(h); });
  }
  if (s.push) {
    auto h = s.push->OnNotificationOpened.Add([this](const OpenedNotification& n) { OnRemoteNotificationOpened(n); });
    unsubscribers_.push_back([push = s.push, h] { push->OnNotificationOpened.Remove(h); });
  }
}

void WordSearchController::Update(float dt) {
  // The timed clock, and the time played on any board.
  if (activeBoardState == BoardState::BoardActive) {
    // A hook that is not set never stops the clock: without isGameScreenShown the game counts as
    // shown, and without isPaused it counts as running.
    bool gameShown = !screenHooks.isGameScreenShown || screenHooks.isGameScreenShown();
    bool paused = screenHooks.isPaused && screenHooks.isPaused();
    if (gameShown && !IsAdShowing && !GetWaitBoardActive() && !paused && !appPaused_) {
      // Played time grows in every mode, while timeLeft falls in timed modes only.
      elapsed_ += dt;
      if (IsTimedMode()) {
        timeLeft -= dt;
        // Leaving BoardActive stops the clock, so the time-up state is raised once. With 0.01
        // seconds left and a dt of 0.016, timeLeft ends at -0.006 and is not set back to zero.
        if (timeLeft <= 0) SetActiveBoardState(BoardState::TimesUp);
      }
    }
  }
}

void WordSearchController::EndOfFrame() {
  // Restoring a saved board: the board at the end of the first frame, its found words
  // at the end of the next.
  if (restoreStep_ == 1) {
    // The step moves on even if there is no active board, so the sequence always ends with the
    // next call. The else-if keeps both steps from running in one call.
    restoreStep_ = 2;
    if (activeBoard) SetActiveBoard(*activeBoard);
  } else if (restoreStep_ == 2) {
    restoreStep_ = 0;
    HighlightSavedWords();
  }
}

// An unknown category and one without words look the same to the caller. The shared static list
// lets a reference be returned in both cases. A reference into the map lasts only until that entry
// is removed or the map is cleared.
const std::vector<std::u16string>& WordSearchController::WordsOf(const std::string& categoryName) const {
  static const std::vector<std::u16string> empty;
  auto it = allCategoryWords.find(categoryName);
  return it == allCategoryWords.end() ? empty : it->second;
}

int WordSearchController::SelectedModeIndex() const { return IndexOf(modeInfos, selectedMode); }
int WordSearchController::SelectedDifficultyIndex() const { return IndexOf(difficultyInfos, selectedDifficulty); }
int WordSearchController::SelectedCharIndex() const {
  // The pointer has to be looked up in the list it came from, as the other list would give -1.
  return selectedCharType != 0 ? IndexOf(dailyCharInfos, selectedChar) : IndexOf(charInfos, selectedChar);
}
int WordSearchController::SelectedFontIndex() const { return IndexOf(fontInfos, selectedFont); }
int WordSearchController::SelectedBgIndex() const { return IndexOf(bgInfos, selectedBg); }

// An index out of range changes nothing and counts nothing. Every valid call counts, even when the
// mode was already selected.
void WordSearchController::SetSelectedMode(int modeIndex) {
  if (modeIndex < 0 || modeIndex >= static_cast<int>(modeInfos.size())) return;
  selectedMode = &modeInfos[static_cast<size_t>(modeIndex)];
  PlayCount(PlayCountType::Mode, selectedMode->modeName, 1, false);
}

void WordSearchController::SetRandomMode() {
  if (modeInfos.empty()) return;
  // The upper bound is excluded, so the size of the list can be passed as it is. A random pick
  // goes through the setter and is counted like one made by hand.
  SetSelectedMode(RandomRange(0, static_cast<int>(modeInfos.size())));
}

void WordSearchController::SetSelectedDifficulty(int difficultyIndex) {
  if (difficultyIndex < 0 || difficultyIndex >= static_cast<int>(difficultyInfos.size())) return;
  selectedDifficulty = &difficultyInfos[static_cast<size_t>(difficultyIndex)];
  PlayCount(PlayCountType::Difficulty, selectedDifficulty->difficultyName, 1, false);
}

void WordSearchController::SetRandomDifficulty() {
  if (difficultyInfos.empty()) return;
  SetSelectedDifficulty(RandomRange(0, static_cast<int>(difficultyInfos.size())));
}

void WordSearchController::SetSelectedFont(int fontIndex) {
  if (fontIndex < 0 || fontIndex >= static_cast<int>(fontInfos.size())) return;
  selectedFont = &fontInfos[static_cast<size_t>(fontIndex)];
  PlayCount(PlayCountType::Font, selectedFont->fontName, 1, false);
}

void WordSearchController::SetSelectedBg(int bgIndex) {
  if (bgIndex < 0 || bgIndex >= static_cast<int>(bgInfos.size())) return;
  selectedBg = &bgInfos[static_cast<size_t>(bgIndex)];
  // The background is applied by index, so the screen side must use the same order as bgInfos.
  ApplySelectedBg(bgIndex);
  PlayCount(PlayCountType::Bg, selectedBg->bgName, 1, false);
}

void WordSearchController::ApplySelectedBg(int bgIndex) {
  if (bgIndex < 0 || bgIndex >= static_cast<int>(bgInfos.size())) return;
  if (screenHooks.applyBackground) screenHooks.applyBackground(bgIndex);
}

// The controller does not own the views and never deletes them. Whoever attached them must replace
// the pointers before the views are destroyed.
void WordSearchController::SetBoardViews(ICharacterGridView* grid, IWordListView* list) {
  characterGrid = grid;
  wordList = list;
}

// Draws from low up to but not including high: RandomRange(0, 3) gives 0, 1 or 2. An empty or
// reversed range returns low without drawing.
int WordSearchController::RandomRange(int low, int high) {
  if (high <= low) return low;
  if (services_.random) return services_.random->Range(low, high);
  static std::mt19937 fallback(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  // The standard distribution includes its upper bound, hence high - 1. The check at the top
  // guarantees high - 1 is at least low, which the distribution requires.
  return std::uniform_int_distribution<int>(low, high - 1)(fallback);
}
