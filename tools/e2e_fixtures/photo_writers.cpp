/*
 * Encodes bitmaps as JPEG through libjpeg's memory destination, as PNG through libpng's simplified
 * write API, and as ICO files put together byte by byte. Each Write… function encodes the picture
 * in memory and then hands the bytes to `writeBytes`. `put16` and `put32` append little-endian
 * values, and the ICO directory and the icon BMP headers are built from them. An ICO image is
 * either PNG bytes from `EncodePng` or a BMP from `iconBmp`, and can be cut to half its bytes.
 */
#include "photo_writers.h"

#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>
#include <fstream>

#include <jpeglib.h>
#include <png.h>

namespace {

// The result is the stream's state after the binary write.
bool writeBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// A little-endian TIFF block with one entry: the orientation.
std::vector<uint8_t> exifBlock(int orientation) {
  // Only the orientation byte varies; callers pass 1 to 8, so the value fits that byte unchanged.
  std::vector<uint8_t> b = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0,
                            0x12, 0x01, 3, 0, 1, 0, 0, 0, static_cast<uint8_t>(orientation), 0, 0, 0, 0, 0, 0, 0};
  return b;
}

// Appends the low byte first: 0x1234 becomes 34 12.
void put16(std::vector<uint8_t>& b, uint32_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); }
// Appends the low half first, so 0x12345678 becomes 78 56 34 12.
void put32(std::vector<uint8_t>& b, uint32_t v) { put16(b, v & 0xFFFF), put16(b, v >> 16); }

// An icon's BMP image: header with the doubled height, 32-bit rows bottom-up, then the AND mask
// (all 0: the alpha decides).
std::vector<uint8_t> iconBmp(const Bitmap32& p) {
  std::vector<uint8_t> b;
  // A 40-byte BITMAPINFOHEADER with one plane and 32 bits per pixel. Its height is doubled because
  // the image holds the colour rows and then the mask. Compression, image size, resolutions and
  // colour counts are all zero.
  put32(b, 40), put32(b, p.width()), put32(b, p.height() * 2), put16(b, 1), put16(b, 32);
  put32(b, 0), put32(b, 0), put32(b, 0), put32(b, 0), put32(b, 0), put32(b, 0);
  // Rows go bottom-up, each pixel as one little-endian 32-bit value.
  for (int y = p.height() - 1; y >= 0; --y)
    for (int x = 0; x < p.width(); ++x) put32(b, p.at(x, y));
  // Mask rows hold one bit per pixel, padded to 4 bytes: a width of 48 gives (48 + 31) / 32 * 4 =
  // 8 bytes per row. The mask has the image's own height, not the doubled one.
  const int maskStride = ((p.width() + 31) / 32) * 4;
  b.insert(b.end(), static_cast<size_t>(maskStride) * p.height(), 0);
  return b;
}

}  // namespace

// The order of the libjpeg calls matters: the colour space is set before jpeg_set_defaults, which
// depends on it, and the marker is written after jpeg_start_compress and before the first
// scanline.
std::vector<uint8_t> EncodeJpeg(const Bitmap32& picture, int quality, int exifOrientation) {
  jpeg_compress_struct c{};
  jpeg_error_mgr errors{};
  c.err = jpeg_std_error(&errors);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // libjpeg allocates and grows the output buffer itself; `out` and `size` hold the finished JPEG
  // only after jpeg_finish_compress.
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = static_cast<JDIMENSION>(picture.width());
  c.image_height = static_cast<JDIMENSION>(picture.height());
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  // TRUE keeps the quantisation tables within baseline limits.
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  // Values outside 1 to 8, including the default 0, write no EXIF block.
  if (exifOrientation >= 1 && exifOrientation <= 8) {
    const std::vector<uint8_t> exif = exifBlock(exifOrientation);
    jpeg_write_marker(&c, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
  }
  std::vector<JSAMPLE> row(static_cast<size_t>(picture.width()) * 3);
  while (c.next_scanline < c.image_height) {
    const uint32_t* in = picture.row(static_cast<int>(c.next_scanline));
    for (int x = 0; x < picture.width(); ++x) {
      // Takes red, green and blue from bits 16, 8 and 0 and drops the top byte: 0xFF102030 gives
      // 10 20 30.
      row[3 * x] = static_cast<JSAMPLE>(in[x] >> 16);
      row[3 * x + 1] = static_cast<JSAMPLE>(in[x] >> 8);
      row[3 * x + 2] = static_cast<JSAMPLE>(in[x]);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  // The bytes are copied out before the buffer is freed with std::free.
  std::vector<uint8_t> bytes(out, out + size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return bytes;
}

bool WriteJpeg(const std::filesystem::path& file, const Bitmap32& picture, int quality, int exifOrientation) {
  return writeBytes(file, EncodeJpeg(picture, quality, exifOrientation));
}

// Calls the writer twice: with a null buffer, the first call only reports the size it needs, and
// the second call fills the vector. Row stride 0 means the rows are packed with no gaps. Any
// failure returns an empty vector, which WritePngFile treats as an error.
std::vector<uint8_t> EncodePng(const Bitmap32& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width());
  image.height = static_cast<png_uint_32>(picture.height());
  image.format = PNG_FORMAT_BGRA;  // the bytes of a Bitmap32 in memory
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.data(), 0, nullptr)) return {};
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.data(), 0, nullptr)) return {};
  // The second call stores the byte count it actually wrote, and the vector is trimmed to it.
  bytes.resize(size);
  return bytes;
}

bool WritePngFile(const std::filesystem::path& file, const Bitmap32& picture) {
  const std::vector<uint8_t> bytes = EncodePng(picture);
  return !bytes.empty() && writeBytes(file, bytes);
}

bool WriteIco(const std::filesystem::path& file, const std::vector<IconImage>& images) {
  std::vector<std::vector<uint8_t>> data;
  for (const IconImage& i : images) {
    // Every image is encoded before the directory is written, because each directory entry needs
    // its image's byte count.
    data.push_back(i.png ? EncodePng(i.picture) : iconBmp(i.picture));
    // The directory then records the halved size, for example 500 bytes for a 1000-byte image.
    if (i.cutOff) data.back().resize(data.back().size() / 2);
  }
  std::vector<uint8_t> b;
  // ICO header: reserved 0, type 1 for an icon, then the image count.
  put16(b, 0), put16(b, 1), put16(b, static_cast<uint32_t>(images.size()));
  // The first image starts after the 6-byte header and a 16-byte entry for each image: with two
  // images, at offset 38.
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const Bitmap32& p = images[i].picture;
    // A side of 256 or more is stored as 0, as the ICO format requires for one byte.
    b.push_back(static_cast<uint8_t>(p.width() >= 256 ? 0 : p.width()));
    b.push_back(static_cast<uint8_t>(p.height() >= 256 ? 0 : p.height()));
    // Zero colour count and zero reserved byte; the planes are 1 and the depth 32 for PNG images
    // too.
    b.push_back(0), b.push_back(0);
    put16(b, 1), put16(b, 32), put32(b, static_cast<uint32_t>(data[i].size())), put32(b, offset);
    offset += static_cast<uint32_t>(data[i].size());
  }
  for (const auto& d : data) b.insert(b.end(), d.begin(), d.end());
  return writeBytes(file, b);
}
