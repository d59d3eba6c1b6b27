/*
 * Moves Bitmap32 pictures to and from PNG files through libpng's simplified png_image API. ReadPng
 * checks the header's size before allocating, then decodes straight into the bitmap's pixels.
 * WritePng packs each pixel into three bytes and writes through File, which closes the file on
 * every return.
 */
#include "png_io.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// A picture larger than this is refused before anything is allocated.
constexpr png_uint_32 kMaxSide = 16384;

}  // namespace

bool ReadPng(const std::string& path, Bitmap32& picture, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path + ": " + image.message;
    return false;
  }
  // The size comes from the header, so this runs before any pixel buffer exists.
  if (image.width > kMaxSide || image.height > kMaxSide) {
    png_image_free(&image);
    error = path + ": picture too large";
    return false;
  }
  image.format = PNG_FORMAT_BGRA;  // the byte order of Bitmap32's 0xAARRGGBB pixels
  Bitmap32 result(static_cast<int>(image.width), static_cast<int>(image.height));
  // Row stride 0 lets libpng derive the packed stride from width and format.
  if (!png_image_finish_read(&image, nullptr, result.data(), 0, nullptr)) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  // picture changes only on success, so a failed read leaves it untouched.
  picture = std::move(result);
  return true;
}

bool WritePng(const std::string& path, const Bitmap32& picture, std::string& error) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = path + ": cannot create";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width());
  image.height = static_cast<png_uint_32>(picture.height());
  image.format = PNG_FORMAT_BGR;
  // Drop the alpha byte row by row: the screen shows the colour only.
  std::vector<uint8_t> rows(static_cast<size_t>(picture.width()) * picture.height() * 3);
  uint8_t* out = rows.data();
  // The low byte is blue, then green, then red, matching PNG_FORMAT_BGR.
  for (int y = 0; y < picture.height(); ++y)
    for (const uint32_t* p = picture.row(y); p != picture.row(y) + picture.width(); ++p) {
      *out++ = static_cast<uint8_t>(*p);
      *out++ = static_cast<uint8_t>(*p >> 8);
      *out++ = static_cast<uint8_t>(*p >> 16);
    }
  if (!png_image_write_to_stdio(&image, file.get(), 0, rows.data(), 0, nullptr)) {
    error = path + ": " + image.message;
    return false;
  }
  return true;
}
