#pragma once
// The one game controller: catalog and word lists, the rules of a board, coins,
// hints and unlocks, the save file, play counters and achievements, notifications,
// power saving and the advertisement placements.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "board/Board.h"
#include "board/BoardConfig.h"
#include "core/BoardRecipe.h"
#include "core/ComfortSettings.h"
#include "core/BoardViews.h"
#include "core/Catalog.h"
#include "core/DailyPuzzle.h"
#include "core/PlayStats.h"
#include "core/CatalogTypes.h"
#include "core/Event.h"
#include "core/OwnWordLists.h"
#include "platform/IStoreRating.h"
#include "platform/OpenedNotification.h"
#include "platform/Services.h"

class AdsController;
struct BoardCodeFields;

// A balance kept masked in memory so a memory editor cannot find it by value;
// every caller sees a plain 32-bit integer.
class ObscuredInt {
 public:
  explicit ObscuredInt(int32_t v = 0);
  int32_t Get() const { return static_cast<int32_t>(stored_ ^ mask_); }
  void Set(int32_t v) { stored_ = static_cast<uint32_t>(v) ^ mask_; }

 private:
  uint32_t mask_;
  uint32_t stored_;
};

class WordSearchController {
 public:
  using ModeInfo = catalog::ModeInfo;
  using DifficultyInfo = catalog::DifficultyInfo;
  using CategoryInfo = catalog::CategoryInfo;
  using CharInfo = catalog::CharInfo;
  using FontInfo = catalog::FontInfo;
  using BgInfo = catalog::BgInfo;
  using AchievementInfo = catalog::AchievementInfo;
  using AdvertisementInfo = catalog::AdvertisementInfo;
  using RewardCoinInfo = catalog::RewardCoinInfo;
  using EmoticonInfo = catalog::EmoticonInfo;
  using BoardState = catalog::BoardState;
  using PlayCountType = catalog::PlayCountType;
  using AdvertisementID = AdvertisementInfo::AdvertisementID;
  using AdvertisementType = AdvertisementInfo::AdvertisementType;
  using AchievementType = AchievementInfo::AchievementType;

  static constexpr int WordLengthChoiceDivider = 3;
  static constexpr const char* LeaderboardId = "KVRTO_Leaderboard";
  static constexpr const char* LOCAL_NOTIF_KEY = "QDZFreeCoin";

  // Hooks the screens fill in; until then the clock treats the game screen as shown.
  struct ScreenHooks {
    std::function<bool()> isGameScreenShown;
    std::function<bool()> isPaused;
    std::function<void(int bgIndex)> applyBackground;  // shows a background's scenery
  };

  // Builds the controller and runs start-up (steps 1 to 12; step 13 on the first frames).
  WordSearchController(catalog::Catalog content, const Services& services);
  ~WordSearchController();
  WordSearchController(const WordSearchController&) = delete;
  WordSearchController& operator=(const WordSearchController&) = delete;

  static WordSearchController& Instance();
  static bool Exists();

  // Called when the game begins to run: subscribes to service events.
  void Start();
  // One frame: the timed clock and the deferred restore steps.
  void Update(float dt);
  void EndOfFrame();

  // ---- catalog (read-only lists) ----
  const std::vector<ModeInfo>& ModeInfos() const { return modeInfos; }
  const std::vector<DifficultyInfo>& DifficultyInfos() const { return difficultyInfos; }
  const std::vector<CategoryInfo>& CategoryInfos() const { return categoryInfos; }
  const std::vector<CharInfo>& CharInfos() const { return charInfos; }
  const std::vector<CharInfo>& DailyCharInfos() const { return dailyCharInfos; }
  const std::vector<FontInfo>& FontInfos() const { return fontInfos; }
  const std::vector<BgInfo>& BgInfos() const { return bgInfos; }
  const std::vector<AchievementInfo>& AchievementInfos() const { return achievementInfos; }
  std::vector<AdvertisementInfo>& AdvertisementInfos() { return advertisementInfos; }
  // The catalog the controller holds: its lists (sorted at start-up, as the accessors above
  // give them) and the authored settings beyond them (folder, rewards, keys).
  const catalog::Catalog& Content() const { return content_; }
  const std::vector<std::u16string>& WordsOf(const std::string& categoryName) const;
  const std::vector<std::u16string>& FilterWords() const { return *filterWords; }
  const std::shared_ptr<const std::vector<std::u16string>>& SharedFilterWords() const { return filterWords; }
  const std::u16string& RandomCharacters() const { return randomCharacters; }
  // The language of the shipped categories' words: the one shown (Language()) when the
  // lists are written in it, else English.
  const std::string& WordsLanguage() const { return content_.language; }
  // The language of a category's words: an own list's own, else WordsLanguage().
  std::string LanguageOf(const std::string& categoryName) const;
  // That of the active board's category (WordsLanguage() without one).
  std::string ActiveLanguage() const;
  // The filter words of a language: WordsLanguage()'s are FilterWords(); another shipped
  // language's are read once when first asked for; a language without a list of its own
  // is checked against English.
  std::shared_ptr<const std::vector<std::u16string>> FilterWordsFor(const std::string& language) const;
  // Fill letters of a category's boards: an own list's come from its own words.
  std::u16string FillLettersOf(const std::string& categoryName) const;

