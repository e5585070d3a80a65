/*
 * Acts out an offer wall and its currency on an ad stage that supplies the timing and the display.
 * The kit connects after a delay; a placement then requests content, may get some, shows it, and
 * on closing credits a balance kept in a JSON file. Answers to requests are queued or scheduled on
 * the stage, not raised inside the call. After loading, ChangeBalance is the one path that moves
 * the balance, for earning and spending alike.
 */
#include "platform/local/LocalTapjoyKit.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <limits>
#include <system_error>


#include "platform/IFileSystem.h"
#include "platform/Log.h"
#include "platform/local/DataFile.h"

namespace fs = std::filesystem;


// One named spot for the wall. It passes itself to the stage as the owner of its callbacks and
// holds a reference to the kit, so the kit must outlive it.
class LocalTapjoyKit::Placement final : public ITapjoyPlacement {
 public:
  Placement(LocalTapjoyKit& kit, std::string name) : kit_(kit), name_(std::move(name)) {}
  // Queued callbacks capture this, so they must be withdrawn before the object goes.
  ~Placement() override { kit_.stage_.Cancel(this); }

  void RequestContent() override {
    if (!kit_.connected_) {
      kit_.stage_.Post(this, [this] { kit_.OnRequestFailure.Invoke(*this, "Not connected"); });
      return;
    }
    // A repeated request is ignored without an event of its own; while loading, the answer to the
    // first one serves both.
    if (loading_ || showing_) return;
    loading_ = true;
    kit_.stage_.Schedule(this, kit_.settings_.local.loadDelaySeconds, [this] {
      loading_ = false;
      // The request succeeds even when the draw gives no content: OnRequestSuccess is raised
      // either way, OnContentReady only with content.
      available_ = kit_.stage_.DrawFill(kit_.settings_.local.fillRate);
      ready_ = available_;
      kit_.OnRequestSuccess.Invoke(*this);
      if (ready_) kit_.OnContentReady.Invoke(*this);
    });
  }

  bool IsContentReady() const override { return ready_; }
  bool IsContentAvailable() const override { return available_; }
  const std::string& GetName() const override { return name_; }

  void ShowContent() override {
    if (!ready_) {
      Log::Warning("[LocalTapjoyKit] {} has no content to show", name_);
      return;
    }
    LocalAdStage::Ad ad;
    ad.network = "Tapjoy";
    ad.placement = name_;
    ad.kind = AdKind::Offerwall;
    ad.duration = kit_.settings_.local.offerWallSeconds;
    ad.skippableAfter = 0;  // the wall closes whenever the player likes
    ad.onEnd = [this](LocalAdOutcome) { Dismissed(); };
    // If the stage refuses, the content stays ready and can be shown later. Once accepted it is
    // used up, and another RequestContent is needed before the next show.
    if (!kit_.stage_.Present(this, std::move(ad))) return;
    ready_ = available_ = false;
    showing_ = true;
    kit_.stage_.Post(this, [this] { kit_.OnContentShow.Invoke(*this); });
  }

 private:
  // The flag is cleared and the reward stored before the event, so a handler can request new
  // content at once and finds the new balance. A reward of 0, or one that cannot be stored, still
  // reports the dismissal.
  void Dismissed() {
    showing_ = false;
    const int earned = kit_.settings_.tapjoy.currencyPerOfferWall;
    if (earned > 0 && kit_.ChangeBalance(earned))
      Log::Info("[LocalTapjoyKit] Earned {} {} on {}", earned, kit_.settings_.tapjoy.currencyName, name_);
    kit_.OnContentDismiss.Invoke(*this);
  }

  LocalTapjoyKit& kit_;
  std::string name_;
  bool loading_ = false;
  bool available_ = false;
  bool ready_ = false;
  bool showing_ = false;
};

LocalTapjoyKit::LocalTapjoyKit(LocalAdStage& stage, const AdSettings& settings, std::string balancePath)
    : stage_(stage), settings_(settings), balancePath_(std::move(balancePath)) {
  LoadBalance();
  stage_.Schedule(this, settings_.tapjoy.connectDelaySeconds, [this] {
    connected_ = true;
    Log::Info("[LocalTapjoyKit] Connected");
    OnConnectSuccess.Invoke();
  });
}

// Withdraws the connect callback and queued currency answers, which capture this.
LocalTapjoyKit::~LocalTapjoyKit() { stage_.Cancel(this); }

