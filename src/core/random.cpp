/*
 * Folds the clock's high 32 tick bits into its low 32.
 */
#include "core/random.h"

#include <chrono>

uint32_t clockSeed() {
  auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}
