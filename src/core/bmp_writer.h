#pragma once

#include <filesystem>

#include "core/bitmap32.h"

// Writes a 24-bit BMP file; false when the file cannot be written.
bool WriteBmp(const std::filesystem::path& file, const Bitmap32& picture);
