#pragma once

#include <vector>

#include "core/random.h"

namespace sound {

// Which music track follows which: in order or from a shuffle bag, once or looping.
struct TrackOrder {
  int currentTrack = 0;           // the track playing or about to play; -1 when the bag ran out
  std::vector<int> shuffleOrder;  // the tracks left in this pass; the next is taken from the end
  bool shuffleDone = false;       // the bag ran out with Loop off: no new pass

  // Moves to the track after the one that ended. The music goes on when the result is in
  // 0..trackCount-1 and ends otherwise.
  int Next(int trackCount, bool shuffle, bool loop, Random& random);
};

// The one track PlayOneRandom keeps of `trackCount`, or -1 when the list stays as it is
// (the option is off, or there is at most one track).
int PickOneRandom(int trackCount, bool playOneRandom, Random& random);

}  // namespace sound
