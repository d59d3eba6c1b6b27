#pragma once

#include <array>

#include "settings/effect_list.h"
#include "settings/show_settings.h"
#include "settings/size_position.h"

// What the configuration panel's controls hold, and the rules between them and the settings in
// force. The controls limit what they show: 1..60 seconds, speeds 1..10.
inline constexpr int kMinSeconds = 1;
inline constexpr int kMaxSeconds = 60;
inline constexpr int kMinEffectSpeed = 1;
inline constexpr int kMaxEffectSpeed = 10;

// The four exit check boxes, in the order the settings fill them.
enum ExitCondition { ecMouseMove, ecMouseButton, ecKeyboard, ecEscape, ecCount };
using ExitChecks = std::array<bool, ecCount>;

struct PanelValues {
  int seconds = 5;
  int orderTag = 0;  // 0 sequential, 1 random, 2 shuffle
  bool desktopStart = false;
  int sizeTag = stResize;
  int positionTag = ptCentre;
  EffectChecks effects{};
  int effectSpeed = 4;
  bool mute = false;
  bool loop = true;
  bool shuffleMelody = false;
  bool playOneRandom = false;
  ExitChecks exits{true, true, true, true};
  bool playMyOwn = false;
  bool disableDualMonitor = false;

  bool operator==(const PanelValues&) const = default;
};

// The position group counts (and is enabled) only for the sizes that leave room to place.
inline bool positionGroupEnabled(int sizeTag) { return positionTagCounts(sizeTag); }

// A click that would leave no exit condition checked checks the clicked box again.
ExitChecks setExitCheck(ExitChecks checks, ExitCondition which, bool checked);

// The settings put into controls that start from `controls`: numbers clamped to what the controls
// show, unknown order codes shown as sequential, unknown size codes leaving the size buttons, and
// the exit boxes set one after the other under the click rule.
PanelValues panelValuesFromSettings(const TShowSettings& s, PanelValues controls);

// What closing the panel stores: every setting read back from the controls.
TShowSettings settingsFromPanelValues(const PanelValues& v);
