/*
 * Connects a reward model to the nodes that show it. The constructor tells the model how many info
 * texts there are and whether a reward text exists. Start(), the per-frame Step() and the claim
 * click each drive the model first and then call Sync(), which copies its flags and texts to the
 * nodes.
 */
#include "screens/parts/TimedRewardsView.h"

#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/NodeText.h"
#include "ui/Text.h"

namespace {
void Show(ui::Node* n, bool shown) {
  if (n) n->SetActive(shown);
}
using ui::SetText;
}  // namespace

TimedRewardsView::TimedRewardsView(TimedRewards& timedRewards, IPreferenceStore& prefs, RewardHooks hooks,
                                 Views views)
    : views_(std::move(views)) {
  TimedRewardButton::Layout layout;
  layout.textInfoCount = static_cast<int>(views_.textInfos.size());
  layout.hasTextReward = views_.textReward != nullptr;
  model_ = std::make_unique<TimedRewardButton>(timedRewards, prefs, std::move(hooks), layout);
  // The listener captures this, so the view must stay at its address for as long as the button can
  // be clicked.
  if (views_.buttonClaim) views_.buttonClaim->onClick.Add([this] { OnClickTimedRewards(); });
}

void TimedRewardsView::Start() {
  model_->Start();
  Sync();
}

void TimedRewardsView::Step(float unscaledSeconds) {
  if (!model_->IsLoopRunning()) return;
  model_->Step(unscaledSeconds);
  Sync();
}

void TimedRewardsView::OnClickTimedRewards() {
  model_->OnClickTimedRewards();
  Sync();
}

void TimedRewardsView::Sync() {
  const TimedRewardButton& m = *model_;
  if (views_.buttonClaim) views_.buttonClaim->interactable = m.buttonInteractable;
  Show(views_.ClaimImage, m.claimImageShown);
  for (ui::Node* n : views_.gameObjectClaimActives) Show(n, m.claimActivesShown);
  for (ui::Node* n : views_.gameObjectClaimInactives) Show(n, m.claimInactivesShown);
  // Before the first countdown the model has no text yet; the authored one stays.
  for (size_t i = 0; i < views_.textInfos.size() && i < m.textInfos.size(); ++i)
    if (!m.textInfos[i].empty()) SetText(views_.textInfos[i], m.textInfos[i]);
  // The node keeps its present text until the model supplies a reward text.
  if (m.textReward) SetText(views_.textReward, *m.textReward);
}
