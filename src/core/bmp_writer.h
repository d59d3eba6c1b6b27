#pragma once

#include <filesystem>

#include "core/bitmap32.h"

#include <cstdint>
#include <vector>

// A 24-bit bottom-up BMP file of the picture (alpha dropped).
std::vector<uint8_t> EncodeBmp(const Bitmap32& picture);

// Writes a 24-bit BMP file; false when the file cannot be written.
bool WriteBmp(const std::filesystem::path& file, const Bitmap32& picture);
