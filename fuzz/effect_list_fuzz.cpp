// Fuzzes the effect string (setting "Effect", package string 16 and each item's Effects): the
// checks it gives, and their string again, which must be canonical and read back the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "settings/effect_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view s(reinterpret_cast<const char*>(data), size);
  EffectChecks checks;
  const bool valid = StringToEffects(s, checks);
  if (valid != isValidEffectString(s)) __builtin_trap();
  const std::string canonical = EffectsToString(checks);
  EffectChecks again;
  if (!StringToEffects(canonical, again) || again != checks) __builtin_trap();
  if (!isValidEffectString(canonical) || canonical.size() > static_cast<size_t>(kEffectCount)) __builtin_trap();
  return 0;
}
