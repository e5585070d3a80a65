/*
 * Links the Tapjoy kit's events to the game's catalog placements and coins. Start subscribes to
 * the kit; once it is connected, each catalog entry listing Tapjoy gets a placement record, found
 * later by id and then by name. Checks and shows work on those records, and a dismissal requests
 * fresh content before telling the game. Balance replies set CurrencyBalance, GetTapjoyCoins
 * spends all of it, and the spend reply credits the coins. In test mode fixed replies are also fed
 * straight into the same handlers.
 */
#include "ads/TapjoyManager.h"

#include <algorithm>
#include <cassert>

#include "platform/BuildDefine.h"
#include "platform/Log.h"

namespace {
const char* BoolText(bool b) { return b ? "True" : "False"; }
const char* IdName(const catalog::AdvertisementInfo& info) { return catalog::Name(info.advertisementID); }
}  // namespace

TapjoyManager* TapjoyManager::instance_ = nullptr;

TapjoyManager::TapjoyManager(ITapjoyKit& kit, AdapterHooks hooks, Settings settings)
    : DebugPrint(settings.DebugPrint), bTestTapjoyCoin(settings.bTestTapjoyCoin), kit_(kit), hooks_(std::move(hooks)) {
  instance_ = this;
}

TapjoyManager::~TapjoyManager() {
  // The handlers capture this, so they must leave the kit's events before the object goes.
  for (auto& off : unsubscribe_) off();
  if (instance_ == this) instance_ = nullptr;
}

TapjoyManager& TapjoyManager::Instance() {
  assert(instance_ && "TapjoyManager used before it was created");
  return *instance_;
}

bool TapjoyManager::Exists() { return instance_ != nullptr; }

// With DebugPrint off nothing is formatted, though callers still evaluate the arguments.
template <typename... Args>
void TapjoyManager::Print(fmt::format_string<Args...> f, Args&&... args) {
  if (DebugPrint) Log::Info(f, std::forward<Args>(args)...);
}

void TapjoyManager::Start() {
  // A second run would subscribe every handler twice.
  if (started_) return;
  started_ = true;
  if (BuildDefine::TapjoyDebug()) kit_.SetDebugEnabled(true);
  CurrencyBalance = 0;

  // Pairs each subscription with the closure that undoes it. The event is captured by reference,
  // which is why the kit must live longer than this adapter.
  auto subscribe = [this](auto& event, auto fn) {
    const auto handle = event.Add(std::move(fn));
    unsubscribe_.push_back([&event, handle] { event.Remove(handle); });
  };
  subscribe(kit_.OnConnectSuccess, [this] { HandleConnectSuccess(); });
  subscribe(kit_.OnRequestSuccess, [this](ITapjoyPlacement& p) { HandlePlacementRequestSuccess(p); });
  subscribe(kit_.OnRequestFailure, [this](ITapjoyPlacement& p, const std::string& error) {
    Print("[TapjoyManager] Request failure for {}: {}", p.GetName(), error);
  });
  subscribe(kit_.OnContentReady,
            [this](ITapjoyPlacement& p) { Print("[TapjoyManager] Content ready for {}", p.GetName()); });
  subscribe(kit_.OnContentShow,
            [this](ITapjoyPlacement& p) { Print("[TapjoyManager] Content shown for {}", p.GetName()); });
  subscribe(kit_.OnContentDismiss, [this](ITapjoyPlacement& p) { HandleContentDismiss(p); });
  subscribe(kit_.OnVideoStart,
            [this](ITapjoyPlacement& p) { Print("[TapjoyManager] Video started for {}", p.GetName()); });
  subscribe(kit_.OnVideoError, [this](ITapjoyPlacement& p, const std::string& error) {
    Print("[TapjoyManager] Video error for {}: {}", p.GetName(), error);
  });
  subscribe(kit_.OnVideoComplete,
            [this](ITapjoyPlacement& p) { Print("[TapjoyManager] Video completed for {}", p.GetName()); });
  subscribe(kit_.OnRewardRequest, [this](ITapjoyPlacement& p, const std::string& itemId, int quantity) {
    Print("[TapjoyManager] Reward request for {}: {} x{}", p.GetName(), itemId, quantity);
  });
  subscribe(kit_.OnPurchaseRequest, [this](ITapjoyPlacement& p, const std::string& productId) {
    Print("[TapjoyManager] Purchase request for {}: {}", p.GetName(), productId);
  });
  subscribe(kit_.OnGetCurrencyBalanceResponse,
            [this](const std::string& name, int balance) { HandleGetCurrencyBalanceResponse(name, balance); });
  subscribe(kit_.OnGetCurrencyBalanceResponseFailure,
            [this](const std::string& error) { HandleGetCurrencyBalanceResponseFailure(error); });
  subscribe(kit_.OnSpendCurrencyResponse,
            [this](const std::string& name, int balance) { HandleSpendCurrencyResponse(name, balance); });
  subscribe(kit_.OnSpendCurrencyResponseFailure,
            [this](const std::string& error) { HandleSpendCurrencyResponseFailure(error); });
  // Shows 0 and the offer wall until a balance reply arrives.
  UpdateButton();
  // A kit that connected before we listened would never tell us again.
  if (kit_.IsConnected()) HandleConnectSuccess();
}

