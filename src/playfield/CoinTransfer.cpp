/*
 * Runs two counters on one clock of frame times and writes them into optional text nodes. The
 * GoTransfer overloads set up a run and end in Restart, which zeroes the timers and arms Update.
 * Update then fires the effects, waits out the delay, recomputes the numbers and refreshes the
 * texts, each at its own interval. OnClickComplete ends the run, either from Update when the time
 * is up or when called directly.
 */
#include "playfield/CoinTransfer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "ui/Node.h"
#include "ui/Text.h"

namespace {

// Truncation toward zero, kept inside the 32-bit range a balance lives in.
int32_t Truncate(double v) {
  // NaN passes through clamp unchanged, and converting it, or a value outside the target range, to
  // an integer is undefined behaviour.
  if (std::isnan(v)) return 0;
  v = std::clamp(v, static_cast<double>(std::numeric_limits<int32_t>::min()),
                 static_cast<double>(std::numeric_limits<int32_t>::max()));
  return static_cast<int32_t>(std::trunc(v));
}

double LerpD(float a, float b, double t) { return a + (static_cast<double>(b) - a) * t; }

void ShowNumber(const ui::NodeHandle& h, int32_t value) {
  if (ui::Node* n = h.Get())
    if (ui::Text* t = n->Get<ui::Text>()) t->text = std::to_string(value);
}

void SwitchOn(const ui::NodeHandle& h) {
  if (ui::Node* n = h.Get()) n->SetActive(true);
}

}  // namespace

CoinTransfer::CoinTransfer() { WantHooks(kUpdate); }

CoinTransfer::CoinTransfer(const CoinTransferSettings& settings) : CoinTransfer() { ApplySettings(settings); }

void CoinTransfer::ApplySettings(const CoinTransferSettings& s) {
  delayTime = s.delayTime;
  transferTime = s.transferTime;
  updateTickTime = s.updateTickTime;
  updateUITime = s.updateUITime;
  effectTime = s.effectTime;
  effectEndTime = s.effectEndTime;
}

// Starting during a run replaces it: the timers begin again at zero and OnComplete is not invoked
// for the run cut short.
void CoinTransfer::Restart() {
  goTransfer = true;
  goDelayTimeComplete = false;
  effectComplete = false;
  effectEndComplete = false;
  elapseDelayTime = 0;
  elapseTransferTime = 0;
  elapseUpdateTickTime = 0;
  elapseUpdateUITime = 0;
  elapseEffectTime = 0;
  elapseEffectEndTime = 0;
  endTimeRatio = 0.25f;
}

void CoinTransfer::GoTransfer(int setIntFromStart, int setIntFromEnd, int setIntToStart, int setIntToEnd) {
  fFromStart = static_cast<float>(setIntFromStart);
  fFromEnd = static_cast<float>(setIntFromEnd);
  fToStart = static_cast<float>(setIntToStart);
  fToEnd = static_cast<float>(setIntToEnd);
  // The counters take their start values at once, so a text refresh that comes before the first
  // recomputation shows those.
  intFrom = setIntFromStart;
  intTo = setIntToStart;
  Restart();
}

void CoinTransfer::GoTransfer(float setDelayTime, float setTransferTime, float setUpdateTickTime,
                              float setUpdateUITime) {
  delayTime = setDelayTime;
  transferTime = setTransferTime;
  updateTickTime = setUpdateTickTime;
  updateUITime = setUpdateUITime;
  Restart();
}

void CoinTransfer::GoTransfer() {
  intFrom = 2000;
  intTo = 12000;
  Restart();
}

void CoinTransfer::GoTransfer(int setIntFrom, int setIntTo, float setEffectEndTime, ui::Node* endEffectObject) {
  intFrom = setIntFrom;
  intTo = setIntTo;
  effectEndTime = setEffectEndTime;
  // A null object leaves an empty handle, which SwitchOn skips.
  effectEndObject = endEffectObject ? endEffectObject->Handle() : ui::NodeHandle{};
  Restart();
}

void CoinTransfer::Update(float dt) {
  if (!goTransfer) return;

  // Both effect timers run from the start of the transfer, not from the end of the delay, and come
  // before the completion check, so an effect due in the last frame still happens.
  elapseEffectTime += dt;
  if (!effectComplete && elapseEffectTime >= effectTime) {
    effectComplete = true;
    OnStartEffect.Invoke();
    SwitchOn(effectObject);
  }

  elapseEffectEndTime += dt;
  if (!effectEndComplete && elapseEffectEndTime >= effectEndTime) {
    effectEndComplete = true;
    SwitchOn(effectEndObject);
  }

  elapseDelayTime += dt;
  if (elapseDelayTime >= delayTime && !goDelayTimeComplete) {
    goDelayTimeComplete = true;
    elapseTransferTime = 0;
    elapseUpdateTickTime = 0;
  }
  // The frame that ends the delay goes on, and its whole dt counts as transfer time: with a delay
  // of 0.5 s and frames of 0.3 s, the second frame sets elapseTransferTime to 0.3.
  if (!goDelayTimeComplete) return;

  elapseTransferTime += dt;
  if (elapseTransferTime >= transferTime) {
    OnClickComplete();
    // The counters hold their end values; a listener may have started a new transfer,
    // which begins counting with the next frame.
    return;
  }

  elapseUpdateTickTime += dt;
  if (elapseUpdateTickTime >= updateTickTime) {
    // The second term is the transfer time times the ratio: with 1 s the counters open a
    // quarter of the way in and arrive after 0.75 s. A zero time has nothing to count.
    const double p = transferTime > 0
                         ? std::min(static_cast<double>(elapseTransferTime) / transferTime +
                                        static_cast<double>(transferTime) * endTimeRatio,
                                    1.0)
                         : 1.0;
    // For a range of 0 to 100 over 2 s, p after 0.5 s is 0.25 + 0.5, giving 75; it reaches 1 after
    // 1 s.
    intFrom = Truncate(LerpD(fFromStart, fFromEnd, p));
    intTo = Truncate(LerpD(fToStart, fToEnd, p));
    // The excess is dropped, not carried over: an interval of 0.1 s with frames of 0.06 s
    // recomputes every 0.12 s.
    elapseUpdateTickTime = 0;
  }

  elapseUpdateUITime += dt;
  if (elapseUpdateUITime >= updateUITime) {
    UpdateText();
    elapseUpdateUITime = 0;
  }
}

void CoinTransfer::OnClickComplete() {
  // Cleared before OnComplete is invoked, so a listener that starts a new transfer keeps it
  // running.
  goTransfer = false;
  intFrom = Truncate(fFromEnd);
  intTo = Truncate(fToEnd);
  UpdateText();
  OnComplete.Invoke();
}

void CoinTransfer::UpdateText() {
  ShowNumber(textFrom, intFrom);
  ShowNumber(textTo, intTo);
}

void CoinTransfer::OnCloned(const ui::NodeRemap& remap) {
  textFrom = remap.Map(textFrom);
  textTo = remap.Map(textTo);
  effectObject = remap.Map(effectObject);
  effectEndObject = remap.Map(effectEndObject);
  // The copy starts without listeners; whoever clones the component adds its own.
  OnStartEffect.Clear();
  OnComplete.Clear();
}
