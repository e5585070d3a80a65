#pragma once
// The store's "rate this app" request.
#include <functional>

#include "platform/KitEvent.h"

enum class RatingAnswer { Refuse, Postpone, Feedback, Rate };

inline const char* RatingAnswerName(RatingAnswer a) {
  switch (a) {
    case RatingAnswer::Refuse: return "Refuse";
    case RatingAnswer::Postpone: return "Postpone";
    case RatingAnswer::Feedback: return "Feedback";
    case RatingAnswer::Rate: return "Rate";
  }
  return "Unknown";
}

class IStoreRating {
 public:
  virtual ~IStoreRating() = default;

  // Asks the player; the answer comes later through callback, exactly once.
  virtual void RequestReview(std::function<void(RatingAnswer)> callback) = 0;

  // Where the platform has no dialog of its own, the game shows one and passes the
  // player's choice to answer.
  KitEvent<const std::function<void(RatingAnswer)>& /*answer*/> OnReviewDialogRequested;
};
