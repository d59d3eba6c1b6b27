/*
 * Folds one block of 16-bit little-endian PCM into a running summary: the largest absolute sample
 * and a count of two-sample frames.
 */
#include "sound_convert.h"

#include <cstdlib>

void AddToPcmSummary(PcmSummary& summary, std::span<const uint8_t> samples) {
  const size_t count = samples.size() / 2;
  for (size_t i = 0; i < count; ++i) {
    const int value = static_cast<int16_t>(samples[2 * i] | samples[2 * i + 1] << 8);
    summary.peak = std::max(summary.peak, std::abs(value));
  }
  summary.frames += static_cast<int64_t>(count / 2);
}
