/*
 * Keeps timed notifications in a list that is rewritten to disk whole on each change and polled by
 * the frame loop. Schedule and Cancel edit pending_ and store it; Update moves entries that have
 * fallen due to delivered_, where SimulateOpened looks them up. Opened events are queued in calls_
 * and raised from Update, so SimulateOpened returns before its handler runs. The constructor reads
 * the file and the clock, so both must be usable by then, and the references it takes must outlive
 * the object.
 */
#include "platform/local/LocalNotificationCenter.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/local/JsonFile.h"

namespace {
constexpr const char* kLocalNotificationCenterTag = "[LocalNotificationCenter]";
constexpr const char* kIdPrefix = "local-";

// A missing or non-string member reads as empty instead of throwing, so one damaged entry cannot
// stop the rest of the file from loading.
std::string Text(const nlohmann::json& obj, const char* name) {
  auto it = obj.find(name);
  return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

LocalNotificationCenter::LocalNotificationCenter(IFileSystem& files, const IClock& clock, IProcessLauncher& launcher)
    : LocalNotificationCenter(files, clock, launcher, Options{}) {}

LocalNotificationCenter::LocalNotificationCenter(IFileSystem& files, const IClock& clock, IProcessLauncher& launcher,
                                                 Options options)
    : files_(files), clock_(clock), launcher_(launcher), options_(std::move(options)),
      path_(files.DataPath(FileName)) {
  Load();
}

void LocalNotificationCenter::Load() {
  nlohmann::json doc = jsonfile::ReadObject(files_, path_, kLocalNotificationCenterTag);
  // A negative, fractional or textual counter is ignored and numbering stays at 1; a stored 0 is
  // raised to 1.
  if (auto it = doc.find("nextId"); it != doc.end() && it->is_number_unsigned()) nextId_ = std::max<uint64_t>(1, *it);
  const DateTime now = clock_.NowUtc();
  bool dropped = false;
  if (auto list = doc.find("pending"); list != doc.end() && list->is_array()) {
    for (const auto& e : *list) {
      if (!e.is_object()) continue;
      Notification n{Text(e, "id"), {}, Text(e, "title"), Text(e, "subtitle"), Text(e, "body"), Text(e, "icon")};
      auto due = DateTime::ParseRoundTrip(Text(e, "due"));
      // The id is required because Cancel and SimulateOpened search by it, and the due time
      // because Update compares it. Empty texts are accepted.
      if (n.id.empty() || !due) {
        Log::Warning("{} Unreadable pending notification skipped", kLocalNotificationCenterTag);
        dropped = true;
        continue;
      }
      n.due = due->ToUtc();
      // Due exactly now counts as past here, just as Update treats it as due.
      if (n.due <= now) {
        Log::Info("{} {} fell due while the game was closed: {}", kLocalNotificationCenterTag, n.id, n.title);
        dropped = true;
        continue;
      }
      pending_.push_back(std::move(n));
    }
  }
  // Written back only when an entry was dropped, so the same one is not logged again at the next
  // start.
  if (dropped) Store();
}

// Saves the counter with the list so that ids are not reused after a restart: once local-1 to
// local-3 are handed out, nextId is stored as 4 and the next one is local-4, even if the list is
// empty by then.
bool LocalNotificationCenter::Store() {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& n : pending_)
    list.push_back({{"id", n.id},
                    {"due", n.due.ToRoundTripString()},
                    {"title", n.title},
                    {"subtitle", n.subtitle},
                    {"body", n.body},
                    {"icon", n.icon}});
  nlohmann::json doc = {{"nextId", nextId_}, {"pending", std::move(list)}};
  lastWriteOk_ = jsonfile::Write(files_, path_, doc);
  // The file keeps what it had; every write carries the whole list, so the next change writes this one too.
  if (!lastWriteOk_)
    Log::Error("{} {} cannot be written; the pending notifications are kept for the next write",
               kLocalNotificationCenterTag, path_);
  return lastWriteOk_;
}

std::string LocalNotificationCenter::Schedule(double delaySeconds, const std::string& title,
                                              const std::string& subtitle, const std::string& body,
                                              const std::string& icon) {
  // NaN needs its own test because every comparison with it is false. Both cases become 0, which
  // makes the notification due at the next Update.
  if (std::isnan(delaySeconds) || delaySeconds < 0) delaySeconds = 0;
  Notification n{kIdPrefix + std::to_string(nextId_++), clock_.NowUtc().AddSeconds(delaySeconds), title, subtitle,
                 body, icon};
  Log::Info("{} Scheduled {} for {}: {}", kLocalNotificationCenterTag, n.id, n.due.ToRoundTripString(), title);
  pending_.push_back(n);
  // Kept in memory even if the file cannot be written: it still shows during this run.
  Store();
  return n.id;
}

// Searches the pending list only: an unknown id, or one already shown, changes nothing and causes
// no write.
void LocalNotificationCenter::Cancel(const std::string& id) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Notification& n) { return n.id == id; });
  if (it == pending_.end()) return;
  Log::Info("{} Cancelled {}", kLocalNotificationCenterTag, id);
  pending_.erase(it);
  Store();
}

