/*
 * Tests how show settings are read from a package header and its effect string, and written back
 * into them. settingsFromPackage and applySettingsToPackage map the same header fields. Writing
 * settings and reading them again therefore returns them, except for the custom-playlist choice,
 * which has no package field.
 */
#include "settings/show_settings.h"

#include <gtest/gtest.h>

namespace {

// The two parts of a package that the overlay functions read and write.
struct Package {
  TPackageHeader header;
  PackageStrings strings;
};

Package samplePackage() {
  Package p;
  TPackageHeader& h = p.header;
  h.Seconds = 90;
  h.Stretch = 5;
  h.DisplayOrder = 2;
  h.DesktopStart = true;
  h.Loop = false;
  h.Mute = true;
  h.ShuffleMelody = true;
  h.EffectSpeed = 9;
  h.PlayOneRandom = true;
  h.ExitMouseMove = false;
  h.ExitMouseButton = true;
  h.ExitKeyboard = false;
  h.ExitESC = true;
  h.DisableTwoMonitors = true;
  // IntroItem and the title string are not settings; the write test expects both unchanged.
  h.IntroItem = true;
  p.strings[psEffect] = "\x03\x04";
  p.strings[psTitle] = "Show";
  return p;
}

}  // namespace

TEST(PackageOverlay, DefaultsComeFromTheirHeaderFieldsAndTheEffectString) {
  Package p = samplePackage();
  TShowSettings s = settingsFromPackage(p.header, p.strings);
  // The fifteenth value, false, is the custom-playlist choice, which gets nothing from the header;
  // all the others mirror samplePackage.
  TShowSettings expected{90, 5, 2, true, false, true, true, "\x03\x04", 9, true,
                         false, true, false, true, false, true};
  EXPECT_EQ(s, expected);
}

TEST(PackageOverlay, SettingsInForceLandInTheHeaderAndNothingElseChanges) {
  Package p = samplePackage();
  TShowSettings s{12, 1, 1, false, true, false, false, "\x78", 2, false,
                  true, false, true, false, true, false};
  applySettingsToPackage(s, p.header, p.strings);

  Package expected = samplePackage();
  TPackageHeader& h = expected.header;
  h.Seconds = 12;
  h.Stretch = 1;
  h.DisplayOrder = 1;
  h.DesktopStart = false;
  h.Loop = true;
  h.Mute = false;
  h.ShuffleMelody = false;
  h.EffectSpeed = 2;
  h.PlayOneRandom = false;
  h.ExitMouseMove = true;
  h.ExitMouseButton = false;
  h.ExitKeyboard = true;
  h.ExitESC = false;
  h.DisableTwoMonitors = false;
  // char(120) is the same one-byte string as the effect code 120 in s.
  expected.strings[psEffect] = std::string(1, char(120));
  EXPECT_EQ(p.header, expected.header);
  EXPECT_EQ(p.strings, expected.strings);
  // s sets the custom-playlist choice to true, but it reads back false because the header has
  // nowhere to keep it.
  EXPECT_EQ(settingsFromPackage(p.header, p.strings), (TShowSettings{s.Seconds, 1, 1, false, true,
      false, false, "\x78", 2, false, true, false, true, false, false, false}));
}

TEST(PackageOverlay, OnlyTheCustomPlaylistChoiceHasNoPackageField) {
  for (const auto& d : settingDescriptors()) {
    EXPECT_EQ(hasPackageDefault(d), d.name != "UseCustomPlaylist") << d.name;
  }
}
