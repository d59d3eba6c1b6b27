#pragma once

// Numbers of the header and the item records that reach geometry and text sizes are kept inside
// what the format can mean, when the package is read. Sizes, offsets and counts are checked by
// the layout and the table readers instead (a value outside the file makes the package
// damaged); every other field is either a code whose consumers treat unknown values as a
// default, or a colour, or is used only in 64-bit arithmetic.

#include "package/package_format.h"

// The largest pixel margin of a logo or caption: larger ones place the picture far off any
// screen, where 32767 places it too.
inline constexpr int32_t kLargestMargin = 32767;
// The largest caption font size in points, either sign (a negative size counts in pixels of
// character height, as the platform's fonts take it).
inline constexpr int32_t kLargestCaptionSize = 1000;

// Clamps LogoX and LogoY.
void ClampHeaderNumbers(TPackageHeader& header);
// Clamps CaptionX, CaptionY and CaptionSize.
void ClampItemNumbers(TItemRecord& item);
