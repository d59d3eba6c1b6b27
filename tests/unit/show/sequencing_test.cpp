/*
 * Tests the item sequencer and the transition helpers with seeded random sources. The run helper
 * copies the show's start: it places the opening item or makes a first choice, then records
 * nextIndex before each further ChooseNextCounter call. The sequencer tests cover sequential order
 * with and without an opening item, the one- and two-item cases where the choice returns true,
 * random passes, shuffle repetition, stepping back, and an unknown order value. The transition
 * tests check step counts from width and speed, width scaled to 96 DPI, and effect picks from a
 * byte list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "show/item_sequencer.h"
#include "show/transition_choice.h"

using show::ItemSequencer;

namespace {

// The show start: the opening item or the first choice, then one choice per tick.
std::vector<int> run(ItemSequencer& seq, bool intro, int ticks, Random& random) {
  // With an opening item, index 0 is set directly, so it is shown before any choice is made.
  if (intro) seq.nextIndex = 0; else seq.ChooseNextCounter(random);
  std::vector<int> shown;
  for (int i = 0; i < ticks; ++i) {
    shown.push_back(seq.nextIndex);
    seq.ChooseNextCounter(random);
  }
  return shown;
}

}  // namespace

TEST(ItemSequencer, SequentialWithAndWithoutTheOpeningItem) {
  Random random(1);
  ItemSequencer plain(3, ItemSequencer::Sequential, false);
  EXPECT_EQ(run(plain, false, 6, random), (std::vector<int>{0, 1, 2, 0, 1, 2}));
  ItemSequencer intro(3, ItemSequencer::Sequential, true);
  // The opening item appears only once. Later passes cycle over items 1 and 2, giving 0, 1, 2, 1,
  // 2, 1.
  EXPECT_EQ(run(intro, true, 6, random), (std::vector<int>{0, 1, 2, 1, 2, 1}));
}

TEST(ItemSequencer, TwoItemsWithOpeningItemEmptyTheEffectsAfterTheSecond) {
  Random random(1);
  ItemSequencer seq(2, ItemSequencer::Sequential, true);
  seq.nextIndex = 0;
  EXPECT_FALSE(seq.ChooseNextCounter(random));  // 1 comes with a transition
  EXPECT_EQ(seq.nextIndex, 1);
  EXPECT_TRUE(seq.ChooseNextCounter(random));   // from now on only item 1
  EXPECT_EQ(seq.nextIndex, 1);
}

TEST(ItemSequencer, OneItemEmptiesTheEffectsAtTheFirstChoice) {
  Random random(1);
  ItemSequencer seq(1, ItemSequencer::RandomOrder, false);
  EXPECT_TRUE(seq.ChooseNextCounter(random));
  EXPECT_EQ(seq.nextIndex, 0);
}

TEST(ItemSequencer, RandomPassesShowEveryItemOnceAndNeverRepeatAcrossTheBoundary) {
  for (uint32_t seed = 1; seed < 40; ++seed) {
    Random random(seed);
    ItemSequencer seq(3, ItemSequencer::RandomOrder, false);
    std::vector<int> shown = run(seq, false, 30, random);
    // Thirty ticks give ten passes of three. Each pass, once sorted, must hold every item exactly
    // once.
    for (size_t pass = 0; pass < shown.size(); pass += 3) {
      std::vector<int> items(shown.begin() + pass, shown.begin() + pass + 3);
      std::sort(items.begin(), items.end());
      EXPECT_EQ(items, (std::vector<int>{0, 1, 2})) << seed;
    }
    // Neighbours are compared across the whole list, so this also checks the join between two
    // passes.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << seed;
  }
}

TEST(ItemSequencer, ShuffleRepeatsItsPermutation) {
  Random random(5);
  ItemSequencer seq(5, ItemSequencer::Shuffle, false);
  std::vector<int> shown = run(seq, false, 15, random);
  // The first five indices must match the second five and the third five.
  EXPECT_TRUE(std::equal(shown.begin(), shown.begin() + 5, shown.begin() + 5));
  EXPECT_TRUE(std::equal(shown.begin(), shown.begin() + 5, shown.begin() + 10));
}

TEST(ItemSequencer, BackStepsBackwardsInSequentialOrder) {
  Random random(1);
  ItemSequencer seq(10, ItemSequencer::Sequential, false);
  seq.nextIndex = 6;  // 5 is on screen, 6 comes next
  seq.goBack = true;
  seq.nextIndex = 5;
  // While goBack is set, the choice steps from 5 back to 4 and clears the flag. The following
  // plain choice steps forward again, to 5.
  seq.ChooseNextCounter(random);
  EXPECT_EQ(seq.nextIndex, 4);
  EXPECT_FALSE(seq.goBack);
  seq.ChooseNextCounter(random);
  EXPECT_EQ(seq.nextIndex, 5);
  seq.nextIndex = 0;
  seq.goBack = true;
  // Stepping back from index 0 wraps round to the last index, 9.
  seq.ChooseNextCounter(random);
  EXPECT_EQ(seq.nextIndex, 9);
}

TEST(ItemSequencer, AnUnknownOrderWithOpeningItemDoesNotLoopForever) {
  Random random(1);
  // The value 7 matches no named order. The first choice after the opening item must still return,
  // with index 1.
  ItemSequencer seq(3, 7, true);
  seq.nextIndex = 0;
  seq.ChooseNextCounter(random);
  EXPECT_EQ(seq.nextIndex, 1);
}

TEST(TransitionChoice, StepsTable) {
  struct Case { int width, speed, steps; };
  // Speeds 0 and 1 keep the full width. At width 800, speed 4 gives 800 / 4 = 200. Both speed 10
  // at 800 and the 10-pixel width end at 4.
  for (Case c : {Case{800, 1, 800}, {800, 4, 200}, {800, 10, 4}, {1024, 3, 400}, {1024, 4, 256},
                 {1280, 3, 424}, {1920, 1, 1920}, {1920, 7, 272}, {1280, 0, 1280}, {1280, 11, 128},
                 {10, 10, 4}}) {
    EXPECT_EQ(show::StepsForSpeed(c.width, c.speed), c.steps) << c.width << " " << c.speed;
  }
}

TEST(TransitionChoice, StepsGoByTheWidthAt96Dpi) {
  // A screen at 150 % or 200 % scaling has the transition lengths of the same screen at 96 DPI.
  const struct {
    int physicalWidth, dpi, speed, steps;
  } cases[] = {{1920, 96, 1, 1920},  {3840, 192, 1, 1920}, {2880, 144, 1, 1920}, {3840, 96, 1, 3840},
               {1536, 144, 2, 768},  {2048, 192, 4, 256},  {1600, 192, 3, 400},  {1920, 0, 7, 272},
               {3840, 192, 7, 272}};
  for (const auto& c : cases) {
    // A width of 3840 at 192 DPI becomes 3840 * 96 / 192 = 1920. DPI 0 leaves the width as it is.
    EXPECT_EQ(show::StepsForSpeed(show::WidthAt96Dpi(c.physicalWidth, c.dpi), c.speed), c.steps)
        << c.physicalWidth << " px at " << c.dpi << " DPI, speed " << c.speed;
  }
  // 1366 * 96 / 120 = 1092.8, which rounds to 1093.
  EXPECT_EQ(show::WidthAt96Dpi(1366, 120), 1093);  // rounded
}

TEST(TransitionChoice, RandomEffect) {
  Random random(3);
  // An empty list gives 0, and a single byte gives its own value.
  EXPECT_EQ(show::RandomEffect("", random), 0);
  EXPECT_EQ(show::RandomEffect(std::string(1, char(77)), random), 77);
  std::string list = {char(1), char(120)};
  bool seen1 = false, seen120 = false;
  // One hundred draws from two entries should pick each value at least once.
  for (int i = 0; i < 100; ++i) {
    int e = show::RandomEffect(list, random);
    seen1 |= e == 1;
    seen120 |= e == 120;
  }
  EXPECT_TRUE(seen1 && seen120);
}
