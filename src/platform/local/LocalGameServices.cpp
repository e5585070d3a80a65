/*
 * Keeps leaderboard scores and achievement progress in two maps, filled from a JSON file at
 * construction and written back whole after every accepted report. Sign-in is a small state
 * machine, and the reporting, loading and UI calls check it first. Results and events do not reach
 * the game inside the call: they are posted through Answer and delivered when Update runs calls_.
 * The direct queries, Score and Achievements, read the maps at once and do not ask for a sign-in.
 */
#include "platform/local/LocalGameServices.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Texts.h"
#include "platform/local/JsonFile.h"

namespace {
constexpr const char* kLocalGameServicesTag = "[LocalGameServices]";

// Gives null both when obj is not an object and when the name is absent, so Load needs one test
// for either. The pointer leads into obj and is valid only as long as that document lives.
const nlohmann::json* Member(const nlohmann::json& obj, const char* name) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(name);
  return it == obj.end() ? nullptr : &*it;
}
}  // namespace

LocalGameServices::LocalGameServices(IFileSystem& files) : LocalGameServices(files, Options{}) {}

LocalGameServices::LocalGameServices(IFileSystem& files, Options options)
    : files_(files), path_(files.DataPath(FileName)), options_(std::move(options)) {
  Load();
}

// Each record is checked by itself, so one bad entry costs only that entry. A skipped record is
// not in the maps, and as Store writes just the maps, the next successful write leaves it out of
// the file.
void LocalGameServices::Load() {
  nlohmann::json doc = jsonfile::ReadObject(files_, path_, kLocalGameServicesTag);
  if (auto it = doc.find("leaderboards"); it != doc.end() && it->is_object()) {
    for (const auto& [id, e] : it->items()) {
      const auto* best = Member(e, "best");
      const auto* last = Member(e, "last");
      // is_number_integer accepts signed and unsigned values but not fractions: a best of 12.5
      // makes the whole record unreadable.
      if (!best || !last || !best->is_number_integer() || !last->is_number_integer()) {
        Log::Warning("{} Unreadable leaderboard record {} skipped", kLocalGameServicesTag, id);
        continue;
      }
      scores_[id] = ScoreRecord{best->get<int64_t>(), last->get<int64_t>()};
    }
  }
  if (auto it = doc.find("achievements"); it != doc.end() && it->is_object()) {
    for (const auto& [id, e] : it->items()) {
      const auto* percent = Member(e, "percent");
      const auto* completed = Member(e, "completed");
      if (!percent || !completed || !percent->is_number() || !completed->is_boolean()) {
        Log::Warning("{} Unreadable achievement record {} skipped", kLocalGameServicesTag, id);
        continue;
      }
      achievements_[id] = AchievementProgress{id, completed->get<bool>(), percent->get<double>()};
    }
  }
}

std::string LocalGameServices::PlayerName() const {
  return options_.playerName.empty() ? tr::Text("leaderboard.localPlayer") : options_.playerName;
}

// Builds the document afresh from both maps, so a report of a score also writes all achievements,
// and the other way round. The player name is written but not read back by Load.
bool LocalGameServices::Store() {
  nlohmann::json doc = nlohmann::json::object();
  doc["player"] = PlayerName();
  doc["leaderboards"] = nlohmann::json::object();
  for (const auto& [id, s] : scores_) doc["leaderboards"][id] = {{"best", s.best}, {"last", s.last}};
  doc["achievements"] = nlohmann::json::object();
  for (const auto& [id, a] : achievements_)
    doc["achievements"][id] = {{"percent", a.percentCompleted}, {"completed", a.completed}};
  if (jsonfile::Write(files_, path_, doc)) return true;
  Log::Error("{} {} cannot be written; the scores are kept for the next write", kLocalGameServicesTag, path_);
  return false;
}

void LocalGameServices::Initialise() {
  // The answer already queued serves this call too, so asking twice raises one event.
  if (state_ == State::SigningIn) return;
  if (state_ == State::SignedIn) {
    // Already signed in, the caller still gets its event on the next Update, as after a first
    // sign-in.
    Answer([this] { OnSignInSucceeded.Invoke(); });
    return;
  }
  state_ = State::SigningIn;
  Answer([this] {
    // After Initialise, SignOut, Initialise two answers are queued. If the first one signs in, the
    // second finds SignedIn and does nothing, so success is raised once.
    if (state_ != State::SigningIn) return;  // signed out meanwhile
    // Read at delivery, so a SetSignInSucceeds made after Initialise but before Update still
    // decides the outcome.
    if (options_.signInSucceeds) {
      state_ = State::SignedIn;
      Log::Info("{} Signed in as {}", kLocalGameServicesTag, PlayerName());
      OnSignInSucceeded.Invoke();
    } else {
      state_ = State::SignedOut;
      Log::Warning("{} Sign-in failed", kLocalGameServicesTag);
      OnSignInFailed.Invoke("sign-in refused");
    }
  });
}

void LocalGameServices::SignOut() {
  if (state_ == State::SignedOut) return;
  state_ = State::SignedOut;
  Log::Info("{} Signed out", kLocalGameServicesTag);
}

