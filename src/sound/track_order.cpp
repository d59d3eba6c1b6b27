/*
 * Chooses the next track either in sequence or by drawing from a shuffle bag. The bag is refilled
 * once per pass.
 */
#include "sound/track_order.h"

#include <utility>

namespace sound {

int TrackOrder::Next(int trackCount, bool shuffle, bool loop, Random& random) {
  if (!shuffle) {
    ++currentTrack;
    // Without loop the index runs past the end (3 of 3 tracks), which the caller reads as the end
    // of the music.
    if (currentTrack >= trackCount && loop) currentTrack = 0;
    return currentTrack;
  }
  if (shuffleOrder.empty() && !shuffleDone) {
    for (int i = 0; i < trackCount; ++i) shuffleOrder.push_back(i);
    // Each slot is swapped with a random slot from the whole range.
    for (int j = 0; j < trackCount; ++j) std::swap(shuffleOrder[j], shuffleOrder[random.below(trackCount)]);
  }
  if (shuffleOrder.empty()) {
    currentTrack = -1;
  } else {
    currentTrack = shuffleOrder.back();
    shuffleOrder.pop_back();
    // With loop off the emptied bag is never refilled, so the next call returns -1.
    if (shuffleOrder.empty() && !loop) shuffleDone = true;
  }
  return currentTrack;
}

int PickOneRandom(int trackCount, bool playOneRandom, Random& random) {
  if (!playOneRandom || trackCount <= 1) return -1;
  return random.below(trackCount);
}

}  // namespace sound
