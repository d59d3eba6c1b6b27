#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/bitmap32.h"
#include "core/decoded_picture.h"

// Pictures checked at build time with the system's own decoders, so that a damaged file shows
// up while the package is made instead of as a gap in the show.

// Whether this build of the tool has the decoders (the native build links them; the Windows
// build of the tool does not check pictures).
bool CanCheckPictures();

// Decodes the picture once. Nothing when it decoded, or when its format is not one this build
// checks (BMP, ICO); otherwise what is wrong with it. `extension` is lower case with the dot.
std::optional<std::string> PictureProblem(std::span<const uint8_t> bytes, std::string_view extension);

// The picture upright (by its EXIF orientation), for the preview picture: a JPEG is decoded at
// the largest reduction that still covers `needed`; a GIF gives its first frame. Nothing when it
// does not decode or this build has no decoder for it (BMP, ICO, the Windows build).
std::optional<Bitmap32> DecodeUpright(std::span<const uint8_t> bytes, std::string_view extension, PictureSize needed);

// A still WebP picture as a PNG with the same pixels and alpha; nothing, with the reason in
// `error`, when it cannot be converted without losing anything (an animation, a damaged file).
std::optional<std::vector<uint8_t>> WebpToPng(std::span<const uint8_t> webp, std::string& error);
