#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "package/package_format.h"

// The sixteen user settings in force. Field names are the registry value names.
struct TShowSettings {
  int32_t Seconds = 5;
  int32_t Stretch = 0;
  int32_t DisplayOrder = 0;
  bool DesktopStart = false;
  bool Loop = true;
  bool Mute = false;
  bool ShuffleMelody = false;
  std::string Effect;  // one character per enabled effect, codes 1..120
  int32_t EffectSpeed = 4;
  bool PlayOneRandom = false;
  bool ExitMouseMove = true;
  bool ExitMouseButton = true;
  bool ExitKeyboard = true;
  bool ExitESC = true;
  bool UseCustomPlaylist = false;
  bool DisableTwoMonitors = false;

  bool operator==(const TShowSettings&) const = default;
};

using SettingField =
    std::variant<int32_t TShowSettings::*, bool TShowSettings::*, std::string TShowSettings::*>;

// Where the package keeps a setting's default, and the value in force once settings are read:
// a header field, a package string, or nowhere (the default is then false).
using PackageField = std::variant<std::monostate, int32_t TPackageHeader::*,
                                  bool TPackageHeader::*, PackageString>;

// One row per setting, in the order they are written. Integers are stored as DWORDs, flags as
// DWORDs 0/1 (non-zero reads as true), the effect selection as a string.
struct SettingDescriptor {
  std::string_view name;
  SettingField field;
  PackageField packageField;
  int panelMin = 0;        // range the panel's control can show; equal bounds = unlimited
  int panelMax = 0;
};

std::span<const SettingDescriptor> settingDescriptors();
const SettingDescriptor* findSetting(std::string_view name);

bool hasPackageDefault(const SettingDescriptor& d);

// The package defaults, and the reverse: the settings in force written into the header fields
// and the "Effect" string that stand for them, which every later reader uses.
TShowSettings settingsFromPackage(const TPackageHeader& header, const PackageStrings& strings);
void applySettingsToPackage(const TShowSettings& s, TPackageHeader& header, PackageStrings& strings);

// Presentation mode ends only on Esc, whatever is stored; applied to the settings in force and
// never written back.
void forcePresentationExits(TShowSettings& s);
