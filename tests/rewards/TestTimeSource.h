#pragma once
// A time service for tests: answers with a clock's local time, fails a given number of
// requests first (or every one), and can hold its answers until Deliver().
#include <string>
#include <utility>
#include <vector>

#include "platform/IClock.h"
#include "rewards/TimeSource.h"

class TestTimeSource : public ITimeSource {
 public:
  explicit TestTimeSource(const IClock& clock) : clock_(clock) {}

  int failuresBeforeSuccess = 0;
  bool failAlways = false;
  bool deferred = false;
  std::string errorMessage = "Could not resolve host: time.example.org";
  int requests = 0;

  void RequestTime(Answer answer) override {
    ++requests;
    if (deferred) pending_.push_back(std::move(answer));
    else Reply(answer);
  }

  // Answers every held request.
  void Deliver() {
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& answer : pending) Reply(answer);
  }
  size_t Pending() const { return pending_.size(); }

 private:
  void Reply(const Answer& answer) {
    if (failAlways || failuresBeforeSuccess > 0) {
      if (failuresBeforeSuccess > 0) --failuresBeforeSuccess;
      answer(std::nullopt, errorMessage);
      return;
    }
    answer(clock_.NowLocal(), std::string());
  }

  const IClock& clock_;
  std::vector<Answer> pending_;
};
