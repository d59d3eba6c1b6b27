/*
 * Checks DecideInput, which turns one window message plus an InputState into an InputDecision of
 * flags such as end, showCursor and nextItem. It also checks AfterExitBoxClick, which updates the
 * exit conditions after a click on one of their boxes. showAt builds a state whose cursor rests
 * where it was last seen, so only the change a test makes counts.
 */
#include "show/exit_rules.h"

#include <gtest/gtest.h>

using namespace show;

namespace {
// Without exits given the default conditions apply; the first move test shows these include ending
// on mouse moves.
InputState showAt(Point rest, ExitConditions exits = {}) {
  InputState s;
  s.exits = exits;
  s.lastCursorPos = rest;
  s.cursor = rest;
  return s;
}
}  // namespace

TEST(ExitRules, MouseMovesOfMoreThanFivePixelsEnd) {
  struct Case { Point cursor; bool end; };
  // A move ends the show once either axis changes by more than 5 pixels: 105, and 95 with 195,
  // stay; 106, and a change of 6 in y, end it.
  for (Case c : {Case{{105, 200}, false}, {{95, 195}, false}, {{106, 200}, true}, {{100, 194}, true}, {{94, 206}, true}}) {
    InputState s = showAt({100, 200});
    s.cursor = c.cursor;
    EXPECT_EQ(DecideInput(msg::kMouseMove, 0, s).end, c.end) << c.cursor.x << "," << c.cursor.y;
  }
}

TEST(ExitRules, MouseMoveWithTheConditionOffShowsTheCursor) {
  // The conditions are in the order mouse move, mouse button, keyboard, Escape, as the cases below
  // bear out; here only mouse moves are off.
  InputState s = showAt({0, 0}, {false, true, true, true});
  s.cursor = {50, 0};
  const InputDecision d = DecideInput(msg::kMouseMove, 0, s);
  EXPECT_FALSE(d.end);
  EXPECT_TRUE(d.showCursor);
}

TEST(ExitRules, KeysButtonsAndEscape) {
  struct Case { uint32_t message; uintptr_t key; ExitConditions exits; bool end; };
  // Escape ends the show with only its own condition on, and does not end it with Escape off even
  // when others are on. App activation ends the show when only the mouse-button condition is on.
  const Case cases[] = {
      {msg::kKeyUp, 'A', {true, true, true, true}, true},         // a key released ends too
      {msg::kKeyDown, 'A', {true, true, false, true}, false},
      {msg::kKeyDown, msg::kVkEscape, {false, false, false, true}, true},
      {msg::kKeyDown, msg::kVkEscape, {true, true, false, false}, false},
      {msg::kSysKeyDown, 0x12, {false, false, true, false}, true},
      {msg::kRButtonDown, 0, {false, true, false, false}, true},
      {msg::kActivateApp, 0, {false, true, false, false}, true},
      {msg::kLButtonDown, 0, {true, false, true, true}, false},
      {0x000F, 0, {true, true, true, true}, false},                 // a paint message
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecideInput(c.message, c.key, showAt({0, 0}, c.exits)).end, c.end) << std::hex << c.message;
}

TEST(ExitRules, FunctionKeysActOnlyWhenTheKeyWouldEnd) {
  // F1 with a link ends the show and asks for the link. F2 with the wallpaper key sets the
  // wallpaper without ending, and its release does nothing. F2 acts as an ordinary key once the
  // wallpaper key is off, and with keyboard exits off it does neither.
  InputState s = showAt({0, 0});
  s.hasF1Link = true;
  s.wallpaperKey = true;
  const InputDecision f1 = DecideInput(msg::kKeyDown, msg::kVkF1, s);
  EXPECT_TRUE(f1.end && f1.useF1Link);
  const InputDecision f2 = DecideInput(msg::kKeyDown, msg::kVkF2, s);
  EXPECT_TRUE(!f2.end && f2.setWallpaper);
  const InputDecision f2Up = DecideInput(msg::kKeyUp, msg::kVkF2, s);
  EXPECT_FALSE(f2Up.end || f2Up.setWallpaper) << "the release of F2 ends nothing and sets nothing";
  s.wallpaperKey = false;
  EXPECT_TRUE(DecideInput(msg::kKeyUp, msg::kVkF2, s).end) << "without the wallpaper key F2 is any key";
  s.wallpaperKey = true;
  s.exits.keyboard = false;
  const InputDecision off = DecideInput(msg::kKeyDown, msg::kVkF2, s);
  EXPECT_FALSE(off.end || off.setWallpaper);
}

TEST(ExitRules, PresentationClicksAndMoves) {
  InputState s = showAt({10, 10}, PresentationExitConditions());
  s.presentationMode = true;
  // The bar's bounds include the left and top edges and exclude the right one, as the clicks at
  // (0, 500) and (800, 520) show; a click outside moves to the next item instead of ending.
  s.presPanelBounds = {0, 500, 800, 540};
  s.cursor = {400, 100};
  const InputDecision click = DecideInput(msg::kLButtonDown, 0, s);
  EXPECT_TRUE(click.nextItem);
  EXPECT_FALSE(click.end);
  s.cursor = {0, 500};  // left and top edges belong to the bar
  EXPECT_FALSE(DecideInput(msg::kLButtonDown, 0, s).nextItem);
  s.cursor = {800, 520};  // the right edge does not
  EXPECT_TRUE(DecideInput(msg::kLButtonDown, 0, s).nextItem);
  s.cursor = {400, 100};
  const InputDecision move = DecideInput(msg::kMouseMove, 0, s);
  EXPECT_TRUE(move.showPresentationBar && move.showCursor);
  EXPECT_FALSE(move.end);
}

TEST(ExitRules, TheLastExitConditionStaysOn) {
  // A click on box 3 cannot clear Escape while it is the only condition on, but can when keyboard
  // exits are on too.
  ExitConditions onlyEscape{false, false, false, true};
  EXPECT_TRUE(AfterExitBoxClick(onlyEscape, 3, false).escape);
  ExitConditions two{false, false, true, true};
  EXPECT_FALSE(AfterExitBoxClick(two, 3, false).escape);
}
