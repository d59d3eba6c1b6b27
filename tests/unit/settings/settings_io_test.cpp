/*
 * Checks how show settings move between a TShowSettings value and a SettingsStore. Reading lays
 * stored values over a baseline. It applies either every value or, on any wrong type or rejected
 * effect text, none of them. Writing sends the sixteen values in a fixed order and keeps going
 * after a failed write. MemorySettingsStore holds real values, RecordingStore captures the
 * sequence of write calls, and most tests start from packageDefaults so unchanged fields can be
 * compared.
 */
#include "settings/settings_io.h"

#include <gtest/gtest.h>

namespace {

// Baseline for the read tests: fields not set here keep TShowSettings' own defaults, and a read
// that stores nothing must return exactly this value.
TShowSettings packageDefaults() {
  TShowSettings s;
  s.Seconds = 90;
  s.Stretch = 4;
  s.DisplayOrder = 2;
  s.Effect = std::string{'\x01', '\x02'};
  s.EffectSpeed = 7;
  s.DisableTwoMonitors = false;
  return s;
}

// Sixteen names, matching the sixteen entries TypesAndEncodings expects in the store;
// AllSixteenValuesInOrder compares the recorded calls with this list element by element.
const std::vector<std::string> kWriteOrder{
    "Seconds", "Stretch", "DisplayOrder", "DesktopStart", "Loop", "Mute", "ShuffleMelody",
    "Effect", "EffectSpeed", "PlayOneRandom", "ExitMouseMove", "ExitMouseButton",
    "ExitKeyboard", "ExitESC", "UseCustomPlaylist", "DisableTwoMonitors"};

// Records the order of writes, to check it against the close handler's order.
class RecordingStore final : public SettingsStore {
 public:
  // Reads find nothing and removals fail, so only the two write overrides take part in the tests.
  std::optional<StoredValue> read(std::string_view) const override { return std::nullopt; }
  bool writeDword(std::string_view name, uint32_t) override { return record(name); }
  bool writeText(std::string_view name, std::u16string_view) override { return record(name); }
  bool remove(std::string_view) override { return false; }
  std::vector<std::string> names;
  bool failAll = false;

 private:
  // The name is logged before the result is decided, so with failAll set every attempted write
  // still appears in names.
  bool record(std::string_view name) {
    names.emplace_back(name);
    return !failAll;
  }
};

}  // namespace

TEST(SettingsRead, NoKeyOrEmptyKeyKeepsThePackageDefaults) {
  TShowSettings s = packageDefaults();
  // A null store counts as success and changes nothing, the same as a store with no values.
  EXPECT_TRUE(readSettings(nullptr, s));
  EXPECT_EQ(s, packageDefaults());
  MemorySettingsStore empty;
  EXPECT_TRUE(readSettings(&empty, s));
  EXPECT_EQ(s, packageDefaults());
}

// Only the seven stored names change; DisplayOrder and EffectSpeed, for example, keep their
// baseline values.
TEST(SettingsRead, StoredValuesOverrideTheirDefaultsOnly) {
  MemorySettingsStore store;
  store.put("DisableTwoMonitors", StoredValue::ofDword(1));
  store.put("Mute", StoredValue::ofDword(7));  // any non-zero flag is true
  store.put("Loop", StoredValue::ofDword(0));
  store.put("Stretch", StoredValue::ofDword(3));
  store.put("Seconds", StoredValue::ofDword(0xFFFFFFFF));  // reaches the show unchanged
  store.put("Effect", StoredValue::ofText(u"\x01\x78"));
  store.put("UseCustomPlaylist", StoredValue::ofDword(1));
  TShowSettings s = packageDefaults();
  ASSERT_TRUE(readSettings(&store, s));
  TShowSettings expected = packageDefaults();
  expected.DisableTwoMonitors = true;
  expected.Mute = true;
  expected.Loop = false;
  expected.Stretch = 3;
  // The stored 0xFFFFFFFF is the 32-bit pattern of -1, so the signed field reads back as -1.
  expected.Seconds = -1;
  expected.Effect = std::string{'\x01', '\x78'};
  expected.UseCustomPlaylist = true;
  EXPECT_EQ(s, expected);
}

TEST(SettingsRead, AnEmptyEffectStringSelectsNoEffect) {
  MemorySettingsStore store;
  store.put("Effect", StoredValue::ofText(u""));
  TShowSettings s = packageDefaults();
  ASSERT_TRUE(readSettings(&store, s));
  EXPECT_EQ(s.Effect, "");
}