  // ---- selection ----
  const ModeInfo* SelectedMode() const { return selectedMode; }
  const DifficultyInfo* SelectedDifficulty() const { return selectedDifficulty; }
  const CharInfo* SelectedChar() const { return selectedChar; }
  int SelectedCharType() const { return selectedCharType; }
  const FontInfo* SelectedFont() const { return selectedFont; }
  const BgInfo* SelectedBg() const { return selectedBg; }
  int SelectedModeIndex() const;
  int SelectedDifficultyIndex() const;
  int SelectedCharIndex() const;
  int SelectedFontIndex() const;
  int SelectedBgIndex() const;

  void SetSelectedMode(int modeIndex);
  void SetRandomMode();
  void SetSelectedDifficulty(int difficultyIndex);
  // A player who has not finished a board yet plays the first (easiest) difficulty where
  // no difficulty is chosen on the way to the board (the title's PLAY and an avatar).
  void SelectNewcomerDifficulty();
  void SetRandomDifficulty();
  void SetSelectedFont(int fontIndex);
  void SetSelectedBg(int bgIndex);
  void ApplySelectedBg(int bgIndex);

  // ---- playing a board ----
  // Why no board of the category can be made at the difficulty (too few words that fit),
  // empty when one can: only then is the difficulty offered for it.
  std::string WhyNoBoard(const CategoryInfo& categoryInfo, const DifficultyInfo& difficulty) const;
  bool CanMakeBoard(const CategoryInfo& categoryInfo, const DifficultyInfo& difficulty) const {
    return WhyNoBoard(categoryInfo, difficulty).empty();
  }
  // Starts nothing (a warning in the log) when WhyNoBoard says no board can be made.
  void StartCategory(const CategoryInfo& categoryInfo);
  void StartCategory(int categoryIndex);
  void StartCategory(const std::string& setCategoryName);
  void SetRandomCategory();
  void CreateBoard(const CategoryInfo& categoryInfo);
  void StartGeneration(BoardConfig config);
  void OnBoardCreated(std::optional<Board> board);
  void SetActiveBoard(const Board& board);
  std::optional<std::u16string> OnWordSelected(const Position& start, const Position& end);
  void SetWordFound(const std::u16string& word);
  void OnClickHints();
  void OnClickHintsRemove();
  std::u16string GetCurrentSequentialWord() const;
  // The word a hint marks: the current sequential word, else the first word not yet found.
  std::u16string GetHintWord() const;
  void TimesUp();
  // Leaves the board: one being made or finished ends; an unfinished one stays, to be
  // continued (and saved) until it is finished or another board starts.
  void BackGame();
  // Ends the board in play whatever its state (the player gave it up).
  void EndBoard();
  // A board in play or timed out, not finished, with its mode, difficulty and category.
  bool HasUnfinishedBoard() const;
  // An unfinished board on which the player has found words: not to be replaced unasked.
  bool UnfinishedBoardHoldsWork() const;
  bool GetWaitBoardActive() const;
  void SetWaitBoardActive(bool flag);
  void OnGameCompleted();
  int CalculateScore();
  void SetupSavedGame();
  void HighlightSavedWords();
  void SetActiveBoardState(BoardState state);
  void InvokeEvent(const Event& e) const;

