#pragma once

#include <cstdint>
#include <span>

// The orientation tag (0x0112) of a JPEG's EXIF block or of a TIFF file's first directory, read
// from the file's first bytes. 1 (as stored) when there is none, when the block is damaged or
// points outside the bytes, or when the value lies outside 1..8.
int ExifOrientation(std::span<const uint8_t> fileStart);

// How many bytes of a file ExifOrientation needs at most: the JPEG segments before the picture
// data, or a TIFF's first directory, lie within them in every ordinary file.
inline constexpr size_t kExifSearchBytes = 256 * 1024;
