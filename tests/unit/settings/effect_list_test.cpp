/*
 * Tests conversion between effect strings, which hold one byte per effect with codes 1 to 120, and
 * the checkbox array indexed 0 to 119.
 */
#include "settings/effect_list.h"

#include <gtest/gtest.h>

TEST(EffectList, FirstAndLastEffectOnly) {
  EffectChecks checks{};
  // Every box starts checked, so the outcome shows that parsing first clears all boxes.
  checks.fill(true);
  EXPECT_TRUE(StringToEffects(std::string{'\x01', '\x78'}, checks));
  for (int i = 0; i < kEffectCount; ++i) EXPECT_EQ(checks[i], i == 0 || i == 119) << i;
  EXPECT_EQ(EffectsToString(checks), (std::string{'\x01', '\x78'}));
}

TEST(EffectList, EmptyStringUnchecksEverything) {
  EffectChecks checks{};
  checks.fill(true);
  EXPECT_TRUE(StringToEffects("", checks));
  EXPECT_EQ(EffectsToString(checks), "");
}

TEST(EffectList, StringComesOutAscendingWithoutRepeats) {
  EffectChecks checks{};
  StringToEffects(std::string{'\x05', '\x02', '\x05', '\x64'}, checks);
  EXPECT_EQ(EffectsToString(checks), (std::string{'\x02', '\x05', '\x64'}));
}

TEST(EffectList, CodesOutsideTheEffectNumbersAreRejectedAndSkipped) {
  // Code 0 and codes from 121 upward are invalid. The whole string is reported invalid, yet the
  // valid code 3 beside them is still applied.
  for (char bad : {'\0', '\x79', '\x7f', '\x80', '\xff'}) {
    EffectChecks checks{};
    std::string s{'\x03', bad};
    EXPECT_FALSE(isValidEffectString(s)) << int(static_cast<unsigned char>(bad));
    EXPECT_FALSE(StringToEffects(s, checks));
    EXPECT_EQ(EffectsToString(checks), "\x03");
  }
  EXPECT_TRUE(isValidEffectString(std::string{'\x01', '\x78'}));
}
