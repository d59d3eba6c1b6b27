#pragma once

#include <optional>

// The size-and-position code ("Stretch", an item's own Stretch) is a size tag plus a position
// tag; the position tag counts only for the sizes that leave room to place the item.
enum SizeTag { stResize = 0, stStretch = 1, stUnchanged = 2, stResizeIfTooBig = 4 };
enum PositionTag { ptCentre = 0, ptRandom = 1 };

int stretchCodeFromTags(int sizeTag, int positionTag);
bool positionTagCounts(int sizeTag);

// Which buttons a code checks: codes 0 and 1 leave the position as it is, codes outside 0..5
// leave both.
struct StretchButtons {
  std::optional<int> sizeTag;
  std::optional<int> positionTag;
};
StretchButtons tagsFromStretchCode(int code);
