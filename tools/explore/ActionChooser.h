#pragma once
// Picks the robot's next step from what it sees: a tap on a button a player could press,
// a drag over the grid (a word of the board or a random line), the back key, a wait
// (short, or long enough for the timed clock and the reward timers), time away from the
// game, or a restart. Each step is the script lines that perform it.
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Invariants.h"
#include "Observation.h"

struct Step {
  std::vector<std::string> lines;  // headless script commands
  StepInfo info;
};

class ActionChooser {
 public:
  // tapped: how often each button was tapped so far (kept across sessions): buttons tapped
  // less are chosen more, so the rare corners are reached.
  ActionChooser(uint64_t seed, std::map<std::string, int>* tapped) : rng_(seed), tapped_(tapped) {}
  Step Next(const Observation& o);

 private:
  Step Tap(const Observation& o);
  Step Drag(const Observation& o, bool realWord);
  Step Wait();
  Step Away();
  // The screen takes another shape: a phone turned, a window resized or maximised.
  Step Turn();
  bool started_ = false;
  void Settle(Step& s);
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(double p) { return Uniform(0, 1) < p; }

  std::mt19937_64 rng_;
  std::map<std::string, int>* tapped_;
};
