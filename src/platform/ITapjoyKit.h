#pragma once
// The Tapjoy kit: a connection, named placements with content to request and show,
// and the player's virtual currency. Events are the kit's, shared by all placements;
// they carry the placement they concern and arrive on the main thread.
#include <memory>
#include <string>

#include "platform/KitEvent.h"

class ITapjoyPlacement {
 public:
  virtual ~ITapjoyPlacement() = default;
  virtual void RequestContent() = 0;
  virtual bool IsContentReady() const = 0;
  virtual bool IsContentAvailable() const = 0;
  virtual void ShowContent() = 0;
  virtual const std::string& GetName() const = 0;
};

class ITapjoyKit {
 public:
  virtual ~ITapjoyKit() = default;

  virtual bool IsConnected() const = 0;
  virtual void SetDebugEnabled(bool enabled) = 0;
  virtual std::shared_ptr<ITapjoyPlacement> CreatePlacement(const std::string& name) = 0;

  // Each answers later with one response or one failure event.
  virtual void GetCurrencyBalance() = 0;
  virtual void SpendCurrency(int amount) = 0;

  KitEvent<> OnConnectSuccess;

  KitEvent<ITapjoyPlacement&> OnRequestSuccess;
  KitEvent<ITapjoyPlacement&, const std::string& /*error*/> OnRequestFailure;
  KitEvent<ITapjoyPlacement&> OnContentReady;
  KitEvent<ITapjoyPlacement&> OnContentShow;
  KitEvent<ITapjoyPlacement&> OnContentDismiss;
  KitEvent<ITapjoyPlacement&> OnVideoStart;
  KitEvent<ITapjoyPlacement&, const std::string& /*error*/> OnVideoError;
  KitEvent<ITapjoyPlacement&> OnVideoComplete;
  KitEvent<ITapjoyPlacement&, const std::string& /*itemId*/, int /*quantity*/> OnRewardRequest;
  KitEvent<ITapjoyPlacement&, const std::string& /*productId*/> OnPurchaseRequest;

  KitEvent<const std::string& /*currencyName*/, int /*balance*/> OnGetCurrencyBalanceResponse;
  KitEvent<const std::string& /*error*/> OnGetCurrencyBalanceResponseFailure;
  KitEvent<const std::string& /*currencyName*/, int /*balance*/> OnSpendCurrencyResponse;
  KitEvent<const std::string& /*error*/> OnSpendCurrencyResponseFailure;
};
