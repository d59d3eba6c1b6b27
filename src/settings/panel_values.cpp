/*
 * Maps stored show settings to the settings panel's values and back. Both ways clamp seconds and
 * effect speed to their limits, and setExitCheck keeps at least one exit condition checked.
 */
#include "settings/panel_values.h"

#include <algorithm>

ExitChecks setExitCheck(ExitChecks checks, ExitCondition which, bool checked) {
  checks[which] = checked;
  // E.g. unchecking the only checked exit leaves it checked.
  if (std::none_of(checks.begin(), checks.end(), [](bool c) { return c; })) checks[which] = true;
  return checks;
}

PanelValues panelValuesFromSettings(const TShowSettings& s, PanelValues v) {
  v.seconds = std::clamp(s.Seconds, kMinSeconds, kMaxSeconds);
  // Any stored order but 1 or 2 reads as 0.
  v.orderTag = s.DisplayOrder == 1 || s.DisplayOrder == 2 ? s.DisplayOrder : 0;
  v.desktopStart = s.DesktopStart;
  const StretchButtons buttons = tagsFromStretchCode(s.Stretch);
  // A code naming no button for size or position leaves that tag as it was in v.
  if (buttons.sizeTag) v.sizeTag = *buttons.sizeTag;
  if (buttons.positionTag) v.positionTag = *buttons.positionTag;
  v.effectSpeed = std::clamp(s.EffectSpeed, kMinEffectSpeed, kMaxEffectSpeed);
  StringToEffects(s.Effect, v.effects);
  v.loop = s.Loop;
  v.shuffleMelody = s.ShuffleMelody;
  v.mute = s.Mute;
  v.playOneRandom = s.PlayOneRandom;
  // Applied in order against v's current checks; e.g. with all four stored flags false and none
  // checked before, only mouse move ends up checked.
  v.exits = setExitCheck(v.exits, ecMouseMove, s.ExitMouseMove);
  v.exits = setExitCheck(v.exits, ecMouseButton, s.ExitMouseButton);
  v.exits = setExitCheck(v.exits, ecKeyboard, s.ExitKeyboard);
  v.exits = setExitCheck(v.exits, ecEscape, s.ExitESC);
  v.disableDualMonitor = s.DisableTwoMonitors;
  v.playMyOwn = s.UseCustomPlaylist;
  return v;
}

TShowSettings settingsFromPanelValues(const PanelValues& v) {
  TShowSettings s;
  s.Seconds = std::clamp(v.seconds, kMinSeconds, kMaxSeconds);
  s.Stretch = stretchCodeFromTags(v.sizeTag, v.positionTag);
  s.DisplayOrder = v.orderTag;
  s.DesktopStart = v.desktopStart;
  s.Loop = v.loop;
  s.Mute = v.mute;
  s.ShuffleMelody = v.shuffleMelody;
  // Effects come out in ascending number order.
  s.Effect = EffectsToString(v.effects);
  s.EffectSpeed = std::clamp(v.effectSpeed, kMinEffectSpeed, kMaxEffectSpeed);
  s.PlayOneRandom = v.playOneRandom;
  s.ExitMouseMove = v.exits[ecMouseMove];
  s.ExitMouseButton = v.exits[ecMouseButton];
  s.ExitKeyboard = v.exits[ecKeyboard];
  s.ExitESC = v.exits[ecEscape];
  s.UseCustomPlaylist = v.playMyOwn;
  s.DisableTwoMonitors = v.disableDualMonitor;
  return s;
}
