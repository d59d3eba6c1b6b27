/*
 * Checks the monitor choices of the show. SecondWindowBounds gives the rect of the first monitor
 * in list order that is not primary, or nullopt with one monitor. UseDualMonitor needs two
 * monitors and a false second argument. MonitorAlternation::Next(true) alternates starting with
 * true, and Next(false) always answers true.
 */
#include "show/monitor_layout.h"

#include <gtest/gtest.h>

using show::MonitorInfo;

TEST(MonitorLayout, SecondWindowBoundsForLayouts) {
  struct Case {
    const char* name;
    std::vector<MonitorInfo> monitors;
    std::optional<Rect> expected;
  };
  // Each MonitorInfo is a rect (left, top, right, bottom) and a primary flag. A negative origin
  // and a list that begins with the non-primary monitor must change nothing. With three monitors,
  // the first non-primary one wins.
  const Case cases[] = {
      {"one monitor", {{{0, 0, 1920, 1080}, true}}, std::nullopt},
      {"second to the right", {{{0, 0, 1920, 1080}, true}, {{1920, 0, 3200, 1024}, false}}, Rect{1920, 0, 3200, 1024}},
      {"negative origin", {{{0, 0, 1024, 768}, true}, {{-1280, -200, 0, 824}, false}}, Rect{-1280, -200, 0, 824}},
      {"list starts with the other monitor", {{{-1600, 0, 0, 1200}, false}, {{0, 0, 3840, 2160}, true}}, Rect{-1600, 0, 0, 1200}},
      {"three monitors", {{{0, 0, 800, 600}, true}, {{800, 0, 1600, 600}, false}, {{1600, 0, 2400, 600}, false}}, Rect{800, 0, 1600, 600}},
  };
  for (const Case& c : cases) EXPECT_EQ(show::SecondWindowBounds(c.monitors), c.expected) << c.name;
}

TEST(MonitorLayout, DualMonitorNeedsTwoMonitorsAndTheSetting) {
  std::vector<MonitorInfo> two = {{{0, 0, 10, 10}, true}, {{10, 0, 20, 10}, false}};
  EXPECT_TRUE(show::UseDualMonitor(two, false));
  EXPECT_FALSE(show::UseDualMonitor(two, true));
  EXPECT_FALSE(show::UseDualMonitor({two[0]}, false));
}

TEST(MonitorLayout, PictureItemsAlternateStartingOnThePrimary) {
  show::MonitorAlternation dual;
  EXPECT_TRUE(dual.Next(true));
  EXPECT_FALSE(dual.Next(true));
  EXPECT_TRUE(dual.Next(true));
  show::MonitorAlternation single;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(single.Next(false));
}
