/*
 * Passes a review request to the listening dialog as an answer function that records the reply and
 * forwards it to the caller.
 */
#include "platform/local/LocalStoreRating.h"

#include <memory>

#include "platform/Log.h"

void LocalStoreRating::RequestReview(std::function<void(RatingAnswer)> callback) {
  ++requests_;
  Log::Info("[LocalStoreRating] Review requested");
  // Copies of the answer function share this flag, so a second reply through another copy is
  // dropped too.
  auto answered = std::make_shared<bool>(false);
  std::function<void(RatingAnswer)> answer = [this, answered, cb = std::move(callback)](RatingAnswer a) {
    if (*answered) return;  // a dialog answers once
    *answered = true;
    answers_.push_back(a);
    Log::Info("[LocalStoreRating] Answer {}", RatingAnswerName(a));
    if (cb) cb(a);
  };
  if (!OnReviewDialogRequested.HasListeners()) {
    Log::Warning("[LocalStoreRating] No dialog to ask the player; answered Postpone");
    answer(RatingAnswer::Postpone);
    return;
  }
  OnReviewDialogRequested.Invoke(answer);
}