void LocalNotificationCenter::Show(const Notification& n) {
  std::string text = n.body;
  // The subtitle goes on its own line above the body, unless it would only repeat the title.
  // Subtitle "Bonus" and body "Ready" give "Bonus", a line break, then "Ready".
  if (!n.subtitle.empty() && n.subtitle != n.title) text = n.subtitle + "\n" + n.body;
  if (text.empty()) Log::Info("{} Notification {}: {}", kLocalNotificationCenterTag, n.id, n.title);
  else Log::Info("{} Notification {}: {} - {}", kLocalNotificationCenterTag, n.id, n.title, text);
  if (options_.present) {
    options_.present(n.title, text);
    return;
  }
  // With no command to run, the log line above is the only trace of the notification.
  if (options_.notifyCommand.empty() || !launcher_.IsOnPath(options_.notifyCommand)) return;
  std::vector<std::string> argv{options_.notifyCommand, "--app-name=" + options_.appName};
  if (!n.icon.empty()) argv.push_back("--icon=" + n.icon);
  argv.push_back("--");  // a title starting with "-" is not an option
  argv.push_back(n.title);
  argv.push_back(text);
  if (!launcher_.Launch(argv)) Log::Warning("{} {} could not show {}", kLocalNotificationCenterTag, options_.notifyCommand, n.id);
}

// Queued opened events run before pending_ is scanned, so a handler may call Schedule or Cancel
// without disturbing the scan, and what it schedules with no delay can be shown in this same call.
void LocalNotificationCenter::Update() {
  launcher_.Reap();
  calls_.Run();
  const DateTime now = clock_.NowUtc();
  std::vector<Notification> due;
  // The predicate runs once per element, so copying inside it collects each due entry exactly once
  // while it is being removed.
  std::erase_if(pending_, [&](const Notification& n) {
    if (n.due > now) return false;
    due.push_back(n);
    return true;
  });
  if (due.empty()) return;
  // pending_ is in scheduling order, not due order. If A is due at 10 s, B at 5 s and the next
  // frame comes at 12 s, B is shown first; equal times keep their scheduling order.
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.due < b.due; });
  // Stored once for the whole batch, and before anything is shown, so a stop during Show leaves no
  // shown entry in a successfully written file.
  Store();
  for (const auto& n : due) {
    Show(n);
    delivered_.push_back(n);
  }
  constexpr size_t kKeepDelivered = 64;
  // Trims from the front, where the oldest are: with 70 entries the first 6 go. A trimmed id can
  // no longer be opened by SimulateOpened.
  if (delivered_.size() > kKeepDelivered)
    delivered_.erase(delivered_.begin(), delivered_.end() - kKeepDelivered);
}

bool LocalNotificationCenter::SimulateOpened(const std::string& id, const std::string& actionId) {
  auto it = std::find_if(delivered_.begin(), delivered_.end(), [&](const Notification& n) { return n.id == id; });
  if (it == delivered_.end()) return false;
  OpenedNotification opened;
  opened.id = it->id;
  opened.actionId = actionId;
  opened.isAppInFocus = true;
  opened.title = it->title;
  opened.body = it->body;
  // The event is captured by value because a later Update may grow or trim delivered_ and
  // invalidate the iterator.
  calls_.Post([this, opened] { OnNotificationOpened.Invoke(opened); });
  return true;
}
