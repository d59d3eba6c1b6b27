#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "core/bitmap32.h"
#include "core/decoded_picture.h"

namespace platform {

// The size a picture is needed at, asked with its upright full size.
using NeededSize = std::function<PictureSize(int uprightW, int uprightH)>;

// Decodes a still picture: the largest image of an icon, the first frame of anything else; turned
// upright by its EXIF orientation (JPEG, TIFF); alpha kept only where the format carries real
// alpha (PNG, TIFF, ICO), opaque elsewhere. With `needed`, a decoder that can scale while it
// decodes (JPEG on Windows) decodes at the smallest 1/2, 1/4 or 1/8 step still at least that
// size; else a larger picture is reduced to that size by area as its rows are decoded where the
// decoder gives 24-bit rows (JPEG), and a turned one before it is turned. Pictures of more than
// 16384 x 16384 pixels are refused before anything is allocated.
// Gives up, with nothing, once `cancelled` is set. Nothing when the file cannot be decoded.
std::optional<DecodedPicture> ReadStillPicture(const std::wstring& path, const NeededSize& needed = {},
                                               const std::atomic<bool>* cancelled = nullptr);

// The whole picture as ReadStillPicture decodes it: 32-bit ARGB with straight alpha.
std::optional<Bitmap32> ReadPicture(const std::wstring& path);

// A picture file held in memory (a movie's JPEG or PNG bitmap), decoded as ReadPicture decodes a
// file, without EXIF turning. Nothing when it does not decode.
std::optional<Bitmap32> ReadPictureBytes(std::span<const uint8_t> bytes);

}  // namespace platform
