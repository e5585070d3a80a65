// The free-coin reminder, notification-opened handlers, power saving, app activation.
#include "core/ListExtensions.h"
#include "core/WordSearchController.h"
#include "ads/TapjoyManager.h"
#include "platform/IAlert.h"
#include "platform/IAnalytics.h"
#include "platform/IClock.h"
#include "platform/ILocalNotifications.h"
#include "platform/IPreferenceStore.h"
#include "platform/Log.h"
#include "platform/Texts.h"

namespace {
constexpr const char* kNotificationIcon = "icon_notification";
}  // namespace

void WordSearchController::scheduleNotification(double secondsDelay) {
  // The old reminder has to be cancelled first: the new id is stored under the same key, and once
  // it is overwritten the old reminder could no longer be named.
  clearNotification();
  Log::Info("Scheduling local notification...");
  const std::string id = ScheduleLocalNotification(secondsDelay, tr::Text("notify.freeCoins"));
  if (services_.prefs) {
    services_.prefs->SetString(LOCAL_NOTIF_KEY, id);
    // The id is flushed at once so that a later run of the game can still cancel this reminder.
    services_.prefs->Flush();
  }
}

// Cancels by the stored id. The key itself stays in the preferences until the next schedule
// overwrites it.
void WordSearchController::clearNotification() {
  if (services_.prefs && services_.prefs->HasKey(LOCAL_NOTIF_KEY))
    CancelPendingLocalNotification(services_.prefs->GetString(LOCAL_NOTIF_KEY, ""));
}

// Returns the id needed to cancel the notification later, or an empty string when there is no
// notification service.
std::string WordSearchController::ScheduleLocalNotification(double delaySeconds, const std::string& body) {
  if (!services_.localNotifications) return {};
  const std::string product = tr::Text("app.name");
  return services_.localNotifications->Schedule(delaySeconds, product, product, body, kNotificationIcon);
}

void WordSearchController::CancelPendingLocalNotification(const std::string& id) {
  if (services_.localNotifications) services_.localNotifications->Cancel(id);
}

void WordSearchController::OnLocalNotificationOpened(const OpenedNotification& delivered) {
  if (!delivered.actionId.empty()) Log::Info("Action ID: {}", delivered.actionId);
  Log::Info("Is app in foreground: {}", delivered.isAppInFocus ? "True" : "False");
}

// Does the logging of a local notification first, then lists the extra data. The pairs are logged
// and not acted on.
void WordSearchController::OnRemoteNotificationOpened(const OpenedNotification& delivered) {
  OnLocalNotificationOpened(delivered);
  if (!delivered.hasPayload) return;
  for (const auto& [key, value] : delivered.additionalData) Log::Info("Notification Key {} Value {}", key, value);
}

// Called from OnApplicationPause both ways: on pause it stores the time, on return it measures the
// absence and may show an advertisement. The time goes through the preferences, so it outlives the
// process.
void WordSearchController::PowerSaving(bool paused) {
  if (!services_.clock || !services_.prefs) return;
  const DateTime now = services_.clock->NowLocal();
  if (paused) {
    services_.prefs->SetString("PowerSaving", now.ToRoundTripString());
    services_.prefs->Flush();
    return;
  }
  const std::string stored = services_.prefs->GetString("PowerSaving", "");
  // No pause was recorded yet, or the text below does not parse: there is no absence to measure,
  // so no advertisement is shown.
  if (stored.empty()) return;
  auto pausedAt = DateTime::ParseRoundTrip(stored);
  if (!pausedAt) return;
  // If powerSavingTime were 300, a return after 299 seconds would stop here and one after 300
  // would go on.
  if (now.SecondsSince(*pausedAt) < static_cast<double>(powerSavingTime)) return;

  listPowerSavingRandom.clear();
  // The order of the tests matters: the manager is asked about the content after the entry is
  // known to exist and the manager itself does.
  auto ready = [this](AdvertisementID id) {
    AdvertisementInfo* info = GetAdvertisementInfo(id);
    return info && TapjoyManager::Exists() && TapjoyManager::Instance().IsContentReady(*info);
  };
  // The list holds codes, 1 for PowerSaving and 2 for SpecialOffer, which are turned back into ids
  // at the end. With one of them ready the shuffle changes nothing; with both, the front entry is
  // the draw.
  if (ready(AdvertisementID::PowerSaving)) listPowerSavingRandom.push_back(1);
  if (ready(AdvertisementID::SpecialOffer)) listPowerSavingRandom.push_back(2);
  if (listPowerSavingRandom.empty()) return;
  ListExtensions::Shuffle(listPowerSavingRandom);
  ListExtensions::Shuffle(listPowerSavingRandom);
  ListExtensions::DebugLog(listPowerSavingRandom);
  const int choice = listPowerSavingRandom.front();
  Log::Info("PowerSaving {}", choice);
  ShowRewardedAd(choice == 1 ? AdvertisementID::PowerSaving : AdvertisementID::SpecialOffer, nullptr, nullptr);
}

// An activation is logged once analytics is initialised: directly if it already is, otherwise from
// the callback. The callback captures the service pointer and not the controller, so the service
// must still exist when it runs.
void WordSearchController::ActivateApp() {
  IAnalytics* analytics = services_.analytics;
  if (!analytics) return;
  if (analytics->IsInitialised()) analytics->LogAppActivation();
  else analytics->Initialise([analytics] { analytics->LogAppActivation(); });
}

// Without an alert service the text goes to the log, so the message is not lost.
void WordSearchController::Alert(const std::string& title, const std::string& message) {
  if (services_.alert) services_.alert->Show(title, message);
  else Log::Info("[WordSearchController] Alert: {} - {}", title, message);
}
