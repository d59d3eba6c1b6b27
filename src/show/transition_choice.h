#pragma once

#include <string>

#include "core/random.h"

namespace show {

// The step count of a transition for a window width and an effect speed 1 (smooth) to
// 10 (fast). Speeds outside 1..10 are clamped; at least 4 steps so no effect divides by 0.
int StepsForSpeed(int windowWidth, int speed);

// A width in physical pixels at `dpi` dots per inch as 96-DPI units, rounded: the width the
// step table is keyed by, so a high-DPI screen gets the transition lengths of the screen of the
// same size at 96 DPI while every physical pixel is still drawn. A dpi of 0 or less counts as 96.
int WidthAt96Dpi(int physicalWidth, int dpi);

// One effect of an effect list (one character per enabled effect, its code the effect
// number), chosen uniformly; 0 for an empty list.
int RandomEffect(const std::string& effects, Random& random);

}  // namespace show
