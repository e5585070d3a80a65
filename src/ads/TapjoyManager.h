#pragma once
// The offer-wall adapter: one Tapjoy placement for every catalog placement that lists
// Tapjoy among its networks, their content pre-loaded, shown on request and reported
// when dismissed; and the Tapjoy currency the player earns turned into game coins.
#include <fmt/format.h>

#include <fmt/format.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdapterHooks.h"
#include "ads/AdvertisementInfo.h"
#include "platform/ITapjoyKit.h"

class TapjoyManager {
 public:
  using AdvertisementInfo = catalog::AdvertisementInfo;
  using AdvertisementID = AdvertisementInfo::AdvertisementID;

  struct TapjoyPlacement {
    AdvertisementInfo advertisementInfo;
    std::shared_ptr<ITapjoyPlacement> tJPlacement;
    bool RequestContent = false;  // content was requested when the placement was created
  };

  struct Settings {
    bool DebugPrint = true;
    bool bTestTapjoyCoin = false;  // currency calls answer at once as if the balance were 100
  };

  // The title screen's controls for the offer wall, bound by that screen.
  struct Button {
    bool shown = true;
    bool interactable = true;
  };
  struct Views {
    Button buttonOfferwall;
    Button buttonGetTapjoyCoins;
    std::string textTapjoyCoins;
    // The two-counter coin animation: counter one from1 -> to1, counter two from2 -> to2.
    std::function<void(int from1, int to1, int from2, int to2)> coinTransfer;
  };

  // The kit must outlive the adapter.
  TapjoyManager(ITapjoyKit& kit, AdapterHooks hooks, Settings settings);
  ~TapjoyManager();
  TapjoyManager(const TapjoyManager&) = delete;
  TapjoyManager& operator=(const TapjoyManager&) = delete;

  static TapjoyManager& Instance();
  static bool Exists();

  // The component's first run: debug mode, event subscriptions, the buttons.
  void Start();

  bool IsContentReady(const AdvertisementInfo& advertisementInfo);
  bool ShowPlacement(const AdvertisementInfo& advertisementInfo);
  bool RequestPlacement(const AdvertisementInfo& advertisementInfo);

  void GetCurrencyBalance();
  void GetTapjoyCoins();
  void SpendCurrency(int amount);
  int GetCurrency() const { return CurrencyBalance; }
  void UpdateButton();

  bool DebugPrint = true;
  bool bTestTapjoyCoin = false;
  Views views;
  std::map<AdvertisementID, std::string> dicPlacementString;
  std::map<std::string, TapjoyPlacement> dicTJPlacement;
  // Set by the controller before each show; receives the catalog's own record.
  std::function<void(AdvertisementInfo&)> OnContentDismiss;
  std::function<void(const std::string& currencyName, int balance)> OnSpendCurrencyResponse;
  std::function<void(const std::string& error)> OnSpendCurrencyResponseFailure;
  int CurrencyBalance = 0;

 private:
  template <typename... Args>
  void Print(fmt::format_string<Args...> f, Args&&... args);
  void CreatePlacement(const AdvertisementInfo& info);
  // The placement record of an id, or null after logging why (prefix names the caller).
  TapjoyPlacement* Find(const AdvertisementInfo& info, const char* prefix);
  AdvertisementInfo* LiveRecord(const AdvertisementInfo& info);

  void HandleConnectSuccess();
  void HandlePlacementRequestSuccess(ITapjoyPlacement& placement);
  void HandleContentDismiss(ITapjoyPlacement& placement);
  void HandleGetCurrencyBalanceResponse(const std::string& currencyName, int balance);
  void HandleGetCurrencyBalanceResponseFailure(const std::string& error);
  void HandleSpendCurrencyResponse(const std::string& currencyName, int balance);
  void HandleSpendCurrencyResponseFailure(const std::string& error);

  static TapjoyManager* instance_;

  ITapjoyKit& kit_;
  AdapterHooks hooks_;
  std::deque<int> pendingSpends_;  // amounts asked to spend, oldest first
  std::vector<std::function<void()>> unsubscribe_;
  bool started_ = false;
};
