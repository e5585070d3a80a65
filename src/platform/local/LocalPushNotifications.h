#pragma once
// Push notifications on the desktop: there is no push server, so the user tags are kept
// in "tags.json" in the data folder (written by Update when they changed) and logged.
// SimulateOpened lets a developer or a script act out a tap on a push notification.
#include <map>
#include <string>

#include "platform/IFileSystem.h"
#include "platform/IPushNotifications.h"
#include "platform/local/DeferredCalls.h"

class LocalPushNotifications : public IPushNotifications {
 public:
  static constexpr const char* FileName = "tags.json";

  explicit LocalPushNotifications(IFileSystem& files);
  ~LocalPushNotifications() override;
  LocalPushNotifications(const LocalPushNotifications&) = delete;
  LocalPushNotifications& operator=(const LocalPushNotifications&) = delete;

  bool IsInitialised() const override { return true; }
  void SendTag(const std::string& name, const std::string& value) override;

  // Per frame: writes changed tags and raises the opened events.
  void Update();
  bool Flush();
  const std::map<std::string, std::string>& Tags() const { return tags_; }
  // Raised on the next Update.
  void SimulateOpened(OpenedNotification notification);

 private:
  IFileSystem& files_;
  std::string path_;
  std::map<std::string, std::string> tags_;
  bool dirty_ = false;
  bool failedWrite_ = false;
  DeferredCalls calls_;
};
