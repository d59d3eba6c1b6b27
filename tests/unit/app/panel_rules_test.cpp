/*
 * Tests the website address rule and the two preview samples.
 */
#include <gtest/gtest.h>

#include "app/panel_links.h"
#include "app/preview_samples.h"

TEST(PanelLinks, TheWebsiteGetsTheSchemeOnlyWhenItLacksIt) {
  EXPECT_EQ(websiteAddress("example.org/x"), "http://example.org/x");
  EXPECT_EQ(websiteAddress("http://example.org"), "http://example.org");
  EXPECT_EQ(websiteAddress("HTTP://EXAMPLE.ORG"), "HTTP://EXAMPLE.ORG");
  EXPECT_EQ(websiteAddress("https://example.org"), "https://example.org");
  EXPECT_EQ(websiteAddress("HTTPS://example.org"), "HTTPS://example.org");
  // "http:/" lacks the full scheme, so it is prefixed too.
  EXPECT_EQ(websiteAddress("http:/"), "http://http:/");
}

TEST(PreviewSamples, BothFillTheBoxAndDifferFromEachOtherAlmostEverywhere) {
  for (auto [w, h] : {std::pair{119, 95}, {179, 143}}) {
    const Bitmap32 day = previewSampleDay(w, h), evening = previewSampleEvening(w, h);
    ASSERT_EQ(day.width(), w);
    ASSERT_EQ(evening.height(), h);
    int differing = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) differing += day.at(x, y) != evening.at(x, y);
    // At 119 by 95 this means more than 10739 of 11305 pixels.
    EXPECT_GT(differing, w * h * 95 / 100);
    EXPECT_EQ(day.at(0, 0) >> 24, 0xFFu) << "opaque";
  }
}
