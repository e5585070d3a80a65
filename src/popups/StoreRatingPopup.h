#pragma once
// The store's "rate this app" dialog where the platform has none of its own: it answers
// IStoreRating::OnReviewDialogRequested with the player's choice — Refuse, Postpone,
// Feedback or Rate. Each request is answered exactly once.
#include <functional>
#include <memory>

#include "platform/IStoreRating.h"
#include "popups/PlainPopup.h"

struct GameContext;
namespace ui {
class Node;
}

class StoreRatingPopup : public PlainPopup {
 public:
  // Built on layer (the overlay layer); listens to rating's dialog requests (may be null).
  StoreRatingPopup(ui::Node& layer, IStoreRating* rating, SoundController* sound);
  ~StoreRatingPopup() override;

  // Shows the dialog for one request.
  void Ask(std::function<void(RatingAnswer)> answer);
  void OnAnswer(RatingAnswer answer);
  bool HasPendingRequest() const { return static_cast<bool>(answer_); }
  // The device's back key while the dialog is up: answered Postpone. False when not up.
  bool HandleBackKey();

  // Shown after Rate or Send feedback, so the player sees the answer went somewhere.
  PlainPopup& Thanks() const { return *thanks_; }

 private:
  std::unique_ptr<PlainPopup> thanks_;
  IStoreRating* rating_;
  int subscription_ = 0;
  std::function<void(RatingAnswer)> answer_;
};
