#pragma once
// The store-rating request on the desktop: there is no store, so the request raises
// OnReviewDialogRequested and the game's own dialog answers it. Requests and answers
// are counted and logged. With no dialog listening the request is answered Postpone at
// once, so the caller always gets its answer.
#include <vector>

#include "platform/IStoreRating.h"

class LocalStoreRating : public IStoreRating {
 public:
  void RequestReview(std::function<void(RatingAnswer)> callback) override;

  int RequestCount() const { return requests_; }
  const std::vector<RatingAnswer>& Answers() const { return answers_; }

 private:
  int requests_ = 0;
  std::vector<RatingAnswer> answers_;
};
