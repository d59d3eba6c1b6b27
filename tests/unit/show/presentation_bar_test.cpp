/*
 * Checks the presentation bar: its layout scaled from 96 dpi, its show-and-hide state driven by
 * DecideInput's mouse-move decisions, its table of actions and their enabled states, and the
 * button glyphs drawn as polygons. PresentationBarState::Moved shows the bar and arms its hide
 * timer. HideTimerFired disarms that timer and hides the bar only when the cursor is not on it.
 */
#include "show/presentation_bar.h"

#include <gtest/gtest.h>

#include "show/exit_rules.h"

using namespace show;

TEST(PresentationBar, LayoutScalesWithTheMonitorsDpi) {
  // At 96 dpi the base sizes hold: the bar is 193 x 41 and its buttons are 28 pixels square. 192
  // dpi doubles them.
  const PresBarLayout at96 = PresentationBarLayout(96);
  EXPECT_EQ(at96.width, 193);
  EXPECT_EQ(at96.height, 41);
  EXPECT_EQ(at96.buttons[0], (Rect{14, 6, 42, 34}));
  EXPECT_EQ(at96.buttons[4], (Rect{150, 6, 178, 34}));
  const PresBarLayout at192 = PresentationBarLayout(192);
  EXPECT_EQ(at192.width, 386);
  EXPECT_EQ(at192.height, 82);
  const PresBarLayout at144 = PresentationBarLayout(144);
  EXPECT_EQ(at144.width, 290);  // 289.5 rounds up, as MulDiv does
  // At each scale, every button is square, lies inside the bar and starts past the right edge of
  // the one before.
  for (const PresBarLayout& layout : {at96, at144, at192}) {
    for (int i = 0; i < kPresActionCount; ++i) {
      const Rect& b = layout.buttons[i];
      EXPECT_EQ(b.width(), b.height());
      EXPECT_GE(b.left, 0);
      EXPECT_LE(b.right, layout.width);
      EXPECT_LE(b.bottom, layout.height);
      if (i > 0) {
        EXPECT_GT(b.left, layout.buttons[i - 1].right) << "buttons overlap";
      }
    }
  }
  // Twice the dpi gives twice the base 28-pixel button.
  EXPECT_EQ(at192.buttons[1].width(), 56);
}

// The move rules of the input handling and the bar's timer together: 3 pixels show nothing,
// 6 pixels show the bar and arm the 5 s timer; the timer hides it unless the cursor is on it.
TEST(PresentationBar, ShowsOnAMoveAndHidesAfterItsTimer) {
  // The rules used in presentation mode, with the cursor last seen at (400,300).
  InputState input;
  input.exits = PresentationExitConditions();
  input.presentationMode = true;
  input.lastCursorPos = {400, 300};
  PresentationBarState bar;

  // A move of 3 pixels changes nothing, while a move of 6 pixels below shows both the bar and the
  // cursor without ending the show.
  input.cursor = {403, 300};
  InputDecision d = DecideInput(msg::kMouseMove, 0, input);
  EXPECT_FALSE(d.showPresentationBar || d.showCursor || d.end);

  input.cursor = {400, 306};
  d = DecideInput(msg::kMouseMove, 0, input);
  ASSERT_TRUE(d.showPresentationBar && d.showCursor);
  EXPECT_FALSE(d.end);
  bar.Moved();
  EXPECT_TRUE(bar.visible() && bar.timerArmed());
  EXPECT_EQ(PresentationBarState::kHideDelayMs, 5000);

  EXPECT_FALSE(bar.HideTimerFired(true)) << "the cursor rests on the bar";
  EXPECT_TRUE(bar.visible());
  EXPECT_FALSE(bar.timerArmed()) << "it stays until the next move";
  bar.Moved();
  EXPECT_TRUE(bar.HideTimerFired(false));
  EXPECT_FALSE(bar.visible() || bar.timerArmed());
}

TEST(PresentationBar, ActionsAndTheirStates) {
  EXPECT_EQ(kPresActions[0].caption, L"&Play");
  EXPECT_EQ(kPresActions[1].hint, L"Pause");
  for (int i = 0; i < kPresActionCount; ++i) {
    // Each action's image index is its position in the table. Its enabled state as designed is
    // what PresActionEnabled gives with true.
    EXPECT_EQ(kPresActions[i].image, i);
    EXPECT_EQ(kPresActions[i].designedEnabled, PresActionEnabled(kPresActions[i].action, true)) << i;
  }
  // With false, Play and Next stay enabled and Pause is disabled.
  EXPECT_TRUE(PresActionEnabled(PresAction::ActPlay, false));
  EXPECT_FALSE(PresActionEnabled(PresAction::ActPause, false));
  EXPECT_TRUE(PresActionEnabled(PresAction::ActNext, false));
}

TEST(PresentationBar, GlyphsStayInsideTheirButtonAtEverySize) {
  for (int size : {28, 42, 56, 84}) {
    for (int image = 0; image < kPresActionCount; ++image) {
      const std::vector<Polygon> glyph = PresButtonGlyph(image, size);
      ASSERT_FALSE(glyph.empty()) << image;
      for (const Polygon& polygon : glyph)
        for (Point p : polygon) {
          // Every glyph point keeps strictly inside a margin of size / 8. At 28 that margin is 3.
          EXPECT_GT(p.x, size / 8);
          EXPECT_LT(p.x, size - size / 8);
          EXPECT_GT(p.y, size / 8);
          EXPECT_LT(p.y, size - size / 8);
        }
    }
  }
  EXPECT_EQ(PresButtonGlyph(0, 56)[0][1], (Point{42, 28})) << "twice the size, twice the coordinates";
}
