#pragma once
// Desktop stand-in for the Tapjoy kit. It connects after the configured delay; a
// placement's content loads like any other advertisement and shows on the stage as an
// offer wall. Closing the wall earns the configured currency, kept in a balance file
// of the data folder so it survives restarts; spending takes it away again. Balance
// and spend answers come on a later Update, as the real service answers over the net.
#include <memory>
#include <string>
#include <vector>

#include "platform/AdSettings.h"
#include "platform/ITapjoyKit.h"
#include "platform/local/LocalAdStage.h"

class LocalTapjoyKit : public ITapjoyKit {
 public:
  // balancePath: the balance file in the data folder; read now, written on every change.
  LocalTapjoyKit(LocalAdStage& stage, const AdSettings& settings, std::string balancePath);
  ~LocalTapjoyKit() override;
  LocalTapjoyKit(const LocalTapjoyKit&) = delete;
  LocalTapjoyKit& operator=(const LocalTapjoyKit&) = delete;

  bool IsConnected() const override { return connected_; }
  void SetDebugEnabled(bool enabled) override;
  std::shared_ptr<ITapjoyPlacement> CreatePlacement(const std::string& name) override;
  void GetCurrencyBalance() override;
  void SpendCurrency(int amount) override;

  int Balance() const { return balance_; }
  bool DebugEnabled() const { return debug_; }

 private:
  class Placement;
  friend class Placement;
  // Adds amount (negative to spend) and writes the file; on a failed write nothing changes.
  bool ChangeBalance(int amount);
  void LoadBalance();

  LocalAdStage& stage_;
  AdSettings settings_;
  std::string balancePath_;
  bool connected_ = false;
  bool debug_ = false;
  int balance_ = 0;
};
