#pragma once

#include <string_view>

namespace trans {

inline constexpr int kFirstEffect = 1;
inline constexpr int kLastEffect = 120;

// The name of effect 1..120 as the effect list shows it; empty for any other number.
std::string_view EffectName(int effect);

}  // namespace trans
