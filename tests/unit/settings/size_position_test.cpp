/*
 * Checks the two-way mapping between a stored Stretch code and the pair of size and position
 * button tags.
 */
#include "settings/size_position.h"

#include <gtest/gtest.h>

TEST(SizePosition, CodesFromTags) {
  struct Case { int size, position, code; };
  // Resize ignores the position, so both positions give 0. Unchanged and resize-if-too-big add 1
  // for a random position, giving the pairs 2/3 and 4/5.
  for (Case c : {Case{stResize, ptCentre, 0}, {stResize, ptRandom, 0}, {stStretch, ptRandom, 1},
                 {stUnchanged, ptCentre, 2}, {stUnchanged, ptRandom, 3},
                 {stResizeIfTooBig, ptCentre, 4}, {stResizeIfTooBig, ptRandom, 5}}) {
    EXPECT_EQ(stretchCodeFromTags(c.size, c.position), c.code) << c.size << "," << c.position;
  }
}

TEST(SizePosition, TagsFromCodes) {
  struct Case { int code; std::optional<int> size, position; };
  for (Case c : {Case{0, stResize, {}}, {1, stStretch, {}}, {2, stUnchanged, ptCentre},
                 {3, stUnchanged, ptRandom}, {4, stResizeIfTooBig, ptCentre},
                 {5, stResizeIfTooBig, ptRandom}, {6, {}, {}}, {-1, {}, {}}}) {
    // Codes 0 and 1 leave the position tag empty, and codes outside 0 to 5 leave both tags empty.
    StretchButtons b = tagsFromStretchCode(c.code);
    EXPECT_EQ(b.sizeTag, c.size) << c.code;
    EXPECT_EQ(b.positionTag, c.position) << c.code;
  }
}

// "Stretch" 3 loads as unchanged + random; switching the size to resize keeps the random
// position button checked, yet the stored code is 0, not 1.
TEST(SizePosition, RandomPositionDoesNotCountForResize) {
  StretchButtons b = tagsFromStretchCode(3);
  EXPECT_EQ(stretchCodeFromTags(stResize, *b.positionTag), 0);
}
