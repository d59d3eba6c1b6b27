/*
 * Maps between the stored size-and-position code and the panel's size and position buttons.
 */
#include "settings/size_position.h"

bool positionTagCounts(int sizeTag) { return sizeTag == stUnchanged || sizeTag == stResizeIfTooBig; }

int stretchCodeFromTags(int sizeTag, int positionTag) {
  // Size 4 with random position 1 gives code 5.
  return sizeTag + (positionTagCounts(sizeTag) ? positionTag : 0);
}

StretchButtons tagsFromStretchCode(int code) {
  switch (code) {
    case 0: return {stResize, std::nullopt};
    case 1: return {stStretch, std::nullopt};
    case 2: return {stUnchanged, ptCentre};
    case 3: return {stUnchanged, ptRandom};
    case 4: return {stResizeIfTooBig, ptCentre};
    case 5: return {stResizeIfTooBig, ptRandom};
    default: return {};
  }
}
