// Fuzzes the EXIF orientation reader with the first bytes of a picture file (JPEG segments or a
// TIFF header and directory): it must stay inside the bytes and give 1..8, and turning a small
// picture by the result must keep its pixels.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/exif_orientation.h"
#include "core/orientation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int value = ExifOrientation(std::span<const uint8_t>(data, size));
  if (!orientation::isValid(value)) __builtin_trap();
  Bitmap32 stored(3, 2);
  for (int i = 0; i < 6; ++i) stored.data()[i] = static_cast<uint32_t>(i);
  const Bitmap32 upright = orientation::upright(stored, value);
  if (upright.width() * upright.height() != 6) __builtin_trap();
  uint32_t seen = 0;
  for (int i = 0; i < 6; ++i) seen |= 1u << upright.data()[i];
  if (seen != 0x3F) __builtin_trap();
  return 0;
}