  static bool SortWordsAlphabetically(const std::u16string& a, const std::u16string& b);
  static bool SortWordsByLength(const std::u16string& a, const std::u16string& b);

  const ModeInfo* ActiveMode() const { return activeMode; }
  const DifficultyInfo* ActiveDifficulty() const { return activeDifficulty; }
  const CategoryInfo* ActiveCategory() const { return activeCategory; }
  const Board* ActiveBoard() const { return activeBoard ? &*activeBoard : nullptr; }
  BoardState ActiveBoardState() const { return activeBoardState; }
  int ActiveSeqIndex() const { return activeSeqIndex; }
  const std::vector<std::u16string>& FoundWords() const { return foundWords; }
  bool IsFound(const std::u16string& word) const;
  float TimeLeft() const { return timeLeft; }
  void SetTimeLeft(float t) { timeLeft = t; }
  int TimeLeftInSeconds() const;
  bool IsTimedMode() const { return activeMode && activeMode->isTimed; }
  bool IsSequentialMode() const { return activeMode && activeMode->isSequential; }
  bool UseHint() const { return useHint; }
  const std::vector<std::u16string>& LastPlayWords() const { return lastPlayWords; }

  Event OnBoardStateChanged;
  Event OnWordFound;
  Event OnWordFoundFail;

  // ---- board codes ----
  // Fingerprint of what shapes a board made from a code (BoardContentVersion).
  uint32_t ContentVersion() const { return contentVersion_; }
  // The code of the board made from this recipe; none when a field does not fit a code.
  std::optional<std::string> BoardCodeFor(int modeIndex, int difficultyIndex, int categoryIndex, uint32_t seed) const;
  // Starts exactly the board the code names, with its mode and difficulty selected.
  // Empty on success; otherwise what to tell the player, and nothing is started.
  std::string StartBoardCode(const std::string& code);
  // What StartBoardCode would refuse the code for ("" when it would start it).
  std::string CheckBoardCode(const std::string& code) const;
  // The active board's code: every board is made from one (none only when the catalog has
  // more modes, difficulties or categories than a code can name).
  const std::optional<std::string>& ActiveBoardCode() const { return activeBoardCode_; }

  // ---- the daily puzzle and the statistics ----
  // The device's local date (the system clock's when no clock service is given).
  CalendarDate Today() const;
  // Starts the date's daily board: the daily mode, with difficulty, category (any shipped
  // one, locked or not) and code all drawn from the date, so every player gets it.
  void StartDailyPuzzle(const CalendarDate& date);
  // The date of the daily puzzle on the board, none for another board.
  const std::optional<CalendarDate>& ActiveDailyDate() const { return activeDailyDate_; }
  // Seconds played on the active board (the timed clock's conditions: only while shown and
  // not paused).
  double ElapsedSeconds() const { return elapsed_; }
  // The board just finished took the best time of its difficulty so far.
  bool LastBoardWasBestTime() const { return lastBoardBest_; }
  // The board just finished was the day's daily puzzle, finished on its day for the first
  // time: its reward is paid doubled (counted as "X2Reward").
  bool LastRewardWasDoubled() const { return rewardDoubled_; }
  const PlayStats& Stats() const { return stats_; }

  // ---- the player's own word lists ----
  // language: the code of the words' language; empty for the game's (Language()).
  ImportReport ImportWordList(const std::string& text, const std::string& name, const std::string& language = {});
  // Empty on success, else the reason.
  std::string RenameOwnList(const std::string& categoryName, const std::string& newName);
  bool RemoveOwnList(const std::string& categoryName);
  bool IsOwnCategory(const std::string& categoryName) const;
  const OwnWordLists& OwnLists() const { return ownLists_; }
  // Raised after an own list is added, renamed or removed.
  Event OnCategoriesChanged;

  // ---- coins, hints and unlocks ----
  int32_t GetCoins() const { return coins_.Get(); }
  int32_t GetHints() const { return hints_.Get(); }
  bool CheckCoins(int32_t spendCoins) const { return GetCoins() >= spendCoins; }
  void SetCoins(int32_t setCoins);
  void AddCoins(int32_t addCoins);
  bool SpendCoins(int32_t spendCoins);
  void AddHints(int32_t addHints);
  bool SpendHints(int32_t spendHints);
  int32_t GetRewardCoin() const;

