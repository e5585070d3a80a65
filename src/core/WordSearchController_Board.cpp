// The rules of one board: starting, choosing words, judging selections, the clock.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "ads/AdsController.h"
#include "board/BoardCode.h"
#include "board/BoardCreator.h"
#include "board/BoardRandom.h"
#include "core/BoardRecipe.h"
#include "core/WordSearchController.h"
#include "platform/Log.h"

namespace {
// Gives -1, 0 or 1, the step for one axis of a selection: for -4 it is 0 - 1 = -1.
int Sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

// An empty result means a board can be made. StartCategory logs any other text, and
// ResolveBoardCode shows it to the player.
std::string WordSearchController::WhyNoBoard(const CategoryInfo& categoryInfo, const DifficultyInfo& difficulty) const {
  const auto& words = WordsOf(categoryInfo.categoryName);
  // An own list is held to the rule its import reported ("enough for Easy"); an authored
  // category may fill a board only partly, but never leave it empty.
  if (IsOwnCategory(categoryInfo.categoryName)) return OwnWordLists::TooFewFor(words, difficulty);
  // One fitting word is enough here.
  if (OwnWordLists::WordsFitting(words, difficulty) > 0) return {};
  // Starts in lower case because ResolveBoardCode joins it on after ", but ".
  return "none of its words has " + std::to_string(difficulty.minWordLength) + " to " +
         std::to_string(difficulty.maxWordLength) + " letters.";
}

// The refusals come first, so a category that cannot start leaves the running board, its hint and
// the counters as they were. After them the old board is cleared, the selected mode and difficulty
// become the active ones, and CreateBoard asks for the new board.
void WordSearchController::StartCategory(const CategoryInfo& categoryInfo) {
  if (!selectedDifficulty) {
    Log::Error("[WordSearchController] Cannot start a category because there is no selected difficult.");
    return;
  }
  if (!selectedMode) {
    Log::Error("[WordSearchController] Cannot start a category because there is no selected mode.");
    return;
  }
  if (const std::string why = WhyNoBoard(categoryInfo, *selectedDifficulty); !why.empty()) {
    Log::Warning("[WordSearchController] No board of {} at {}: {}", categoryInfo.categoryName,
                 selectedDifficulty->difficultyName, why);
    return;
  }
  Log::Info("categoryName " + categoryInfo.categoryName);
  std::erase(badgeCategory, categoryInfo.categoryName);
  PlayCount(PlayCountType::Category, categoryInfo.categoryName, 1, false);

  // The interstitial between boards.
  if (AdsController::Exists() && AdsController::Instance().IsInterstitialAdsEnabled()) {
    // With numLevelStartBeforeAdShown at 3, the third start brings the counter to 0 and asks for
    // an advertisement. The counter is refilled only if one was shown; otherwise it stays at or
    // below 0 and the next start asks again.
    --LevelsToStartBeforeAd;
    if (LevelsToStartBeforeAd <= 0) {
      IsAdShowing = AdsController::Instance().ShowInterstitialAd([this] { IsAdShowing = false; });
      if (IsAdShowing) LevelsToStartBeforeAd = numLevelStartBeforeAdShown;
    }
  }

  // Must come before activeBoard is reset and the grid cleared: removing the hint's effect needs
  // both the old board and its cell.
  OnClickHintsRemove();
  foundWords.clear();
  if (characterGrid) characterGrid->Clear();
  if (wordList) wordList->Clear();

  activeMode = selectedMode;
  activeDifficulty = selectedDifficulty;
  // Keeps the address, so categoryInfo has to be an element of categoryInfos; CreateBoard and
  // CodeOfActiveBoard compute its index from that address.
  activeCategory = &categoryInfo;
  activeBoard.reset();
  activeSeqIndex = 0;
  elapsed_ = 0;
  lastBoardBest_ = false;
  rewardDoubled_ = false;
  // Takes the pending date and empties it in one step, so the date belongs to this board alone and
  // the next ordinary start is not taken for a daily puzzle.
  activeDailyDate_ = std::exchange(pendingDailyDate_, std::nullopt);
  // Must precede CreateBoard, so that the clock is full before the board can become active.
  if (activeMode->isTimed) timeLeft = activeDifficulty->timedModeStartTime;

  CreateBoard(categoryInfo);
}

// Until a first board has been completed, the difficulty is put back to the first in the list;
// after that the player's choice is left alone.
void WordSearchController::SelectNewcomerDifficulty() {
  if (difficultyInfos.empty() || GetPlayCount(PlayCountType::Result, "CompleteGameCount") > 0) return;
  if (SelectedDifficultyIndex() != 0) SetSelectedDifficulty(0);
}

// An index out of range is ignored without a message.
void WordSearchController::StartCategory(int categoryIndex) {
  if (categoryIndex < 0 || categoryIndex >= static_cast<int>(categoryInfos.size())) return;
  StartCategory(categoryInfos[static_cast<size_t>(categoryIndex)]);
}

// The first category with this name is started; an unknown name does nothing.
void WordSearchController::StartCategory(const std::string& setCategoryName) {
  for (const auto& c : categoryInfos) {
    if (c.categoryName == setCategoryName) {
      StartCategory(c);
      return;
    }
  }
}

// Draws among the unlocked categories. When a difficulty is selected, those that could not fill a
// board at it are left out, so the draw does not end in a refusal by StartCategory.
void WordSearchController::SetRandomCategory() {
  std::vector<const CategoryInfo*> unlocked;
  for (const auto& c : categoryInfos)
    if (GetUnLockCategory(c.categoryName) && (!selectedDifficulty || CanMakeBoard(c, *selectedDifficulty)))
      unlocked.push_back(&c);
  if (unlocked.empty()) {
    Log::Error("[WordSearchController] Cannot start a random category because none is unlocked.");
    return;
  }
  // The size itself is passed as the upper bound, so this relies on RandomRange excluding it.
  StartCategory(*unlocked[static_cast<size_t>(RandomRange(0, static_cast<int>(unlocked.size())))]);
}

void WordSearchController::CreateBoard(const CategoryInfo& categoryInfo) {
  activeBoardCode_.reset();
  activeCodeSeed_.reset();
  // Every board is made from a code, so any board a player liked can be shared; an
  // ordinary board draws its code (DrawBoardSeed), a code board brings its own.
  BoardRecipe recipe = RecipeFor(categoryInfo, 0);
  // The recipe was first built with seed 0 because DrawBoardSeed needs its difficulty and words
  // before a seed can be chosen.
  recipe.seed = codeSeed_ ? *codeSeed_ : DrawBoardSeed(recipe);
  // Pointer subtraction gives the index, which holds only for an element of categoryInfos; a
  // reference to a copy would give a meaningless number.
  const int categoryIndex = static_cast<int>(&categoryInfo - categoryInfos.data());
  activeBoardCode_ = BoardCodeFor(static_cast<int>(activeMode - modeInfos.data()),
                                  static_cast<int>(activeDifficulty - difficultyInfos.data()), categoryIndex,
                                  recipe.seed);
  // Kept apart from the code, which can be missing for an own list: OnBoardCreated needs the seed
  // for sorting either way.
  activeCodeSeed_ = recipe.seed;
  // The divider must be the same one DrawBoardSeed and CodeOfActiveBoard pass; with another, the
  // words compared there would not be the words of this board.
  StartGeneration(RecipeConfig(recipe, WordLengthChoiceDivider));
}

// Reads activeMode and activeDifficulty, so both must be set before the call. The recipe holds a
// pointer to the category's words, not a copy, and is valid only while that list exists.
BoardRecipe WordSearchController::RecipeFor(const CategoryInfo& categoryInfo, uint32_t seed) const {
  BoardRecipe recipe;
  recipe.mode = activeMode;
  recipe.difficulty = activeDifficulty;
  recipe.categoryWords = &WordsOf(categoryInfo.categoryName);
  recipe.filterWords = FilterWordsFor(LanguageOf(categoryInfo.categoryName));
  recipe.randomCharacters = FillLettersOf(categoryInfo.categoryName);
  recipe.seed = seed;
  return recipe;
}

// Cuts every seed to the width a board code can carry, so the code names exactly the seed used. If
// kSeedBits were 4, the mask would be 15 and the seeds 0 to 15.
uint32_t WordSearchController::NextBoardSeed() {
  constexpr uint32_t seedMask = (1u << BoardCodeFields::kSeedBits) - 1;
  // With boardSeed_ set the seeds are repeatable: each call starts a fresh generator from the
  // current value, takes its first number and moves the value on by one.
  if (boardSeed_) return static_cast<uint32_t>(BoardRandom((*boardSeed_)++).Next()) & seedMask;
  return static_cast<uint32_t>(RandomRange(0, static_cast<int>(seedMask) + 1));
}

// Compares seeds by the words their recipes would choose, without laying out a grid, which keeps
// several tries cheap. Words outside the difficulty's length range are not counted as candidates.
uint32_t WordSearchController::DrawBoardSeed(const BoardRecipe& recipe) {
  const DifficultyInfo& difficulty = *recipe.difficulty;
  size_t candidates = 0;
  for (const auto& w : *recipe.categoryWords) {
    const int len = static_cast<int>(w.size());
    if (len >= difficulty.minWordLength && len <= difficulty.maxWordLength) ++candidates;
  }
  Log::Info("CreateBoard 1 Filter : {}", candidates);
  // Too few words to avoid the recent ones: the history starts again.
  if (candidates <= lastPlayWords.size() + static_cast<size_t>(std::max(0, difficulty.maxWords))) {
    lastPlayWords.clear();
    Log::Info("CreateBoard lastPlayWords.Clear");
    return NextBoardSeed();
  }
  // Otherwise a few codes are drawn and the one repeating the fewest recent words is kept.
  uint32_t best = 0;
  // Starts at the largest value so that the first draw is accepted whatever its count.
  size_t bestRepeats = SIZE_MAX;
  BoardRecipe trial = recipe;
  // Stops early at a draw without repeats; kBoardSeedTries bounds the search when there is none.
  for (int attempt = 0; attempt < kBoardSeedTries && bestRepeats > 0; ++attempt) {
    trial.seed = NextBoardSeed();
    const BoardConfig config = RecipeConfig(trial, WordLengthChoiceDivider);
    const auto repeats = static_cast<size_t>(std::count_if(config.words.begin(), config.words.end(), [&](const auto& w) {
      return std::find(lastPlayWords.begin(), lastPlayWords.end(), w) != lastPlayWords.end();
    }));
    // Strictly fewer, so the earlier of two equal draws stays: with 3, 1 and 1 repeats the second
    // is kept.
    if (repeats < bestRepeats) {
      best = trial.seed;
      bestRepeats = repeats;
    }
  }
  Log::Info("CreateBoard recent words repeated : {}", bestRepeats);
  return best;
}

void WordSearchController::StartGeneration(BoardConfig config) {
  // Set before the request, because OnBoardCreated drops a board that arrives in any other state,
  // even one delivered at once.
  SetActiveBoardState(BoardState::Generating);
  // A generation may finish after this controller is gone (a test or a restart drops it):
  // the board is then dropped, not delivered to a dead object.
  BoardCreator::CreateBoard(std::move(config), [this, alive = std::weak_ptr<int>(alive_)](std::optional<Board> board) {
    if (!alive.expired()) OnBoardCreated(std::move(board));
  });
  // Counts requests, so a board that fails or is left before it is ready counts too.
  PlayCount(PlayCountType::Result, "StartGameCount", 1, false);
}

// Accepts a board only while one is awaited, puts its words in the mode's order, adds them to the
// recent words and hands it to SetActiveBoard. A failed generation returns the state to None, so
// the game does not stay in Generating.
void WordSearchController::OnBoardCreated(std::optional<Board> board) {
  // Left while it was being made (BackGame): the board is not wanted any more.
  if (activeBoardState != BoardState::Generating) {
    Log::Info("[WordSearchController] A board finished after it was left; it is dropped.");
    return;
  }
  if (!board) {
    Log::Error("[WordSearchController] Failed to create board.");
    SetActiveBoardState(BoardState::None);
    return;
  }
  auto& words = board->usedWords;
  const auto sortType = activeMode ? activeMode->sortType : ModeInfo::SortType::Alphabetical;
  // Must happen before the board is shown: in sequential mode activeSeqIndex counts along this
  // order. The seed is passed so that an order depending on it repeats for the same code.
  SortRecipeWords(words, sortType, activeCodeSeed_.value_or(0));
  for (const auto& w : words)
    if (std::find(lastPlayWords.begin(), lastPlayWords.end(), w) == lastPlayWords.end()) lastPlayWords.push_back(w);
  // The words reference belongs to the local board and must not be used after this move.
  activeBoard = std::move(*board);
  SetActiveBoard(*activeBoard);
}

void WordSearchController::SetActiveBoard(const Board& board) {
  // OnBoardCreated passes activeBoard itself, so the address test avoids assigning it to itself.
  if (&board != &*activeBoard) activeBoard = board;
  // Grid and list are filled before the state changes, so listeners to that event find the new
  // board in place.
  if (characterGrid) characterGrid->Setup(*activeBoard);
  if (wordList) wordList->Setup(*activeBoard);
  SetActiveBoardState(BoardState::BoardActive);
  // A new board goes to disk at once (the restored one is there already), as every found
  // word does: a process killed or a tab closed a moment later keeps it.
  if (restoreStep_ == 0) SaveProgress();
}

// Reads the letters from start to end and looks for an unfound word equal to them in either
// direction. From (2,1) to (5,4) both steps are 1 and n is 3, which gives four letters. The steps
// reach end only on a horizontal, vertical or diagonal line. Returns the word found, or nothing.
std::optional<std::u16string> WordSearchController::OnWordSelected(const Position& start, const Position& end) {
  if (!activeBoard) return std::nullopt;
  const Board& b = *activeBoard;
  const int rowStep = Sign(end.row - start.row);
  const int colStep = Sign(end.col - start.col);
  const int n = std::max(std::abs(end.row - start.row), std::abs(end.col - start.col));
  std::u16string forward;
  forward.reserve(static_cast<size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const int r = start.row + i * rowStep;
    const int c = start.col + i * colStep;
    if (r < 0 || c < 0 || r >= b.rowSize || c >= b.columnSize) return std::nullopt;  // off the board
    forward.push_back(b.boardCharacters[static_cast<size_t>(r)][static_cast<size_t>(c)]);
  }
  // Lets a word be selected from its last letter to its first.
  const std::u16string reversed(forward.rbegin(), forward.rend());

  if (IsSequentialMode()) {
    // Once the last word is found the index equals the word count, and nothing matches any more.
    if (activeSeqIndex >= 0 && activeSeqIndex < static_cast<int>(b.usedWords.size())) {
      // A copy, because SetWordFound runs listeners and completion code before the word is
      // returned.
      const std::u16string word = b.usedWords[static_cast<size_t>(activeSeqIndex)];
      if ((forward == word || reversed == word) && !IsFound(word)) {
        SetWordFound(word);
        ++activeSeqIndex;
        return word;
      }
    }
  } else {
    // A word already found is passed over, so selecting it again ends as a failed selection.
    for (const auto& word : b.usedWords) {
      if ((forward == word || reversed == word) && !IsFound(word)) {
        const std::u16string found = word;
        SetWordFound(found);
        return found;
      }
    }
  }
  // Reached by a wrong or repeated word; a selection leaving the board returned earlier without
  // this event.
  InvokeEvent(OnWordFoundFail);
  return std::nullopt;
}

bool WordSearchController::IsFound(const std::u16string& word) const {
  return std::find(foundWords.begin(), foundWords.end(), word) != foundWords.end();
}

// Takes a word through hint, list, clock and event, and finishes the board when it was the last.
// The steps share one save batch.
void WordSearchController::SetWordFound(const std::u16string& word) {
  SaveBatch batch(*this);
  // The hint stays on its word until that word is found: it was paid for.
  if (word == hintWord_) OnClickHintsRemove();
  if (!IsFound(word)) foundWords.push_back(word);
  if (wordList) wordList->SetWordFound(word, false);
  if (IsTimedMode() && activeDifficulty) timeLeft += activeDifficulty->timedModeFoundBouns;
  // Raised after the word, the list and the clock are updated, so listeners read the new values.
  InvokeEvent(OnWordFound);
  // foundWords holds no word twice, so comparing the sizes is enough: a board of 8 words is
  // finished by the eighth.
  if (activeBoard && foundWords.size() >= activeBoard->usedWords.size()) {
    // The day's puzzle pays double once, on its day: a reason to come back tomorrow.
    // Decided before the result opens, so it shows what the board pays.
    rewardDoubled_ = activeDailyDate_ && *activeDailyDate_ == Today() && !stats_.Daily().IsFinished(*activeDailyDate_);
    // The state must be Completed before OnGameCompleted, which returns at once otherwise. That
    // call also marks the daily date as finished, so the doubling has to be decided before it.
    SetActiveBoardState(BoardState::Completed);
    OnGameCompleted();
  }
  // At once, in the batch: the word, the finished board, its reward and its counters in
  // one save, so closing the game a moment after a find keeps the word.
  SaveProgress();
}

std::u16string WordSearchController::GetCurrentSequentialWord() const {
  return wordList ? wordList->GetCurrentSequentialWord() : std::u16string();
}

// In sequential mode the word list's current word comes first and activeSeqIndex is the fallback;
// in other modes it is the first unfound word in list order. Empty means there is nothing to hint.
std::u16string WordSearchController::GetHintWord() const {
  if (!activeBoard) return {};
  if (IsSequentialMode()) {
    std::u16string seq = GetCurrentSequentialWord();
    if (!seq.empty()) return seq;
    if (activeSeqIndex >= 0 && activeSeqIndex < static_cast<int>(activeBoard->usedWords.size()))
      return activeBoard->usedWords[static_cast<size_t>(activeSeqIndex)];
    return {};
  }
  for (const auto& w : activeBoard->usedWords)
    if (!IsFound(w)) return w;
  return {};
}

void WordSearchController::OnClickHints() {
  if (!activeBoard) return;
  const std::u16string word = GetHintWord();
  if (word.empty()) return;
  for (const auto& p : activeBoard->wordPlacements) {
    if (p->word == word) {
      if (characterGrid) characterGrid->OnClickEffect(p->startingPosition);
      // Remembers whether a grid really shows the effect, so OnClickHintsRemove clears it only
      // there.
      hintOnGrid_ = characterGrid != nullptr;
      // Asking again while a hint is still standing is not counted as another hint.
      if (!useHint) stats_.HintUsed();
      useHint = true;
      hintCell_ = p->startingPosition;
      hintWord_ = word;
      return;
    }
  }
}

void WordSearchController::OnClickHintsRemove() {
  // Taken before the flags are cleared, since the last line still needs to know.
  const bool shown = useHint && hintOnGrid_;
  useHint = false;
  hintOnGrid_ = false;
  hintWord_.clear();
  // Only where the grid shows it: a hint of a board restored but never shown again (left
  // by Back, the game restarted, a new board begun) belongs to no cell of the grid.
  if (shown && activeBoard && characterGrid) characterGrid->OnClickEffectRemove(hintCell_);
}

// Gives the clock timedModeAdViewTime and puts the same board back into play; found words and the
// hint stay.
void WordSearchController::TimesUp() {
  if (activeDifficulty) timeLeft = activeDifficulty->timedModeAdViewTime;
  SetActiveBoardState(BoardState::BoardActive);
}

// An unfinished board is saved and keeps its state, so it can be continued. Otherwise the state
// becomes None, which also makes OnBoardCreated drop a board still being generated.
void WordSearchController::BackGame() {
  if (HasUnfinishedBoard()) {
    Log::Info("[WordSearchController] The board is left unfinished; it can be continued.");
    SaveProgress();
    return;
  }
  SetActiveBoardState(BoardState::None);
}

// Unlike BackGame, this gives up even an unfinished board: with the state None, HasUnfinishedBoard
// no longer reports it.
void WordSearchController::EndBoard() { SetActiveBoardState(BoardState::None); }

// A board whose time ran out still counts, because TimesUp can put it back into play.
bool WordSearchController::HasUnfinishedBoard() const {
  return activeBoard && activeMode && activeDifficulty && activeCategory &&
         (activeBoardState == BoardState::BoardActive || activeBoardState == BoardState::TimesUp);
}

bool WordSearchController::UnfinishedBoardHoldsWork() const { return HasUnfinishedBoard() && !foundWords.empty(); }

bool WordSearchController::GetWaitBoardActive() const { return BoardCreator::WaitBoardActive; }
void WordSearchController::SetWaitBoardActive(bool flag) { BoardCreator::WaitBoardActive = flag; }

// Rounds up, so 0.2 seconds left still reads as 1 and 0 appears only when the clock has run out.
int WordSearchController::TimeLeftInSeconds() const { return static_cast<int>(std::ceil(timeLeft)); }

// The order matters: counters are stored first, then the achievements that read them are checked,
// and the score is computed last from the counter and the completed achievements.
void WordSearchController::OnGameCompleted() {
  if (activeBoardState != BoardState::Completed) return;
  const int found = static_cast<int>(foundWords.size());
  PlayCount(PlayCountType::Result, "CompleteGameCount", 1, false);
  PlayCount(PlayCountType::Word, "FoundWords", found, false);
  if (selectedMode) PlayCount(PlayCountType::ModeClear, selectedMode->modeName, 1, false);
  // Replaces the counter instead of adding, so it holds this board's score alone: 8 words at 5
  // points store 40.
  PlayCount(PlayCountType::Result, "WordScore", found * (selectedDifficulty ? selectedDifficulty->score : 0), true);
  const CalendarDate today = Today();
  if (rewardDoubled_) PlayCount(PlayCountType::Result, "X2Reward", 1, false);
  AddCoins(GetRewardCoin());
  lastBoardBest_ = stats_.BoardFinished(activeMode ? activeMode->modeName : std::string(),
                                        activeDifficulty ? activeDifficulty->difficultyName : std::string(), elapsed_,
                                        today);
  if (activeDailyDate_) stats_.Daily().Finish(*activeDailyDate_, elapsed_);
  // Relies on NewcomerComplete being the last achievement type; one added after it would not be
  // checked.
  for (int t = 0; t <= static_cast<int>(AchievementType::NewcomerComplete); ++t)
    CheckAchievement(static_cast<AchievementType>(t));
  const int score = CalculateScore();
  ReportScore(score);
  PlayCount(PlayCountType::Result, "TotalScore", score, true);
}

// Reads WordScore back from the counters, so that must be stored first. A word score of 40 and
// achievement rewards of 25 give 65.
int WordSearchController::CalculateScore() {
  const int wordScore = GetPlayCount(PlayCountType::Result, "WordScore");
  const int reward = RewardAchievement();
  Log::Info(" CalScore {} {}", wordScore, reward);
  return wordScore + reward;
}

// A value other than 0 keeps SetActiveBoard from saving a board that is just being restored.
void WordSearchController::SetupSavedGame() { restoreStep_ = 1; }

// Draws a restored board's hint and found words again on the grid and the list, using the
// placements to find each word's cells.
void WordSearchController::HighlightSavedWords() {
  if (!activeBoard) return;
  if (useHint && characterGrid) {
    characterGrid->OnClickEffect(hintCell_);
    hintOnGrid_ = true;
  }
  for (const auto& word : foundWords) {
    if (wordList) wordList->SetWordFound(word, true);
    for (const auto& p : activeBoard->wordPlacements) {
      if (p->word != word) continue;
      // The last letter is size - 1 steps from the first: a word of 5 letters at (2,3) with
      // directions 0 down and 1 across ends at (2,7).
      const int last = static_cast<int>(p->word.size()) - 1;
      Position end(p->startingPosition.row + last * p->verticalDirection,
                   p->startingPosition.col + last * p->horizontalDirection);
      if (characterGrid) characterGrid->HighlightWord(p->startingPosition, end, false);
    }
  }
}

void WordSearchController::SetActiveBoardState(BoardState state) {
  activeBoardState = state;
  InvokeEvent(OnBoardStateChanged);
}

void WordSearchController::InvokeEvent(const Event& e) const {
  if (e.HasListeners()) e.Invoke();
}

// Compares UTF-16 units, not a language's alphabet: "Z" comes before "a".
bool WordSearchController::SortWordsAlphabetically(const std::u16string& a, const std::u16string& b) { return a < b; }
bool WordSearchController::SortWordsByLength(const std::u16string& a, const std::u16string& b) {
  return a.size() < b.size();
}
