/*
 * Tests the panel's dimensions at 96 dpi and their scaling, the playlist group's shape by package
 * contents, and which pages are shown.
 */
#include "app/panel_layout.h"

#include <gtest/gtest.h>

TEST(PanelLayout, WithoutABannerThePanelIsLowerByTheStrip) {
  // With the banner the client area is 366 high; without it, 297, which is lower by 69, the banner
  // strip's height.
  EXPECT_EQ(panelClientHeight(true), 381 - 15);
  EXPECT_EQ(panelClientHeight(true) - panelClientHeight(false), 69);
}

TEST(PanelLayout, ThePlaylistGroupFollowsWhatThePackageCarries) {
  struct Case {
    bool allowCustom;
    int melodies;
    PlaylistGroupShape shape;
  };
  // The height is kPlaylistGroupHeight whenever custom playlists are allowed; otherwise it is 95,
  // or 111 with exactly one melody.
  const Case cases[] = {
      {true, 3, {kPlaylistGroupHeight, true, true, false, true}},
      {false, 3, {95, false, true, false, true}},
      {false, 1, {111, false, false, false, true}},
      {true, 1, {kPlaylistGroupHeight, true, true, false, true}},
      {true, 0, {kPlaylistGroupHeight, true, true, true, false}},
      {false, 0, {95, false, true, true, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(playlistGroupShape(c.allowCustom, c.melodies), c.shape) << c.allowCustom << " " << c.melodies;
  }
}

TEST(PanelLayout, HiddenPagesAreLeftOutInOrder) {
  // Five hidden flags go in, and the indices of the shown pages come out in order.
  EXPECT_EQ(visiblePages({false, false, false, false, false}), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(visiblePages({false, false, false, true, true}), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(visiblePages({true, true, true, true, true}).empty());
}

TEST(PanelLayout, PartsComeFromTheDesignAtEveryDpi) {
  struct Case {
    bool banner;
    int dpi;
    PanelParts parts;
  };
  // Without a banner the last part starts at the top and covers the whole panel. At 120 dpi each
  // value scales by 1.25, so 513 becomes 641.25 and then 641.
  const Case cases[] = {
      {true, 96, {{0, 0, 513, 366}, {0, 0, 513, 69}, {21, 3, 491, 65}, {0, 69, 513, 366}}},
      {false, 96, {{0, 0, 513, 297}, {0, 0, 513, 69}, {21, 3, 491, 65}, {0, 0, 513, 297}}},
      // Halves round up: 769.5 -> 770, 103.5 -> 104, 31.5 -> 32.
      {true, 144, {{0, 0, 770, 549}, {0, 0, 770, 104}, {32, 5, 737, 98}, {0, 104, 770, 549}}},
      {false, 120, {{0, 0, 641, 371}, {0, 0, 641, 86}, {26, 4, 614, 82}, {0, 0, 641, 371}}},
  };
  for (const Case& c : cases) EXPECT_EQ(panelParts(c.banner, c.dpi), c.parts) << c.banner << " at " << c.dpi;
  // -3 × 144 / 96 is -4.5, which rounds to -5.
  EXPECT_EQ(scaledToDpi(-3, 144), -5) << "halves away from zero, as MulDiv";
}
