#pragma once
// Counts two numbers at once (a reward up from 0 while the balance moves from its old to
// its new value): a start delay, a counting time, throttled recomputation and text
// refresh, and two effect objects switched on at set times after the start.
#include <cstdint>

#include "ui/Action.h"
#include "ui/Component.h"
#include "ui/NodeHandle.h"
#include "playfield/PlayfieldSettings.h"

class CoinTransfer : public ui::ComponentOf<CoinTransfer> {
 public:
  CoinTransfer();
  explicit CoinTransfer(const CoinTransferSettings& settings);

  // ---- configured
  ui::NodeHandle textFrom;  // optional nodes with a ui::Text
  ui::NodeHandle textTo;
  float delayTime = 0;
  float transferTime = 1;
  float updateTickTime = 0;
  float updateUITime = 0;
  float endTimeRatio = 0.25f;
  float effectTime = 0;
  ui::NodeHandle effectObject;  // optional
  float effectEndTime = 0;
  ui::NodeHandle effectEndObject;  // optional
  ui::Action OnStartEffect;
  ui::Action OnComplete;

  // ---- run-time state
  bool goTransfer = false;
  bool goDelayTimeComplete = false;
  float elapseDelayTime = 0;
  float elapseTransferTime = 0;
  float elapseUpdateTickTime = 0;
  float elapseUpdateUITime = 0;
  float elapseEffectTime = 0;
  float elapseEffectEndTime = 0;
  bool effectComplete = false;
  bool effectEndComplete = false;
  float fFromStart = 0, fFromEnd = 0, fToStart = 0, fToEnd = 0;
  int32_t intFrom = 0;
  int32_t intTo = 0;

  void ApplySettings(const CoinTransferSettings& settings);

  // The form every caller uses: both counters' ranges.
  void GoTransfer(int setIntFromStart, int setIntFromEnd, int setIntToStart, int setIntToEnd);
  // New timings; the ranges stay as they were.
  void GoTransfer(float setDelayTime, float setTransferTime, float setUpdateTickTime, float setUpdateUITime);
  // A demonstration run: intFrom 2000, intTo 12000.
  void GoTransfer();
  void GoTransfer(int setIntFrom, int setIntTo, float setEffectEndTime, ui::Node* endEffectObject);

  // Finishes at once: the end values, the texts, OnComplete.
  void OnClickComplete();
  void UpdateText();

  void Update(float dt) override;
  void OnCloned(const ui::NodeRemap& remap) override;

 private:
  void Restart();
};
