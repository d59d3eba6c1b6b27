#include "app/panel_layout.h"

#include <gtest/gtest.h>

TEST(PanelLayout, WithoutABannerThePanelIsLowerByTheStrip) {
  EXPECT_EQ(panelClientHeight(true), 381 - 15);
  EXPECT_EQ(panelClientHeight(true) - panelClientHeight(false), 69);
}

TEST(PanelLayout, ThePlaylistGroupFollowsWhatThePackageCarries) {
  struct Case {
    bool allowCustom;
    int melodies;
    PlaylistGroupShape shape;
  };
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
  EXPECT_EQ(visiblePages({false, false, false, false, false}), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(visiblePages({false, false, false, true, true}), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(visiblePages({true, true, true, true, true}).empty());
}