// Each store holds a valid Loop of 0 beside one bad value; since the whole result must still equal
// the baseline, the good Loop value is not applied either when the read fails.
TEST(SettingsRead, WrongTypeOrBadEffectFailsAndLeavesTheSettings) {
  struct Case { const char* name; StoredValue value; };
  for (const Case& c : {Case{"Seconds", StoredValue::ofText(u"5")},
                        {"Mute", StoredValue::ofText(u"1")},
                        {"DisableTwoMonitors", StoredValue::ofOther()},
                        {"UseCustomPlaylist", StoredValue::ofText(u"")},
                        {"Effect", StoredValue::ofDword(1)},
                        {"Effect", StoredValue::ofText(u"\x01\x79")},
                        {"Effect", StoredValue::ofText(std::u16string(1, u'\0'))},
                        {"Effect", StoredValue::ofText(u"\x0101")}}) {  // no narrowing to 1
    MemorySettingsStore store;
    store.put("Loop", StoredValue::ofDword(0));
    store.put(c.name, c.value);
    TShowSettings s = packageDefaults();
    EXPECT_FALSE(readSettings(&store, s)) << c.name;
    EXPECT_EQ(s, packageDefaults()) << c.name;
  }
}

// With failAll each write returns false; the overall result is false, yet all sixteen names are
// still recorded in the same order.
TEST(SettingsWrite, AllSixteenValuesInOrder) {
  RecordingStore store;
  EXPECT_TRUE(writeSettings(packageDefaults(), store));
  EXPECT_EQ(store.names, kWriteOrder);
  store.names.clear();
  store.failAll = true;
  EXPECT_FALSE(writeSettings(packageDefaults(), store));
  EXPECT_EQ(store.names, kWriteOrder);  // a failed value does not stop the others
}

TEST(SettingsWrite, TypesAndEncodings) {
  TShowSettings s = packageDefaults();
  s.Seconds = 60;
  // A signed -1 is written as the dword 0xFFFFFFFF, as the check below shows.
  s.Stretch = -1;
  s.Mute = true;
  // Four bytes in memory come out as a two-character text, so writing the effect is not a
  // character-by-character copy.
  s.Effect = std::string{'\x78', '\x00', '\x01', '\x01'};
  MemorySettingsStore store;
  ASSERT_TRUE(writeSettings(s, store));
  ASSERT_EQ(store.values().size(), 16u);
  EXPECT_EQ(store.read("Seconds")->dword, 60u);
  EXPECT_EQ(store.read("Stretch")->dword, 0xFFFFFFFFu);
  EXPECT_EQ(store.read("Mute")->dword, 1u);
  EXPECT_EQ(store.read("Loop")->dword, 1u);
  EXPECT_EQ(store.read("UseCustomPlaylist")->dword, 0u);
  EXPECT_EQ(store.read("Effect")->kind, StoredValue::Kind::Text);
  EXPECT_EQ(store.read("Effect")->text, u"\x01\x78");  // stored as the check list says it
  // Effect is the only text value; every other setting is stored as a dword.
  for (const auto& [name, value] : store.values()) {
    EXPECT_EQ(value.kind, name == "Effect" ? StoredValue::Kind::Text : StoredValue::Kind::Dword) << name;
  }
}

TEST(SettingsWrite, WhatIsWrittenReadsBackUnchanged) {
  TShowSettings s = packageDefaults();
  s.DesktopStart = s.ShuffleMelody = s.PlayOneRandom = s.UseCustomPlaylist = true;
  s.ExitMouseMove = s.ExitKeyboard = false;
  MemorySettingsStore store;
  ASSERT_TRUE(writeSettings(s, store));
  // back starts from TShowSettings' own defaults, not the baseline, so equality shows that every
  // field was written and read back.
  TShowSettings back;
  ASSERT_TRUE(readSettings(&store, back));
  EXPECT_EQ(back, s);
}

TEST(Presentation, OnlyEscEndsTheShowAndNothingIsStored) {
  MemorySettingsStore store;
  for (const char* name : {"ExitMouseMove", "ExitMouseButton", "ExitKeyboard"}) {
    store.put(name, StoredValue::ofDword(1));
  }
  store.put("ExitESC", StoredValue::ofDword(0));
  TShowSettings s;
  ASSERT_TRUE(readSettings(&store, s));
  // The override changes only the in-memory settings; the store still holds ExitESC 0 afterwards.
  forcePresentationExits(s);
  EXPECT_FALSE(s.ExitMouseMove);
  EXPECT_FALSE(s.ExitMouseButton);
  EXPECT_FALSE(s.ExitKeyboard);
  EXPECT_TRUE(s.ExitESC);
  EXPECT_EQ(store.read("ExitESC")->dword, 0u);
}

TEST(SettingDescriptors, NamesAreUniqueAndFindable) {
  // Each descriptor being found at its own address shows no name is shared by two descriptors; the
  // lower-case lookup failing shows names match case-sensitively.
  for (const auto& d : settingDescriptors()) EXPECT_EQ(findSetting(d.name), &d) << d.name;
  EXPECT_EQ(findSetting("seconds"), nullptr);
  EXPECT_EQ(findSetting("EffectSpeed")->panelMax, 10);
  EXPECT_EQ(findSetting("Seconds")->panelMax, 60);
}