// Can run again on a later connect event: CreatePlacement skips ids it already knows, while the
// balance is asked for each time.
void TapjoyManager::HandleConnectSuccess() {
  Print("TapjoyManager HandleConnectSuccess ");
  if (hooks_.placements) {
    for (const auto& info : hooks_.placements()) {
      const auto& types = info.listAdvertisementType;
      if (std::find(types.begin(), types.end(), AdvertisementInfo::AdvertisementType::Tapjoy) != types.end())
        CreatePlacement(info);
    }
  }
  GetCurrencyBalance();
}

void TapjoyManager::CreatePlacement(const AdvertisementInfo& info) {
  const std::string name = IdName(info);
  Print("TapjoyManager CreatePlacement {}", name);
  if (dicPlacementString.count(info.advertisementID)) return;
  // The flag stays false when the kit is offline; IsContentReady and ShowPlacement then send the
  // request themselves once it is connected.
  TapjoyPlacement record{info, kit_.CreatePlacement(name), false};
  if (kit_.IsConnected()) {
    record.tJPlacement->RequestContent();
    record.RequestContent = true;
  }
  const bool requested = record.RequestContent;
  dicPlacementString[info.advertisementID] = name;
  dicTJPlacement[name] = std::move(record);
  Print("TapjoyManager CreatePlacement {} Complete - RequestContent {}", name, BoolText(requested));
}

// Goes from id to name, then from name to record. The pointer refers to a std::map element, so
// later insertions don't invalidate it.
TapjoyManager::TapjoyPlacement* TapjoyManager::Find(const AdvertisementInfo& info, const char* prefix) {
  auto s = dicPlacementString.find(info.advertisementID);
  if (s == dicPlacementString.end()) {
    Print("{}dicPlacementString not key {}", prefix, IdName(info));
    return nullptr;
  }
  auto p = dicTJPlacement.find(s->second);
  if (p == dicTJPlacement.end()) {
    Print("{}dicTJPlacement not key {}", prefix, IdName(info));
    return nullptr;
  }
  return &p->second;
}

bool TapjoyManager::IsContentReady(const AdvertisementInfo& info) {
  Print("TapjoyManager IsContentReady {}", IdName(info));
  TapjoyPlacement* record = Find(info, "TapjoyManager IsContentReady ");
  if (!record) return false;
  if (!record->RequestContent) {
    // The record keeps saying "never requested", so each check asks again until it loads.
    if (kit_.IsConnected()) record->tJPlacement->RequestContent();
    Print("TapjoyManager IsContentReady RequestContent fasle {}", IdName(info));
    return false;
  }
  return record->tJPlacement->IsContentReady();
}

// True means ShowContent was called, not that the content has appeared. A placement that is
// unknown, not requested at creation or not ready gives false.
bool TapjoyManager::ShowPlacement(const AdvertisementInfo& info) {
  Print("TapjoyManager ShowPlacement {}", IdName(info));
  TapjoyPlacement* record = Find(info, "TapjoyManager ShowPlacement ");
  if (!record) return false;
  if (!record->RequestContent) {
    if (kit_.IsConnected()) record->tJPlacement->RequestContent();
    Print("TapjoyManager ShowPlacement RequestContent fasle {}", IdName(info));
    return false;
  }
  if (!record->tJPlacement->IsContentReady()) {
    Print("TapjoyManager ShowPlacement IsContentReady false {}", IdName(info));
    return false;
  }
  record->tJPlacement->ShowContent();
  Print("TapjoyManager ShowPlacement {} Complete - ShowContent ", IdName(info));
  return true;
}

// True only when a request was sent; false covers an unknown placement, content that is already
// ready and a kit that isn't connected.
bool TapjoyManager::RequestPlacement(const AdvertisementInfo& info) {
  Print("TapjoyManager RequestPlacement {}", IdName(info));
  TapjoyPlacement* record = Find(info, "TapjoyManager RequestPlacement ");
  if (!record) return false;
  if (record->tJPlacement->IsContentReady()) {
    Print("TapjoyManager RequestPlacement IsContentReady true {}", IdName(info));
    return false;
  }
  if (!kit_.IsConnected()) return false;  // nothing was requested
  record->tJPlacement->RequestContent();
  return true;
}

