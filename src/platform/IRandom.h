#pragma once
// The platform's random numbers for the rules (board generation has its own generator).

class IRandom {
 public:
  virtual ~IRandom() = default;

  // Uniform in [low, high); low when high <= low.
  virtual int Range(int low, int high) = 0;
  // Uniform in [0, 1).
  virtual float Value() = 0;
};