  bool IsCharUnlocked(const std::string& strCharName) const;
  void AddBuyChar(const std::string& strCharName, bool saveFlag);
  bool GetBadgeChar(const std::string& strCharName) const;
  void SetSelectedChar(int charIndex, int charType);
  void SetSelectedChar(const std::string& charName, int charType);
  const CharInfo* GetRandomLockChar();
  const CharInfo* GetRandomLockDailyChar();

  bool GetUnLockCategory(const std::string& strCategoryName) const;
  void AddBuyCategory(const std::string& strCategoryName, bool saveFlag);
  bool GetBadgeCategory(const std::string& strCategoryName) const;
  const CategoryInfo* GetRandomLockCategory();

  const std::vector<std::string>& BuyChars() const { return buyChar; }
  const std::vector<std::string>& BuyCategorys() const { return buyCategory; }
  const std::vector<std::string>& BadgeChars() const { return badgeChar; }
  const std::vector<std::string>& BadgeCategorys() const { return badgeCategory; }

  // ---- save file ----
  // Progress goes to disk when it is made. A batch groups the changes of one step (a
  // purchase and its unlock, a gift's coins and hints) into one save when the outermost
  // batch ends; SaveProgress saves at once outside a batch.
  class SaveBatch {
   public:
    explicit SaveBatch(WordSearchController& c) : c_(c) { ++c_.saveBatchDepth_; }
    ~SaveBatch() {
      if (--c_.saveBatchDepth_ == 0 && c_.saveWanted_) c_.Save();
    }
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

   private:
    WordSearchController& c_;
  };
  // Decodes a board code and finds its category; the refusal, or "" with the fields set.
  std::string ResolveBoardCode(const std::string& code, BoardCodeFields& fields, int& categoryIndex) const;
  void SaveProgress();
  // False once a save failed; the game tells the player once (OnSaveFailed).
  bool LastSaveOk() const { return lastSaveOk_; }
  Event OnSaveFailed;
  std::string SaveFilePath() const;
  void Save();
  void LoadSave();
  void SaveInstallDate();

  // The language the game shows ("en", "es", ...), chosen at start-up; its texts are in use
  // while this controller lives. Word lists follow it too.
  const std::string& Language() const { return language_; }
  // The player's choice kept in the preferences ("" to follow the system); takes effect
  // at the next start-up (the game restarts itself for it).
  std::string LanguageChoice() const;
  void SetLanguageChoice(const std::string& code);
  // True once a choice names another language than the one shown.
  bool LanguageRestartWanted() const { return languageRestart_; }
  // The language the next start-up shows: the choice, else the system's, else English.
  std::string LanguageToShow() const;
  std::string BuildSaveJson();                          // the JSON text Save writes
  bool ApplySaveJson(const std::string& jsonText);       // false when it cannot be parsed
  void OnApplicationPause(bool paused);
  static constexpr const char* SaveFileName = "save_data.json";

  // switches and flags kept in the save file
  int soundToggle = 1;
  int charSoundToggle = 1;
  int EnableVibrations = 1;
  // The colour-blind-safe highlight palette with outlined capsules: 1 on, 0 off.
  int colorBlindPalette = 0;
  // Theme, motion, text size and volumes (see ComfortSettings).
  ComfortSettings comfort;
  bool tutorial = false;
  bool newcomer = false;
  bool saveGamePlay = true;
  bool featured = false;
  int32_t watchMovieFreeCoin = 20;
  float AdHeight = 100.0f;
  std::string charScrollName;
  std::string strInstallDate;

