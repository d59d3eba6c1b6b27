#pragma once

#include <cstdint>

// The classic 32-bit linear congruential generator with a multiply-shift range reduction.
// Deterministic for a given seed, so tests can replay a random effect or order.
class Random {
 public:
  explicit Random(uint32_t seed = 0) : seed_(seed) {}

  void reseed(uint32_t seed) { seed_ = seed; }
  uint32_t seed() const { return seed_; }

  // Uniform integer 0..n-1; 0 when n <= 0.
  int below(int n) {
    if (n <= 0) return 0;
    advance();
    return static_cast<int>((static_cast<uint64_t>(seed_) * static_cast<uint32_t>(n)) >> 32);
  }

  // Uniform real in [0, 1).
  double unit() {
    advance();
    return seed_ / 4294967296.0;
  }

 private:
  void advance() { seed_ = seed_ * 0x08088405u + 1u; }
  uint32_t seed_;
};

// A seed from the clock, for the places that reseed at start and at every transition.
uint32_t clockSeed();
