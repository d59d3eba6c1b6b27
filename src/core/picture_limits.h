#pragma once

#include <cstdint>

// The largest picture the player reads (about 1 GiB of pixels); larger ones are refused rather
// than allocated. The package builder refuses to convert larger ones for the same reason.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr int64_t kMaxPicturePixels = int64_t{kMaxPictureSide} * kMaxPictureSide;