  // ---- play counters and achievements ----
  void PlayCount(PlayCountType playCountType, const std::string& key, int count, bool setcount);
  void SetPlayCount(PlayCountType playCountType, const std::string& key, int count);
  int GetPlayCount(PlayCountType playCountType, const std::string& key) const;
  const std::vector<std::pair<std::string, int>>& PlayCounters() const { return playCounts_; }
  void CheckAchievement(AchievementType achievementType);
  void CheckAchievement(AchievementType achievementType, int iCount);
  void CheckAchievement();
  // The count an achievement type compares with its thresholds.
  int CounterFor(AchievementType type) const;
  // The first board's how-to (or the featured layout's tour) is done: recorded, saved, counted.
  void CompleteTutorial();
  // The player's answer to the request for a rating: rating the game or sending feedback
  // counts as supporting it ("Result-Support", read by the Purchase awards).
  void OnRatingAnswered(RatingAnswer answer);
  void OnReportAchievementCallBack(bool success, const std::string& achievementId);
  int RewardAchievement() const;
  void OnUserLoginSucceeded();
  void OnUserLoginFailed();
  void OnLocalUserScoreLoaded(const std::string& leaderboardName, std::optional<int64_t> score);
  struct LoadedAchievement {
    std::string id;
    bool completed = false;
    double percentCompleted = 0;
  };
  void OnLoadAchievements(const std::vector<LoadedAchievement>& achievements);
  void ShowLeaderboardUI();
  void ShowAchievementsUI();
  void SignOut();
  const std::vector<std::string>& CompleteAchievements() const { return completeAchievement; }

  // ---- notifications and power saving ----
  void scheduleNotification(double secondsDelay);
  void clearNotification();
  std::string ScheduleLocalNotification(double delaySeconds, const std::string& body);
  void CancelPendingLocalNotification(const std::string& id);
  void OnLocalNotificationOpened(const OpenedNotification& delivered);
  void OnRemoteNotificationOpened(const OpenedNotification& delivered);
  void PowerSaving(bool paused);
  void ActivateApp();
  void Alert(const std::string& title, const std::string& message);
  std::vector<int> listPowerSavingRandom;

  // ---- advertisements ----
  AdvertisementInfo* GetAdvertisementInfo(AdvertisementID advertisementID);
  bool ShowRewardedAd(AdvertisementID advertisementID, std::function<void()> onComplete,
                      std::function<void()> OnSkipped);
  void ShowRewardedAdCompleteDismiss(AdvertisementInfo* advertisementInfo);
  void ShowRewardedAdCompleteDismiss(AdvertisementID advertisementID);
  void InterstitialAdCompletedHandler();
  void RewardedAdCompletedHandler();
  void RewardedAdSkippedHandler();
  enum class ShowResult { Finished, Skipped, Failed };
  void HandleShowResult(ShowResult result);
  void AudienceNetworkInterstitialAd();
  void AudienceNetworkRewardedVideoAd();
  bool IsAdShowing = false;
  int LevelsToStartBeforeAd = 0;
  AdvertisementInfo* runningAdvertisementInfo = nullptr;

  // ---- wiring ----
  void SetBoardViews(ICharacterGridView* grid, IWordListView* list);
  ICharacterGridView* characterGrid = nullptr;
  IWordListView* wordList = nullptr;
  ScreenHooks screenHooks;
  Services& services() { return services_; }
  // Random integer in [low, high) from the platform generator.
  int RandomRange(int low, int high);
  // Repeatable boards for tests and seeded runs: every generation gets seed, seed+1, ...
  void SetBoardSeed(std::optional<uint64_t> seed) { boardSeed_ = seed; }

 private:
  void RunStartUp();
  void ChooseLanguage();
  // The shipped categories' words, filter words and fill letters of the language shown.
  void UseWordListsOfLanguage();
  void LoadAllCategoryWords();
  // Own lists as categories after the shipped ones; removedIndex: the list just removed.
  void RebuildOwnCategories(std::optional<size_t> removedIndex = std::nullopt);
  std::vector<std::string> CategoryNames() const;
  std::vector<std::u16string> LoadCategoryWords(const CategoryInfo& category, int minLength,
                                                int maxLength) const;
  void SubscribeServices();
  std::string CounterKey(PlayCountType type, const std::string& key) const;
  bool WriteSaveFile(const std::string& json);
  void MoveCorruptSaveAside(const std::string& reason);
  void RestoreActiveBoard(const nlohmann::json& doc);
  // Ordinary boards: codes drawn until one repeats no recent word, at most this often.
  static constexpr int kBoardSeedTries = 5;
  BoardRecipe RecipeFor(const CategoryInfo& categoryInfo, uint32_t seed) const;
  uint32_t NextBoardSeed();
  uint32_t DrawBoardSeed(const BoardRecipe& recipe);
  bool TryNetwork(AdvertisementInfo& info, AdvertisementType type);
  void ReportScore(int score);

