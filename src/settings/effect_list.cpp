/*
 * Converts between effect checks and the Effect string; e.g. effects 1 and 3 checked give two
 * characters with codes 1 and 3, and back.
 */
#include "settings/effect_list.h"

namespace {

// Taken as unsigned char, so bytes above 127 stay positive and fail the range test.
bool isEffectCode(unsigned char c) { return c >= 1 && c <= kEffectCount; }

}  // namespace

std::string EffectsToString(const EffectChecks& checks) {
  std::string s;
  for (int i = 0; i < kEffectCount; ++i) {
    if (checks[i]) s.push_back(static_cast<char>(i + 1));
  }
  return s;
}

bool StringToEffects(std::string_view s, EffectChecks& checks) {
  checks.fill(false);
  bool allValid = true;
  for (unsigned char c : s) {
    if (isEffectCode(c)) {
      checks[c - 1] = true;
    } else {
      allValid = false;
    }
  }
  return allValid;
}

bool isValidEffectString(std::string_view s) {
  for (unsigned char c : s) {
    if (!isEffectCode(c)) return false;
  }
  return true;
}
