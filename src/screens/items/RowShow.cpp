/*
 * Puts a row into its lowered, shrunken, transparent start pose at once, then starts parallel
 * tweens that bring it to rest.
 */
#include "screens/items/RowShow.h"

#include "ui/CanvasGroup.h"
#include "ui/Node.h"
#include "ui/Tweener.h"

namespace items {

void ShowRow(ui::Tweener& tweener, ui::Node& row, float delay, std::function<void()> onShown) {
  row.SetAnchoredPosition({0, kRowShowDrop});
  row.SetScale({kRowShowScale, kRowShowScale});
  ui::CanvasGroup* group = row.Get<ui::CanvasGroup>();
  if (group) group->alpha = 0;

  // Row 3 of a list, with a delay of 0.35 s, waits 350 ms and arrives at 750 ms.
  const float delayMs = delay > 0 ? delay * 1000.0f : 0.0f;
  auto options = [delayMs] {
    ui::TweenOptions o;
    o.ease = ui::Ease::OutCubic;
    o.delayMs = delayMs;
    return o;
  };
  tweener.MoveY(row, 0, kRowShowMs, options());
  tweener.ScaleX(row, 1, kRowShowMs, options());
  ui::TweenOptions last = options();
  // All tweens share one delay and length, so onShown rides on just one of them and runs once.
  last.onComplete = std::move(onShown);
  if (group) {
    tweener.ScaleY(row, 1, kRowShowMs, options());
    tweener.FadeTo(row, 1, kRowShowMs, std::move(last));
  } else {
    tweener.ScaleY(row, 1, kRowShowMs, std::move(last));
  }
}

}  // namespace items