  static WordSearchController* instance_;

  catalog::Catalog content_;
  Services services_;

  // The catalog's lists under the names the rules use: the controller holds one copy, the
  // catalog, whose lists start-up sorts and cleans in place.
  std::vector<ModeInfo>& modeInfos = content_.modeInfos;
  std::vector<DifficultyInfo>& difficultyInfos = content_.difficultyInfos;
  std::vector<CategoryInfo>& categoryInfos = content_.categoryInfos;
  std::vector<CharInfo>& charInfos = content_.charInfos;
  std::vector<CharInfo>& dailyCharInfos = content_.dailyCharInfos;
  std::vector<FontInfo>& fontInfos = content_.fontInfos;
  std::vector<BgInfo>& bgInfos = content_.bgInfos;
  std::vector<AchievementInfo>& achievementInfos = content_.achievementInfos;
  std::vector<AdvertisementInfo>& advertisementInfos = content_.advertisementInfos;
  std::shared_ptr<const std::vector<std::u16string>> filterWords;
  std::u16string randomCharacters;
  // Other languages' filter words, read when an own list of theirs first needs them.
  mutable std::map<std::string, std::shared_ptr<const std::vector<std::u16string>>> otherFilterWords_;
  int numLevelStartBeforeAdShown = 3;
  float powerSavingTime = 300.0f;

  std::vector<std::string> unlockChar, unlockCategory, badgeChar, badgeCategory;
  std::vector<std::string> buyChar, buyCategory, completeAchievement;

  std::unordered_map<std::string, std::vector<std::u16string>> allCategoryWords;
  std::vector<std::u16string> lastPlayWords;

  const ModeInfo* selectedMode = nullptr;
  const DifficultyInfo* selectedDifficulty = nullptr;
  const CharInfo* selectedChar = nullptr;
  int selectedCharType = 0;
  const FontInfo* selectedFont = nullptr;
  const BgInfo* selectedBg = nullptr;

  const ModeInfo* activeMode = nullptr;
  const DifficultyInfo* activeDifficulty = nullptr;
  const CategoryInfo* activeCategory = nullptr;
  std::optional<Board> activeBoard;
  BoardState activeBoardState = BoardState::None;
  int activeSeqIndex = 0;
  std::vector<std::u16string> foundWords;
  float timeLeft = 0;
  bool useHint = false;
  std::u16string hintWord_;  // the word the showing hint marks
  Position hintCell_{0, 0};

  ObscuredInt coins_;
  ObscuredInt hints_;

  std::vector<std::pair<std::string, int>> playCounts_;
  std::unordered_map<std::string, size_t> playCountIndex_;
  mutable std::string counterKeyBuffer_;

  int saveBatchDepth_ = 0;
  bool saveWanted_ = false;
  bool lastSaveOk_ = true;
  std::string language_ = "en";
  bool languageRestart_ = false;
  bool saveFailureReported_ = false;

  // Restoring a saved board runs over the next two frames.
  int restoreStep_ = 0;
  bool appPaused_ = false;  // the app is in the background (OnApplicationPause)
  bool started_ = false;
  std::optional<uint64_t> boardSeed_;
  OwnWordLists ownLists_{nullptr};
  size_t shippedCategoryCount_ = 0;
  uint32_t contentVersion_ = 0;
  PlayStats stats_;
  std::optional<CalendarDate> activeDailyDate_;
  std::optional<CalendarDate> pendingDailyDate_;  // the board being started is this daily
  double elapsed_ = 0;
  bool lastBoardBest_ = false;
  bool rewardDoubled_ = false;
  // The board code of the active board when code (read from a save) is one: it names
  // the board's mode, difficulty and category, and its seed makes the same letters.
  std::optional<std::string> CodeOfActiveBoard(const std::string& code) const;
  std::string savedBoardCode_;        // as read from the save, until it is checked
  bool hintOnGrid_ = false;           // the hint's cell is lit on the grid as it is now
  std::optional<uint32_t> codeSeed_;  // the next board is made from a code with this seed
  std::optional<std::string> activeBoardCode_;
  std::optional<uint32_t> activeCodeSeed_;
  std::vector<std::function<void()>> unsubscribers_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

