#pragma once

#include "core/bitmap32.h"
#include "core/color.h"

namespace show {

// The painter style of a gradient style 1..8; other values are taken as 1 (vertical).
int PainterStyle(int gradientStyle);

// GradientFill: paints the two-colour gradient of a painter style over the whole bitmap
// with solid fills (at most 256 of them). Unknown painter styles paint nothing.
void GradientFill(Bitmap32& target, int painterStyle, WinColor colour1, WinColor colour2);

}  // namespace show
