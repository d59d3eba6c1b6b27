#pragma once

// Picture files as cameras, phones and icon editors write them, made from bitmaps: JPEG (with
// an EXIF orientation tag when asked), PNG with alpha, ICO with several images.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/bitmap32.h"

// A baseline JPEG; with `exifOrientation` 1..8, an APP1 EXIF block carrying that tag.
std::vector<uint8_t> EncodeJpeg(const Bitmap32& picture, int quality, int exifOrientation = 0);
bool WriteJpeg(const std::filesystem::path& file, const Bitmap32& picture, int quality, int exifOrientation = 0);

// An 8-bit RGBA PNG with the bitmap's own alpha, in memory and as a file.
std::vector<uint8_t> EncodePng(const Bitmap32& picture);
bool WritePngFile(const std::filesystem::path& file, const Bitmap32& picture);

// An icon file: each image stored as a 32-bit BMP with its AND mask, or as a PNG when `png`.
struct IconImage {
  Bitmap32 picture;
  bool png = false;
  bool cutOff = false;  // only the first half of the image's bytes, as a failed copy leaves them
};
bool WriteIco(const std::filesystem::path& file, const std::vector<IconImage>& images);
