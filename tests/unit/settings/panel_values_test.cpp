/*
 * Tests conversion between stored show settings and the values of the settings panel controls.
 * panelValuesFromSettings fills PanelValues from settings, starting from the panel values passed
 * in. settingsFromPanelValues turns the controls back into settings. Along the way, numbers are
 * held to the controls' ranges and stretch codes split into size and position buttons. At least
 * one exit condition stays checked, and effect strings become one box per effect.
 */
#include "settings/panel_values.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TShowSettings storedSettings() {
  TShowSettings s;
  s.Seconds = 12;
  s.Stretch = 5;
  s.DisplayOrder = 2;
  s.DesktopStart = true;
  s.Loop = false;
  s.Mute = true;
  s.ShuffleMelody = true;
  // Codes 1, 5 and 120 are ascending with no repeats, so the string survives the round trip
  // unchanged.
  s.Effect = std::string{'\x01', '\x05', '\x78'};
  s.EffectSpeed = 9;
  s.PlayOneRandom = true;
  s.ExitMouseMove = false;
  s.ExitMouseButton = true;
  s.ExitKeyboard = false;
  s.ExitESC = true;
  s.UseCustomPlaylist = true;
  s.DisableTwoMonitors = true;
  return s;
}

}  // namespace

TEST(PanelValues, SettingsWithinTheControlsRangesRoundTrip) {
  const TShowSettings s = storedSettings();
  // Every value here lies within the controls' ranges, so nothing is clamped or normalised on the
  // way.
  EXPECT_EQ(settingsFromPanelValues(panelValuesFromSettings(s, PanelValues{})), s);
}

TEST(PanelValues, NumbersOutsideTheControlsAreShownAndStoredAtTheNearestLimit) {
  struct Case {
    int seconds, speed, shownSeconds, shownSpeed;
  };
  // Seconds are held to 1..60 and effect speed to 1..10: 90 shows as 60, 0 and -3 as 1, and 99 as
  // 10, and the stored values match what is shown.
  for (const Case c : {Case{90, 4, 60, 4}, Case{0, 0, 1, 1}, Case{500, 99, 60, 10}, Case{-3, -1, 1, 1}}) {
    TShowSettings s;
    s.Seconds = c.seconds;
    s.EffectSpeed = c.speed;
    const PanelValues v = panelValuesFromSettings(s, PanelValues{});
    EXPECT_EQ(v.seconds, c.shownSeconds) << c.seconds;
    EXPECT_EQ(v.effectSpeed, c.shownSpeed) << c.speed;
    const TShowSettings stored = settingsFromPanelValues(v);
    EXPECT_EQ(stored.Seconds, c.shownSeconds);
    EXPECT_EQ(stored.EffectSpeed, c.shownSpeed);
  }
}

TEST(PanelValues, OrderCodesOutsideTheButtonsShowSequential) {
  // Codes 0 to 2 select their own button, while 3 and -1 fall back to tag 0.
  for (auto [code, tag] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}}) {
    TShowSettings s;
    s.DisplayOrder = code;
    EXPECT_EQ(panelValuesFromSettings(s, PanelValues{}).orderTag, tag) << code;
  }
}

TEST(PanelValues, StretchCodesCheckTheSizeAndPositionButtons) {
  struct Case {
    int code, sizeTag, positionTag;
  };
  PanelValues start;
  start.sizeTag = stStretch;
  start.positionTag = ptRandom;
  // Codes 2 and 3 are unchanged size, centred or random, and 4 and 5 are resize-if-too-big,
  // centred or random. For 0 and 1 the position tag, and for the out-of-range 6 and -1 both tags,
  // come out as in start.
  for (const Case c : {Case{0, stResize, ptRandom}, Case{1, stStretch, ptRandom}, Case{2, stUnchanged, ptCentre},
                       Case{3, stUnchanged, ptRandom}, Case{4, stResizeIfTooBig, ptCentre},
                       Case{5, stResizeIfTooBig, ptRandom}, Case{6, stStretch, ptRandom}, Case{-1, stStretch, ptRandom}}) {
    TShowSettings s;
    s.Stretch = c.code;
    const PanelValues v = panelValuesFromSettings(s, start);
    EXPECT_EQ(v.sizeTag, c.sizeTag) << c.code;
    EXPECT_EQ(v.positionTag, c.positionTag) << c.code;
  }
}

TEST(PanelValues, ThePositionCountsOnlyForSizesThatLeaveRoom) {
  PanelValues v;
  v.positionTag = ptRandom;
  // With the position at random, the sizes encode as 0, 1, 3 and 5. Only the two sizes that leave
  // room enable the position group, and with centred they would give 2 or 4.
  for (auto [size, code] : {std::pair{stResize, 0}, {stStretch, 1}, {stUnchanged, 3}, {stResizeIfTooBig, 5}}) {
    v.sizeTag = size;
    EXPECT_EQ(settingsFromPanelValues(v).Stretch, code);
    EXPECT_EQ(positionGroupEnabled(size), code == 3 || code == 5);
  }
}

TEST(PanelValues, TheLastExitConditionCannotBeUnchecked) {
  ExitChecks onlyKeyboard{false, false, true, false};
  // Unchecking keyboard, the only checked condition, returns the checks unchanged, while checking
  // escape works as usual.
  EXPECT_EQ(setExitCheck(onlyKeyboard, ecKeyboard, false), onlyKeyboard);
  EXPECT_EQ(setExitCheck(onlyKeyboard, ecEscape, true), (ExitChecks{false, false, true, true}));
  // Unchecking mouse move is allowed because keyboard stays checked.
  EXPECT_EQ(setExitCheck({true, false, true, false}, ecMouseMove, false), onlyKeyboard);
}

TEST(PanelValues, AllExitConditionsOffShowAndStoreEscape) {
  TShowSettings s;
  s.ExitMouseMove = s.ExitMouseButton = s.ExitKeyboard = s.ExitESC = false;
  const PanelValues v = panelValuesFromSettings(s, PanelValues{});
  // With all four conditions off, escape is shown checked and stored as on.
  EXPECT_EQ(v.exits, (ExitChecks{false, false, false, true}));
  EXPECT_TRUE(settingsFromPanelValues(v).ExitESC);
}

TEST(PanelValues, TheEffectStringChecksItsEntriesAndIsStoredNormalised) {
  TShowSettings s;
  s.Effect = std::string{'\x78', '\x01', '\x01'};
  // Code 120 maps to box 119 and code 1 to box 0; the repeated 1 checks only one box.
  const PanelValues v = panelValuesFromSettings(s, PanelValues{});
  EXPECT_TRUE(v.effects[0]);
  EXPECT_TRUE(v.effects[119]);
  EXPECT_EQ(std::count(v.effects.begin(), v.effects.end(), true), 2);
  EXPECT_EQ(settingsFromPanelValues(v).Effect, (std::string{'\x01', '\x78'}));
  s.Effect.clear();
  // Passing the previous values as start still leaves no box checked, because the effect boxes are
  // rebuilt from the string rather than merged with start.
  const PanelValues none = panelValuesFromSettings(s, v);
  EXPECT_EQ(std::count(none.effects.begin(), none.effects.end(), true), 0);
}
