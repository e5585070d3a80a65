/*
 * Calls from the code under test only bump counters or store values; nothing is answered until the
 * test calls one of the scripted methods. Each Placement raises its events through the kit's own
 * actions and passes itself along, so listeners subscribe on the kit. The kit shares ownership of
 * the placements, which lets Find hand out plain pointers.
 */
#pragma once
// Scriptable Tapjoy kit for tests: the test connects it, sets each placement's content
// state, raises its events and answers the currency calls.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ITapjoyKit.h"

class TestTapjoyKit : public ITapjoyKit {
 public:
  class Placement final : public ITapjoyPlacement {
   public:
    // Keeps a reference to the kit, so the kit must outlive any placement whose events are still
    // raised.
    Placement(TestTapjoyKit& kit, std::string name) : kit_(kit), name_(std::move(name)) {}
    void RequestContent() override { ++requests; }
    bool IsContentReady() const override { return ready; }
    bool IsContentAvailable() const override { return available; }
    void ShowContent() override { ++shows; }
    const std::string& GetName() const override { return name_; }

    // Scripted events.
    void RequestSucceeds(bool hasContent) {
      // Both flags change before the events so that a listener can already show the content. With
      // content two events follow, success and then ready; without it only success is raised.
      available = ready = hasContent;
      kit_.OnRequestSuccess.Invoke(*this);
      if (hasContent) kit_.OnContentReady.Invoke(*this);
    }
    void RequestFails(const std::string& error) { kit_.OnRequestFailure.Invoke(*this, error); }
    void Shown() { kit_.OnContentShow.Invoke(*this); }
    void Dismissed() {
      // Cleared first, so a listener that checks the placement during the dismissal finds no
      // content left.
      ready = available = false;
      kit_.OnContentDismiss.Invoke(*this);
    }

    int requests = 0, shows = 0;
    bool ready = false, available = false;

   private:
    TestTapjoyKit& kit_;
    std::string name_;
  };

  bool connected = false;
  bool debug = false;
  int balanceRequests = 0;
  std::vector<int> spends;  // amounts asked to spend, in order

  bool IsConnected() const override { return connected; }
  void SetDebugEnabled(bool enabled) override { debug = enabled; }
  std::shared_ptr<ITapjoyPlacement> CreatePlacement(const std::string& name) override {
    auto p = std::make_shared<Placement>(*this, name);
    // A repeated name replaces the map entry: Find then returns the newer placement, and the older
    // one lives on only while others hold it.
    placements[name] = p;
    return p;
  }
  void GetCurrencyBalance() override { ++balanceRequests; }
  void SpendCurrency(int amount) override { spends.push_back(amount); }

  void Connect() {
    connected = true;
    OnConnectSuccess.Invoke();
  }
  Placement* Find(const std::string& name) const {
    auto it = placements.find(name);
    return it == placements.end() ? nullptr : it->second.get();
  }
  void AnswerBalance(const std::string& currency, int balance) { OnGetCurrencyBalanceResponse.Invoke(currency, balance); }
  void FailBalance(const std::string& error) { OnGetCurrencyBalanceResponseFailure.Invoke(error); }
  void AnswerSpend(const std::string& currency, int balance) { OnSpendCurrencyResponse.Invoke(currency, balance); }
  void FailSpend(const std::string& error) { OnSpendCurrencyResponseFailure.Invoke(error); }

  std::map<std::string, std::shared_ptr<Placement>> placements;  // every placement made, by name
};
