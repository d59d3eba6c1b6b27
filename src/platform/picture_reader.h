#pragma once

#include <optional>
#include <string>

#include "core/bitmap32.h"

namespace platform {

// Decodes the first frame of a picture file into 32-bit ARGB with straight alpha (opaque
// where the format has no alpha). Nothing when the file cannot be read or decoded.
std::optional<Bitmap32> ReadPicture(const std::wstring& path);

}  // namespace platform