void LocalTapjoyKit::SetDebugEnabled(bool enabled) {
  debug_ = enabled;
  Log::Info("[LocalTapjoyKit] Debug mode {}", enabled ? "on" : "off");
}

std::shared_ptr<ITapjoyPlacement> LocalTapjoyKit::CreatePlacement(const std::string& name) {
  return std::make_shared<Placement>(*this, name);
}

// The connection is tested when the queued call runs, so a request made just before connecting can
// still succeed.
void LocalTapjoyKit::GetCurrencyBalance() {
  stage_.Post(this, [this] {
    if (!connected_)
      OnGetCurrencyBalanceResponseFailure.Invoke("Not connected");
    else
      OnGetCurrencyBalanceResponse.Invoke(settings_.tapjoy.currencyName, balance_);
  });
}

// The checks run with the queued call, against the balance of that moment. With 100 in hand and
// spends of 80 and 50 queued, the 80 running first leaves 20 and the 50 is refused. Negative
// amounts are refused because subtracting them would add currency.
void LocalTapjoyKit::SpendCurrency(int amount) {
  stage_.Post(this, [this, amount] {
    if (!connected_) return OnSpendCurrencyResponseFailure.Invoke("Not connected");
    if (amount < 0) return OnSpendCurrencyResponseFailure.Invoke("Invalid amount");
    if (amount > balance_) return OnSpendCurrencyResponseFailure.Invoke("Balance too low");
    if (!ChangeBalance(-amount)) return OnSpendCurrencyResponseFailure.Invoke("Balance could not be stored");
    OnSpendCurrencyResponse.Invoke(settings_.tapjoy.currencyName, balance_);
  });
}

bool LocalTapjoyKit::ChangeBalance(int amount) {
  // Summed in a wider type because the result may not fit an int: 2147483647 plus 1 is refused
  // here instead of overflowing.
  const long long next = static_cast<long long>(balance_) + amount;
  if (next < 0 || next > std::numeric_limits<int>::max()) return false;
  const nlohmann::json doc = {{"currencyName", settings_.tapjoy.currencyName}, {"balance", next}};
  std::error_code ec;
  const fs::path target(balancePath_);
  // The error code is not read: if the folder cannot be made, the write below fails and reports
  // it.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  if (const std::string problem = datafile::Replace(balancePath_, doc.dump(2) + "\n"); !problem.empty()) {
    Log::Error("[LocalTapjoyKit] Failed to write the currency balance to {}: {}", balancePath_, problem);
    return false;
  }
  // Changed only after the file is written, so a failed write leaves the old balance in force.
  balance_ = static_cast<int>(next);
  return true;
}

void LocalTapjoyKit::LoadBalance() {
  std::error_code ec;
  const RegularFileRead read = datafile::Read(balancePath_, IFileSystem::kMaxFileBytes);
  // No file is the normal first start: the balance stays as initialised and nothing is logged.
  if (read.missing) return;
  std::string fault = read.text ? std::string() : read.problem;
  if (fault.empty()) try {
    const auto doc = nlohmann::json::parse(*read.text);
    // A document that is not an object is treated like one without the member.
    const auto it = doc.is_object() ? doc.find("balance") : doc.end();
    // The range is checked in the wide type before narrowing, so 3000000000 is a fault and not a
    // wrapped balance.
    if (it == doc.end() || !it->is_number_integer() || it->get<long long>() < 0 ||
        it->get<long long>() > std::numeric_limits<int>::max())
      fault = "no valid \"balance\"";
    else
      balance_ = it->get<int>();
  } catch (const nlohmann::json::exception& e) {
    fault = e.what();
  }
  if (fault.empty()) return;
  // Keep the damaged file for inspection rather than overwrite it with 0 later.
  // Numbered like every other damaged file: an earlier copy is never replaced.
  std::string aside;
  // The empty name forces the first pass, which tries number 1. symlink_status does not follow
  // links, so even a dangling link counts as a taken name.
  for (int n = 1; aside.empty() || fs::exists(fs::symlink_status(aside, ec)); ++n)
    aside = IFileSystem::AsideName(balancePath_, n);
  fs::rename(balancePath_, aside, ec);
  Log::Error("[LocalTapjoyKit] Currency balance file {} unreadable ({}); moved to {}, balance starts at 0",
             balancePath_, fault, aside);
}
