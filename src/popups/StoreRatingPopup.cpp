/*
 * Holds the callback of a rating request in answer_ until a button or the back key settles it
 * through OnAnswer. That method hides the dialog and empties answer_ before calling back, so a
 * request is answered at most once and the callback may ask again. Rating or giving feedback then
 * opens a second popup with thanks.
 */
#include "popups/StoreRatingPopup.h"

#include "platform/Log.h"
#include "ui/Node.h"
#include "look/MenuLook.h"
#include "platform/Texts.h"

using namespace menu;

namespace {
PlainPopupContent Content() {
  return {icons::kStar,
          tr::Text("rating.title"),
          tr::Text("rating.message"),
          {{"rate", tr::Text("rating.rate"), colors::kMint},
           {"feedback", tr::Text("rating.feedback"), colors::kSky},
           {"later", tr::Text("button.later"), colors::kLilac},
           {"no", tr::Text("rating.no"), colors::kInkSoft}}};
}
}  // namespace

StoreRatingPopup::StoreRatingPopup(ui::Node& layer, IStoreRating* rating, SoundController* sound)
    : PlainPopup(layer, "storeRating", Content(), sound),
      thanks_(std::make_unique<PlainPopup>(layer, "ratingThanks",
                                           PlainPopupContent{icons::kStar, tr::Text("rating.thanks.title"), tr::Text("rating.thanks.rated"),
                                                             {{"ok", "OK", colors::kMint}}},
                                           sound)),
      rating_(rating) {
  thanks_->OnClick("ok", [this] { thanks_->Hide(true); });
  OnClick("rate", [this] { OnAnswer(RatingAnswer::Rate); });
  OnClick("feedback", [this] { OnAnswer(RatingAnswer::Feedback); });
  OnClick("later", [this] { OnAnswer(RatingAnswer::Postpone); });
  OnClick("no", [this] { OnAnswer(RatingAnswer::Refuse); });
  // The base class would merely hide the dialog on the back key, leaving the request unanswered in
  // answer_.
  onBackKey = [this] { OnAnswer(RatingAnswer::Postpone); };
  // rating may be null: the dialog is still built but subscribes to nothing. The handler captures
  // this, so the id is kept for the destructor to remove it.
  if (rating_)
    subscription_ = rating_->OnReviewDialogRequested.Add(
        [this](const std::function<void(RatingAnswer)>& answer) { Ask(answer); });
}

StoreRatingPopup::~StoreRatingPopup() {
  if (rating_) rating_->OnReviewDialogRequested.Remove(subscription_);
}

void StoreRatingPopup::Ask(std::function<void(RatingAnswer)> answer) {
  // One dialog at a time: an earlier request still open is put off.
  if (answer_) OnAnswer(RatingAnswer::Postpone);
  answer_ = std::move(answer);
  Log::Info("[StoreRatingPopup] Asking for a rating");
  Show(true);
}

void StoreRatingPopup::OnAnswer(RatingAnswer answer) {
  Hide(true);
  auto fn = std::move(answer_);
  answer_ = nullptr;
  // An answer with no request pending, such as a second click during the hide, ends here.
  if (!fn) return;
  Log::Info("[StoreRatingPopup] Answer {}", RatingAnswerName(answer));
  fn(answer);
  if (answer == RatingAnswer::Rate || answer == RatingAnswer::Feedback) {
    // One thanks popup serves both answers, so its text is set each time. It moves last among its
    // siblings to come after the rating dialog, which may still be fading out.
    thanks_->SetMessage(answer == RatingAnswer::Rate ? tr::Text("rating.thanks.rated") : tr::Text("rating.thanks.feedback"));
    thanks_->Node().SetAsLastSibling();
    thanks_->Show(true);
  }
}

// Returns true when the key was used up. The thanks popup is not considered here.
bool StoreRatingPopup::HandleBackKey() {
  if (!IsDisplayed()) return false;
  OnAnswer(RatingAnswer::Postpone);
  return true;
}