// A request can succeed with nothing to show, so the two outcomes are logged apart.
void TapjoyManager::HandlePlacementRequestSuccess(ITapjoyPlacement& placement) {
  if (placement.IsContentAvailable())
    Print("TapjoyManager Content available for {}", placement.GetName());
  else
    Print("TapjoyManager No content available for {}", placement.GetName());
}

// The pointer leads into the list the hook hands out, so use it at once and don't keep it. Null
// when the hook is unset or the id is not in the list.
TapjoyManager::AdvertisementInfo* TapjoyManager::LiveRecord(const AdvertisementInfo& info) {
  if (!hooks_.placements) return nullptr;
  for (auto& live : hooks_.placements())
    if (live.advertisementID == info.advertisementID) return &live;
  return nullptr;
}

void TapjoyManager::HandleContentDismiss(ITapjoyPlacement& placement) {
  Print("[TapjoyManager] Content dismissed for {}", placement.GetName());
  placement.RequestContent();  // so the next show is pre-loaded
  auto it = dicTJPlacement.find(placement.GetName());
  if (it == dicTJPlacement.end() || !OnContentDismiss) return;
  // The stored record is a copy from creation; the request's action lives on the catalog's.
  AdvertisementInfo* live = LiveRecord(it->second.advertisementInfo);
  // Calls a copy, since the callee may assign a new OnContentDismiss while it runs, which would
  // destroy the function being executed.
  auto callback = OnContentDismiss;
  callback(live ? *live : it->second.advertisementInfo);
}

// The kit's reply arrives by event; test mode also feeds in 100 at once.
void TapjoyManager::GetCurrencyBalance() {
  kit_.GetCurrencyBalance();
  if (bTestTapjoyCoin) HandleGetCurrencyBalanceResponse("test", 100);
}

void TapjoyManager::HandleGetCurrencyBalanceResponse(const std::string& currencyName, int balance) {
  Print("[TapjoyManager] Currency balance {}: {}", currencyName, balance);
  CurrencyBalance = bTestTapjoyCoin ? 100 : balance;
  UpdateButton();
}

// CurrencyBalance keeps its last value; the button is only made usable again.
void TapjoyManager::HandleGetCurrencyBalanceResponseFailure(const std::string& error) {
  Print("[TapjoyManager] Currency balance failure: {}", error);
  views.buttonGetTapjoyCoins.interactable = true;
}

void TapjoyManager::GetTapjoyCoins() {
  SpendCurrency(CurrencyBalance);
  // Must precede the test reply below, which enables the button again.
  views.buttonGetTapjoyCoins.interactable = false;
  if (bTestTapjoyCoin) HandleSpendCurrencyResponse("TEST", 100);
}

void TapjoyManager::SpendCurrency(int amount) {
  // Queued before the kit call so that a reply arriving during it finds its amount.
  pendingSpends_.push_back(amount);
  kit_.SpendCurrency(amount);
}

void TapjoyManager::HandleSpendCurrencyResponse(const std::string& currencyName, int balance) {
  Print("[TapjoyManager] Spend currency {}: {}", currencyName, balance);
  // Credit what was spent: a balance reported before more currency arrived would make
  // "last balance - new balance" short or even negative.
  int amount = CurrencyBalance - balance;
  // Relies on replies coming in the order of the spends. Example: balance 30, spend 30, then 10
  // more arrive and the reply says 10. The difference would be 20, but the queue gives 30, and
  // CurrencyBalance ends at 10.
  if (!pendingSpends_.empty()) {
    amount = pendingSpends_.front();
    pendingSpends_.pop_front();
  }
  if (bTestTapjoyCoin) amount = 100;
  if (amount > 0) {
    // Read before addCoins so the animation starts from the old total: 30 onto 200 runs 0 to 30
    // and 200 to 230.
    const int coins = hooks_.getCoins ? hooks_.getCoins() : 0;
    if (views.coinTransfer) views.coinTransfer(0, amount, coins, coins + amount);
    if (hooks_.addCoins) hooks_.addCoins(amount);
  }
  // Comes after the amount is worked out, as the fallback above needs the old balance.
  CurrencyBalance = balance;
  views.buttonGetTapjoyCoins.interactable = true;
  UpdateButton();
  if (OnSpendCurrencyResponse) OnSpendCurrencyResponse(currencyName, balance);
}

void TapjoyManager::HandleSpendCurrencyResponseFailure(const std::string& error) {
  Print("[TapjoyManager] Spend currency failure: {}", error);
  // Drops the failed amount, or the next successful reply would credit it in place of its own.
  if (!pendingSpends_.empty()) pendingSpends_.pop_front();
  if (OnSpendCurrencyResponseFailure) OnSpendCurrencyResponseFailure(error);
}

void TapjoyManager::UpdateButton() {
  views.textTapjoyCoins = std::to_string(CurrencyBalance);
  // The offer wall shows at 0 or below and hides from 1 up, when there is currency to collect.
  views.buttonOfferwall.shown = CurrencyBalance < 1;
}
