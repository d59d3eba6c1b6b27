#pragma once

#include <string>

#include "core/random.h"

namespace show {

// The step count of a transition for a window width and an effect speed 1 (smooth) to
// 10 (fast). Speeds outside 1..10 are clamped; at least 4 steps so no effect divides by 0.
int StepsForSpeed(int windowWidth, int speed);

// One effect of an effect list (one character per enabled effect, its code the effect
// number), chosen uniformly; 0 for an empty list.
int RandomEffect(const std::string& effects, Random& random);

}  // namespace show
