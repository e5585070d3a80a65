#pragma once
// Holds the review request until the test answers it.
#include <functional>

#include "platform/IStoreRating.h"

class TestStoreRating : public IStoreRating {
 public:
  int requests = 0;
  void RequestReview(std::function<void(RatingAnswer)> callback) override {
    ++requests;
    pending_ = std::move(callback);
  }
  bool HasPendingRequest() const { return static_cast<bool>(pending_); }
  // False when nothing was asked.
  bool Answer(RatingAnswer a) {
    if (!pending_) return false;
    auto cb = std::move(pending_);
    pending_ = nullptr;
    cb(a);
    return true;
  }

 private:
  std::function<void(RatingAnswer)> pending_;
};
