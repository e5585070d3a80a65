/*
 * Holds a map of tags, read at construction, and writes it back as one JSON object after a change.
 * SendTag only marks the map as changed; Update does the writing and then raises the tap events
 * that SimulateOpened queued.
 */
#include "platform/local/LocalPushNotifications.h"

#include "platform/Log.h"
#include "platform/local/JsonFile.h"

namespace {
constexpr const char* kLocalPushNotificationsTag = "[LocalPushNotifications]";
}

LocalPushNotifications::LocalPushNotifications(IFileSystem& files)
    : files_(files), path_(files.DataPath(FileName)) {
  nlohmann::json doc = jsonfile::ReadObject(files_, path_, kLocalPushNotificationsTag);
  for (const auto& [name, value] : doc.items())
    if (value.is_string()) tags_[name] = value.get<std::string>();
}

// Calls Flush directly, without looking at failedWrite_, so tags left by a failed write get one
// more attempt.
LocalPushNotifications::~LocalPushNotifications() { Flush(); }

void LocalPushNotifications::SendTag(const std::string& name, const std::string& value) {
  Log::Info("{} SendTag {} {}", kLocalPushNotificationsTag, name, value);
  auto [it, added] = tags_.try_emplace(name, value);
  // Sending an unchanged value touches no flag, so it neither causes a write nor restarts one that
  // failed.
  if (!added && it->second == value) return;
  it->second = value;
  dirty_ = true;
  failedWrite_ = false;
}

bool LocalPushNotifications::Flush() {
  if (!dirty_) return true;
  nlohmann::json doc(tags_);
  if (!jsonfile::Write(files_, path_, doc)) {
    Log::Error("{} {} cannot be written; the tags are kept for the next change", kLocalPushNotificationsTag, path_);
    failedWrite_ = true;
    return false;
  }
  dirty_ = false;
  return true;
}

void LocalPushNotifications::Update() {
  // After a failed write, wait for the next change instead of failing every frame.
  if (!failedWrite_) Flush();
  calls_.Run();
}

void LocalPushNotifications::SimulateOpened(OpenedNotification notification) {
  calls_.Post([this, n = std::move(notification)] { OnNotificationOpened.Invoke(n); });
}
