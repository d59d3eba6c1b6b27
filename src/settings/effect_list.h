#pragma once

#include <array>
#include <string>
#include <string_view>

// The "Effect" encoding: one character per selected effect, in ascending order, whose
// character code is the effect number 1..120. Entry n-1 of the checks stands for effect n.
inline constexpr int kEffectCount = 120;
using EffectChecks = std::array<bool, kEffectCount>;

std::string EffectsToString(const EffectChecks& checks);

// Unchecks every entry, then checks the effect of each character. Characters outside 1..120
// are skipped; the result says whether every character was a valid effect number.
bool StringToEffects(std::string_view s, EffectChecks& checks);

bool isValidEffectString(std::string_view s);
