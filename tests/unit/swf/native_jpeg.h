#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/bitmap32.h"

// The movie's JPEG bitmaps decoded with the JPEG library, as the player decodes them with the
// system's picture reader. Nothing for what the library refuses.
std::optional<Bitmap32> DecodeJpegNative(std::span<const uint8_t> bytes);
