/*
 * Tests the two rounding helpers: half-to-even for doubles and half-away-from-zero for mulDiv.
 */
#include "core/rounding.h"

#include <gtest/gtest.h>

TEST(Rounding, HalvesGoToEven) {
  struct Case { double value; int expected; };
  for (Case c : {Case{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}}) {
    EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
  }
}

TEST(Rounding, MulDivRoundsHalvesAwayFromZero) {
  EXPECT_EQ(mulDiv(1, 1, 2), 1);
  EXPECT_EQ(mulDiv(-1, 1, 2), -1);
  EXPECT_EQ(mulDiv(3, 1, 2), 2);
  EXPECT_EQ(mulDiv(1023, 255, 1023), 255);
  // 2^30 * 4 overflows 32 bits; the result 2^29 must still come out.
  EXPECT_EQ(mulDiv(1 << 30, 4, 8), 1 << 29);  // no 32-bit overflow
  // A zero divisor yields -1.
  EXPECT_EQ(mulDiv(5, 5, 0), -1);
}
