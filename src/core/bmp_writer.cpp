/*
 * Encodes a Bitmap32 as an uncompressed 24-bit BMP in memory, with little-endian header fields
 * written by put16 and put32; WriteBmp saves those bytes to a file.
 */
#include "core/bmp_writer.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace {

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(v & 0xFF);
  out.push_back(v >> 8);
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const Bitmap32& picture) {
  const int w = picture.width(), h = picture.height();
  // Each row is padded to a multiple of four bytes: a width of 5 needs 15 bytes, rounded up to 16.
  const uint32_t rowBytes = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * h;
  std::vector<uint8_t> out;
  out.reserve(54 + imageBytes);
  out.push_back('B');
  out.push_back('M');
  // The 14-byte file header and the 40-byte info header make the 54 bytes before the pixels.
  put32(out, 54 + imageBytes);
  put32(out, 0);
  put32(out, 54);
  put32(out, 40);
  put32(out, w);
  put32(out, h);  // bottom-up rows
  put16(out, 1);
  put16(out, 24);
  put32(out, 0);
  put32(out, imageBytes);
  put32(out, 2835);
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  for (int y = h - 1; y >= 0; --y) {
    const uint32_t* row = picture.row(y);
    for (int x = 0; x < w; ++x) {
      // Pixels are written blue, green, red from the low byte up, and the alpha byte is dropped.
      out.push_back(row[x] & 0xFF);
      out.push_back((row[x] >> 8) & 0xFF);
      out.push_back((row[x] >> 16) & 0xFF);
    }
    out.resize(out.size() + (rowBytes - static_cast<uint32_t>(w) * 3), 0);
  }
  return out;
}

bool WriteBmp(const std::filesystem::path& file, const Bitmap32& picture) {
  const std::vector<uint8_t> out = EncodeBmp(picture);
  std::ofstream stream(file, std::ios::binary);
  stream.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(stream);
}