void LocalGameServices::ReportScore(const std::string& leaderboardId, int64_t score,
                                    std::function<void(bool)> callback) {
  // Every way out of this method goes through answer, which posts the result for a later Update.
  // Without a callback nothing is posted.
  auto answer = [this, cb = std::move(callback)](bool ok) {
    if (cb) Answer([cb, ok] { cb(ok); });
  };
  if (!IsInitialised()) {
    Log::Warning("{} ReportScore {} {} failed: not signed in", kLocalGameServicesTag, leaderboardId, score);
    return answer(false);
  }
  if (leaderboardId.empty()) {
    Log::Warning("{} ReportScore failed: no leaderboard id", kLocalGameServicesTag);
    return answer(false);
  }
  // A copy of the whole map undoes both cases below, an entry just added and one just changed.
  const auto before = scores_;
  auto [it, added] = scores_.try_emplace(leaderboardId, ScoreRecord{score, score});
  // The best only rises, while the last follows each report: with best 500 and last 300, a report
  // of 400 gives best 500 and last 400. A first report of 250 sets both to 250.
  if (!added) it->second = ScoreRecord{std::max(it->second.best, score), score};
  if (!Store()) {
    scores_ = before;
    Log::Warning("{} ReportScore {} {} failed: record not written", kLocalGameServicesTag, leaderboardId, score);
    return answer(false);
  }
  Log::Info("{} ReportScore {} {}", kLocalGameServicesTag, leaderboardId, score);
  answer(true);
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double percent,
                                       std::function<void(bool)> callback) {
  auto answer = [this, cb = std::move(callback)](bool ok) {
    if (cb) Answer([cb, ok] { cb(ok); });
  };
  if (!IsInitialised()) {
    Log::Warning("{} ReportProgress {} failed: not signed in", kLocalGameServicesTag, achievementId);
    return answer(false);
  }
  const auto& known = options_.achievementIds;
  // An empty id is refused even when the list of known ids is empty and any other id would pass.
  if (achievementId.empty() ||
      (!known.empty() && std::find(known.begin(), known.end(), achievementId) == known.end())) {
    Log::Warning("{} ReportProgress {} failed: unknown achievement", kLocalGameServicesTag, achievementId);
    return answer(false);
  }
  // NaN compares false with every number, so the clamp below could not bring it into range.
  // Infinities need no such test: they clamp to 0 or 100.
  if (std::isnan(percent)) {
    Log::Warning("{} ReportProgress {} failed: no percentage", kLocalGameServicesTag, achievementId);
    return answer(false);
  }
  const auto before = achievements_;
  AchievementProgress& a = achievements_[achievementId];
  a.id = achievementId;
  // Progress does not go back: with 60 on record, a report of 40 leaves 60, and one of 130 is
  // clamped to 100 and completes the achievement. Once completed is set, later reports cannot
  // clear it.
  a.percentCompleted = std::max(a.percentCompleted, std::clamp(percent, 0.0, 100.0));
  a.completed = a.completed || a.percentCompleted >= 100.0;
  if (!Store()) {
    // Restoring the map may destroy the entry that a refers to, so a must not be used after this
    // line.
    achievements_ = before;
    Log::Warning("{} ReportProgress {} failed: record not written", kLocalGameServicesTag, achievementId);
    return answer(false);
  }
  Log::Info("{} ReportProgress {} {}", kLocalGameServicesTag, achievementId, a.percentCompleted);
  answer(true);
}

void LocalGameServices::LoadScore(const std::string& leaderboardId,
                                  std::function<void(std::optional<int64_t>)> callback) {
  // The value is taken now and not at delivery, so a report made before the next Update does not
  // change this answer. An empty result means either not signed in or no record.
  std::optional<int64_t> score;
  if (!IsInitialised()) Log::Warning("{} LoadScore {}: not signed in", kLocalGameServicesTag, leaderboardId);
  else if (auto s = Score(leaderboardId)) score = s->best;
  if (callback) Answer([cb = std::move(callback), score] { cb(score); });
}

void LocalGameServices::LoadAchievements(std::function<void(std::vector<AchievementProgress>)> callback) {
  std::vector<AchievementProgress> list;
  if (!IsInitialised()) Log::Warning("{} LoadAchievements: not signed in", kLocalGameServicesTag);
  else list = Achievements();
  // The callback gets the list as it stood at the call; when not signed in it still runs, with an
  // empty list.
  if (callback) Answer([cb = std::move(callback), list = std::move(list)] { cb(list); });
}

void LocalGameServices::ShowLeaderboardUI() {
  if (!IsInitialised()) {
    Log::Warning("{} ShowLeaderboardUI: not signed in", kLocalGameServicesTag);
    return;
  }
  // Nothing is drawn here: the event asks the game to open its own view. A sign-out before the
  // next Update does not withdraw it.
  Answer([this] { OnLeaderboardUIRequested.Invoke(); });
}

void LocalGameServices::ShowAchievementsUI() {
  if (!IsInitialised()) {
    Log::Warning("{} ShowAchievementsUI: not signed in", kLocalGameServicesTag);
    return;
  }
  Answer([this] { OnAchievementsUIRequested.Invoke(); });
}

std::optional<LocalGameServices::ScoreRecord> LocalGameServices::Score(const std::string& leaderboardId) const {
  auto it = scores_.find(leaderboardId);
  if (it == scores_.end()) return std::nullopt;
  return it->second;
}

std::vector<AchievementProgress> LocalGameServices::Achievements() const {
  std::vector<AchievementProgress> list;
  // Defined ids come first, with 0 percent when nothing is on record. With A and B defined and B
  // at 40 and C at 10 on record, the list is A 0, B 40, C 10.
  for (const auto& id : options_.achievementIds) {
    auto it = achievements_.find(id);
    list.push_back(it != achievements_.end() ? it->second : AchievementProgress{id, false, 0});
  }
  // Extra records follow in the map's id order. When ids are defined, ReportProgress refuses
  // others, so such a record can only have come from the file.
  for (const auto& [id, a] : achievements_)
    if (std::find(options_.achievementIds.begin(), options_.achievementIds.end(), id) ==
        options_.achievementIds.end())
      list.push_back(a);
  return list;
}
